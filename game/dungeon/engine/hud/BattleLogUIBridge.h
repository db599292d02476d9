#pragma once
// The message log window of a dungeon run: a framed scroll view holding the
// whole backlog text, with its band title and a close button.
#include <memory>
#include <string>

#include "game/core/CustomResourceSystem.h"
#include "game/core/CustomUIBridge.h"
#include "game/core/ScrollViewComponent.h"
#include "platform/asset/ComponentRegistry.h"
#include "platform/object/Ref.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

class BattleLogUIComponents {
public:
    // Finds the controls in layout order; the log text moves into the scroll
    // content before it is shifted, so the shift is inside the content.
    void Build(platform::GameObject* ui);
    // The text, with the scroll content as tall as the text wants, scrolled to the top.
    void SetLogText(const std::string& text);

    platform::Ref<platform::RectTransform> Frame;
    std::unique_ptr<ScrollViewComponent> ScrollView;
    platform::Ref<platform::Text> LogText;
    platform::Ref<platform::Text> BandText;
    platform::Ref<platform::Button> Close;
};

class BattleLogUIBridge : public CustomUIBridge {
    PLATFORM_REGISTRABLE(BattleLogUIBridge);

public:
    static constexpr const char* PrefabPath = "Prefab/UI/BattleLogUI";
    static void Instantiate(CustomResourceSystem::OnInstantiateComplete<BattleLogUIBridge> onComplete);

    BattleLogUIComponents Components;

protected:
    void Awake() override;
};
