#pragma once
// An older home panel: the world-tree picture with the account-transfer and
// credit buttons. No scene of the game creates it; the menu bar took its place.
#include <functional>

#include "game/core/CustomBehaviour.h"
#include "platform/asset/ComponentRegistry.h"
#include "platform/object/Ref.h"
#include "platform/routine/Routine.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"

class HomeUI : public CustomBehaviour {
    PLATFORM_REGISTRABLE(HomeUI);

public:
    static constexpr const char* PrefabPath = "Prefab/HomeUI";
    using OnComplete = std::function<void(HomeUI*)>;

    static void Instantiate(OnComplete onComplete);
    // Binds the two buttons; without a server neither is shown.
    void Initialize();
    void OnTakeOver();
    void OnCredit();
    // Ends once the rank's picture is set; rank 0 or less keeps the template's.
    platform::Routine SetTerevanRank(int rank);

    platform::Button* TakeOverButton() const { return _takeOver.get(); }
    platform::Button* CreditButton() const { return _credit.get(); }
    platform::Image* Picture() const { return _image.get(); }

private:
    void Request(std::string_view scene);

    platform::Ref<platform::Button> _takeOver;
    platform::Ref<platform::Button> _credit;
    platform::Ref<platform::Image> _image;
    bool _next = false;
};
