/*
 * Assembles the message log window and keeps its scroll content as tall as its text. Awake has the
 * components find their controls and moves the log text into the scroll view; after that
 * SetLogText can be called for each new backlog. The text's own preferred height drives the size
 * of both the text and the content.
 */
#include "game/dungeon/engine/hud/BattleLogUIBridge.h"

#include "game/core/ComponentUtil.h"
#include "game/core/MultiText.h"
#include "game/core/SafeArea.h"
#include "game/data/MessageTextSystem.h"
#include "platform/ui/Scrollbar.h"
#include "platform/ui/UILayout.h"

PLATFORM_REGISTER_COMPONENT(BattleLogUIBridge, "BattleLogUIBridge") { type.Base<CustomUIBridge>(); }

using platform::UILayout;

void BattleLogUIComponents::Build(platform::GameObject* ui) {
    Frame = UILayout::FindRect(ui, "SafeArea/Log");
    if (Frame) Frame->gameObject()->AddComponent<BottomAdjuster>();
    ScrollView = std::make_unique<ScrollViewComponent>(
        UILayout::FindRect(ui, "SafeArea/Log/ScrollSet"), UILayout::FindRect(ui, "SafeArea/Log/TextSet"),
        UILayout::FindRect(ui, "SafeArea/Log/ScrollSet/Content"),
        UILayout::Find<platform::Scrollbar>(ui, "SafeArea/Log/ScrollSet/LogScrollbar"));
    LogText = UILayout::Find<platform::Text>(ui, "SafeArea/Log/LogText");
    if (platform::Text* text = LogText.get()) {
        MultiText::Add(text, false);
        if (platform::RectTransform* content = ScrollView->Content.get()) {
            text->gameObject()->SetParent(content->gameObject());
            // The position is read after the change of parent. A text at (10, 0) inside the
            // content ends at (7, -20).
            platform::Vector3 p = text->rectTransform()->LocalPosition();
            text->rectTransform()->SetLocalPosition({p.x - 3.0f, p.y - 20.0f, p.z});
        }
        // Lines break at the text's width and may run past its height, so a long log grows
        // downwards only, which is what SetLogText measures.
        text->horizontalOverflow = platform::Text::HorizontalWrap::Wrap;
        text->verticalOverflow = platform::Text::VerticalWrap::Overflow;
        text->alignment = platform::TextAnchor::UpperLeft;
        text->raycastTarget = false;
    }
    BandText = UILayout::Find<platform::Text>(ui, "SafeArea/Log/BandText");
    if (BandText) {
        MultiText::Add(BandText.get(), true);
        BandText->SetText(MessageTextSystem::UI_MsgHistory());
    }
    Close = UILayout::Find<platform::Button>(ui, "SafeArea/Log/CloseButton");
}

void BattleLogUIComponents::SetLogText(const std::string& text) {
    platform::Text* log = LogText.get();
    if (log == nullptr) return;
    // The text must be set before the height is read, or the window would be sized for the
    // previous log.
    log->SetText(text);
    // The text's height follows what it needs, and the content follows the text.
    const float height = log->PreferredHeight();
    log->rectTransform()->SetSizeWithCurrentAnchors(platform::RectTransform::Axis::Vertical, height);
    // The text is already set and sized by now; only the scroll content is skipped when there is
    // no scroll view.
    if (!ScrollView) return;
    ScrollView->SetContentHeight(height);
    ComponentUtil::SetFitRectTransform(ScrollView->Content.get(), log->rectTransform());
}

void BattleLogUIBridge::Instantiate(CustomResourceSystem::OnInstantiateComplete<BattleLogUIBridge> onComplete) {
    CustomResourceSystem::Instantiate<BattleLogUIBridge>(PrefabPath, std::move(onComplete));
}

void BattleLogUIBridge::Awake() {
    Setup();
    Components.Build(UI());
}
