/*
 * Wires both buttons of a tab to one shared handler and switches which of the two is active.
 */
#include "game/core/TabComponent.h"

TabComponent::TabComponent(std::shared_ptr<CustomImageButtonComponent> trueBtn,
                           std::shared_ptr<CustomImageButtonComponent> falseBtn)
    : trueButton(std::move(trueBtn)), falseButton(std::move(falseBtn)) {
    // Both handlers capture this, so they must be unhooked before the tab goes away; either button
    // may be null.
    for (const auto& button : {trueButton, falseButton})
        if (button) button->SetEvent([this] { OnClick(); });
}

TabComponent::~TabComponent() {
    for (const auto& button : {trueButton, falseButton})
        if (button) button->SetEvent(nullptr);
}

void TabComponent::SetEnable(bool enable) {
    if (trueButton) trueButton->SetActive(enable);
    if (falseButton) falseButton->SetActive(!enable);
}

void TabComponent::OnClick() {
    // The action may destroy this tab (a screen that closes): run a copy.
    if (Action action = onClick) action();
}
