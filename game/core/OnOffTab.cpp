/*
 * Builds an ON/OFF switch from two tabs, each pairing the buttons for its selected and unselected
 * state. A click on either tab and SetOnOff both end in Select, which enables one tab, disables
 * the other and then runs the matching action.
 */
#include "game/core/OnOffTab.h"

#include "platform/ui/UILayout.h"

namespace {
std::shared_ptr<CustomImageButtonComponent> LabelledButton(platform::GameObject* ui, const std::string& path,
                                                           const std::string& text) {
    return std::make_shared<ImageButtonComponent>(
        platform::UILayout::FindRect(ui, path), platform::UILayout::Find<platform::Image>(ui, path + "/BG"),
        platform::UILayout::Find<platform::Text>(ui, path + "/Text"), text);
}
}  // namespace

OnOffTab::OnOffTab(platform::GameObject* ui, const std::string& tag) {
    auto trueOn = LabelledButton(ui, tag + "TrueTab/ONTab", "ON");
    auto falseOn = LabelledButton(ui, tag + "FalseTab/ONTab", "ON");
    auto trueOff = LabelledButton(ui, tag + "TrueTab/OFFTab", "OFF");
    auto falseOff = LabelledButton(ui, tag + "FalseTab/OFFTab", "OFF");
    on = std::make_unique<TabComponent>(falseOn, trueOn);
    off = std::make_unique<TabComponent>(falseOff, trueOff);
    // The handlers hold this object's address, which is why the class cannot be copied.
    on->SetEvent([this] { Select(true); });
    off->SetEvent([this] { Select(false); });
}

void OnOffTab::SetEvents(Action on, Action off) {
    // The parameters hide the tab members of the same names here.
    onClick = std::move(on);
    offClick = std::move(off);
}

void OnOffTab::SetOnOff(bool isOn) {
    Select(isOn);
}

void OnOffTab::Select(bool isOn) {
    on->SetEnable(isOn);
    off->SetEnable(!isOn);
    // Runs a copy, so an action may call SetEvents without destroying itself midway; an empty
    // action is skipped.
    if (Action action = isOn ? onClick : offClick) action();
}
