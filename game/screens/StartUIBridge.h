#pragma once
// The title screen's controls: the blinking start prompt, the credits and
// transfer buttons, the logo (parent of the stars), the version texts, the
// public id, and a transparent full-screen image that takes the start tap.
#include <functional>

#include "game/core/CustomUIBridge.h"
#include "game/core/FunctionCurve.h"
#include "platform/asset/ComponentRegistry.h"
#include "platform/object/Ref.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Shadow.h"
#include "platform/ui/Text.h"

class StartUIBridge : public CustomUIBridge {
    PLATFORM_REGISTRABLE(StartUIBridge);

public:
    static constexpr const char* PrefabPath = "Prefab/UI/StartUI";
    static void Instantiate(std::function<void(StartUIBridge*)> onComplete);

    platform::Ref<platform::Text> TapToStart;
    platform::Ref<platform::Outline> TapToStartOutline;
    platform::Ref<platform::Button> CreditBtn;
    platform::Ref<platform::Button> ImportBtn;
    platform::Ref<platform::RectTransform> TitleLogo;
    platform::Ref<platform::Text> IDText;
    platform::Ref<platform::RectTransform> BottomUI;
    platform::Ref<platform::Image> Background;
    platform::Ref<platform::Text> VerText;
    platform::Ref<platform::Text> BuildText;

protected:
    void Awake() override;
    void Update() override;

private:
    FunctionCurve _alphaCureve;
};
