#pragma once
// The in-run menu: a small window with a retire and a close button over a
// dimmed screen. The engine binds both buttons.
#include <functional>

#include "game/core/CustomUIBridge.h"
#include "platform/asset/ComponentRegistry.h"
#include "platform/object/Ref.h"
#include "platform/ui/Button.h"

class BattleMenuUIBridge : public CustomUIBridge {
    PLATFORM_REGISTRABLE(BattleMenuUIBridge);

public:
    static constexpr const char* PrefabPath = "Prefab/UI/BattleMenuUI";
    // onComplete gets the menu once it exists (none when it cannot be built).
    static void Instantiate(std::function<void(BattleMenuUIBridge*)> onComplete);

    // While the menu shows, item panels ignore presses and show no detail.
    void SetActive(bool flg);
    bool IsActive() const;

    platform::Ref<platform::Button> Retire;
    platform::Ref<platform::Button> Close;

protected:
    void Awake() override;
};
