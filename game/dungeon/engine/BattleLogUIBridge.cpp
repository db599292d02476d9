/*
 * Loads the log window, binds its named parts and fits its scroll area to the text. The
 * registration fills Components from the layout's objects, and SetLogText works on those
 * references, passing over the scroll content when it is unset.
 */
#include "game/dungeon/engine/BattleLogUIBridge.h"

void BattleLogUIComponents::SetLogText(const std::string& text) {
    if (!LogText) return;
    // The text goes in before the height is asked for; the other way round the height would belong
    // to the previous text.
    LogText->SetText(text);
    const float height = LogText->PreferredHeight();
    // The content and the label get the same height. With the content left at its old size, the
    // scroll range would not follow a longer or shorter log.
    if (ScrollView && ScrollView->content)
        ScrollView->content->SetSizeWithCurrentAnchors(platform::RectTransform::Axis::Vertical, height);
    if (auto* rect = dynamic_cast<platform::RectTransform*>(LogText->transform()))
        rect->SetSizeWithCurrentAnchors(platform::RectTransform::Axis::Vertical, height);
}

void BattleLogUIBridge::Instantiate(CustomResourceSystem::OnInstantiateComplete<BattleLogUIBridge> onComplete) {
    CustomResourceSystem::Instantiate<BattleLogUIBridge>(PrefabPath, std::move(onComplete));
}

PLATFORM_REGISTER_COMPONENT(BattleLogUIBridge, "BattleLogUIBridge") {
    // Each binding stores the component found on the named object and returns whether there was
    // one, so an object without the expected component reports false.
    type.Reference("Frame",
                   [](BattleLogUIBridge& b, platform::GameObject& o) {
                       b.Components.Frame = o.GetComponent<platform::RectTransform>();
                       return static_cast<bool>(b.Components.Frame);
                   })
        .Reference("ScrollView",
                   [](BattleLogUIBridge& b, platform::GameObject& o) {
                       b.Components.ScrollView = o.GetComponent<platform::ScrollRect>();
                       return static_cast<bool>(b.Components.ScrollView);
                   })
        .Reference("BandText",
                   [](BattleLogUIBridge& b, platform::GameObject& o) {
                       b.Components.BandText = o.GetComponent<platform::Text>();
                       return static_cast<bool>(b.Components.BandText);
                   })
        .Reference("LogText",
                   [](BattleLogUIBridge& b, platform::GameObject& o) {
                       b.Components.LogText = o.GetComponent<platform::Text>();
                       return static_cast<bool>(b.Components.LogText);
                   })
        .Reference("Close", [](BattleLogUIBridge& b, platform::GameObject& o) {
            b.Components.Close = o.GetComponent<platform::Button>();
            return static_cast<bool>(b.Components.Close);
        });
}
