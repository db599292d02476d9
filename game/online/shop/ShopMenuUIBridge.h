#pragma once
// The shop's entry screen: a title, a comment and two buttons, one to the
// stone packs and one to the stone exchange.
#include <functional>

#include "game/core/CustomUIBridge.h"
#include "platform/asset/ComponentRegistry.h"
#include "platform/object/Ref.h"
#include "platform/ui/Button.h"

class ShopMenuUIBridge : public CustomUIBridge {
    PLATFORM_REGISTRABLE(ShopMenuUIBridge);

public:
    static constexpr const char* PrefabPath = "Prefab/UI/ShopMenuUI";
    static void Instantiate(std::function<void(ShopMenuUIBridge*)> onComplete);

    platform::Ref<platform::Button> ExchangeBtn;
    platform::Ref<platform::Button> ShopBtn;

protected:
    void Awake() override;
};
