#pragma once
// The story / extra tab pair of the stage selection and the ranking list.
#include <functional>
#include <memory>
#include <string>

#include "game/core/TabComponent.h"
#include "platform/object/GameObject.h"

class DungeonTab {
public:
    using Action = std::function<void()>;

    DungeonTab(platform::GameObject* layout, const std::string& tag);
    DungeonTab(const DungeonTab&) = delete;
    DungeonTab& operator=(const DungeonTab&) = delete;

    // Stores the actions, then selects the story tab without its sound.
    void SetEvents(Action story, Action extra);
    void OnClickOn();
    void OnClickOff();

    TabComponent* StoryTab() const { return _storyTab.get(); }
    TabComponent* ExtraTab() const { return _extraTab.get(); }

private:
    std::unique_ptr<TabComponent> _storyTab, _extraTab;
    Action _storyClick, _extraClick;
};
