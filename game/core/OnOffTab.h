#pragma once
// An ON/OFF switch made of two tabs. Under the tag, "TrueTab/" and "FalseTab/"
// hold the ON and OFF buttons of each state: while ON is selected the
// "FalseTab/ONTab" and "TrueTab/OFFTab" buttons show, while OFF is selected
// "TrueTab/ONTab" and "FalseTab/OFFTab".
#include <functional>
#include <memory>
#include <string>

#include "game/core/TabComponent.h"
#include "platform/object/GameObject.h"

class OnOffTab {
public:
    using Action = std::function<void()>;

    OnOffTab(platform::GameObject* ui, const std::string& tag);
    OnOffTab(const OnOffTab&) = delete;
    OnOffTab& operator=(const OnOffTab&) = delete;

    void SetEvents(Action on, Action off);
    // Selects as a click would, action included, also when already selected.
    void SetOnOff(bool on);

    std::unique_ptr<TabComponent> on;
    std::unique_ptr<TabComponent> off;
    Action onClick;
    Action offClick;

private:
    void Select(bool isOn);
};
