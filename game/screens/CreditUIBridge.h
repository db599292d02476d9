/*
 * Declares a screen that reaches its creator through the onComplete callback, not as a return
 * value.
 */
#pragma once
// The credits screen: one full-screen picture and a close button.
#include <functional>

#include "game/core/CustomUIBridge.h"
#include "platform/asset/ComponentRegistry.h"
#include "platform/object/Ref.h"
#include "platform/ui/Button.h"

class CreditUIBridge : public CustomUIBridge {
    PLATFORM_REGISTRABLE(CreditUIBridge);

public:
    static constexpr const char* PrefabPath = "Prefab/UI/CreditUI";
    static void Instantiate(std::function<void(CreditUIBridge*)> onComplete);

    // Looked up in Awake; this class attaches no click handler to it.
    platform::Ref<platform::Button> CloseBtn;

protected:
    void Awake() override;
};
