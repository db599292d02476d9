#pragma once
// One tab made of two image buttons, of which one is shown at a time; a click
// on either runs the tab's action.
#include <functional>
#include <memory>

#include "game/core/CustomImageButtonComponent.h"

class TabComponent {
public:
    using Action = std::function<void()>;

    TabComponent(std::shared_ptr<CustomImageButtonComponent> trueBtn,
                 std::shared_ptr<CustomImageButtonComponent> falseBtn);
    // The buttons may outlive the tab: their actions are cleared.
    ~TabComponent();
    TabComponent(const TabComponent&) = delete;
    TabComponent& operator=(const TabComponent&) = delete;

    void SetEvent(Action onClick) { this->onClick = std::move(onClick); }
    // Enabled shows trueButton and hides falseButton; disabled the reverse.
    void SetEnable(bool enable);

    std::shared_ptr<CustomImageButtonComponent> trueButton;
    std::shared_ptr<CustomImageButtonComponent> falseButton;
    Action onClick;

private:
    void OnClick();
};
