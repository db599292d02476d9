/*
 * Keeps two tabs in step, so that enabling one disables the other, and then runs the action that
 * belongs to the chosen tab. A tab is made of two buttons, looked up under TrueTab and FalseTab.
 * The tab callbacks hold this object's address. Until SetEvents has stored the actions, a click
 * changes just the tabs.
 */
#include "game/screens/DungeonTab.h"

#include "game/core/SoundManager.h"
#include "game/data/MessageTextSystem.h"
#include "platform/ui/UILayout.h"

namespace {

std::shared_ptr<CustomImageButtonComponent> Button(platform::GameObject* layout, const std::string& path,
                                                   const std::string& label) {
    return std::make_shared<ImageButtonComponent>(platform::UILayout::FindRect(layout, path),
                                                  platform::UILayout::Find<platform::Image>(layout, path + "/BG"),
                                                  platform::UILayout::Find<platform::Text>(layout, path + "/Text"),
                                                  label);
}

}  // namespace

// The tag is put in front of the paths as it stands, so it has to bring its own slash:
// "SafeArea/DungeonUI/Tab/" leads to "SafeArea/DungeonUI/Tab/TrueTab/Tab1".
DungeonTab::DungeonTab(platform::GameObject* layout, const std::string& tag)
    : _storyTab(std::make_unique<TabComponent>(Button(layout, tag + "TrueTab/Tab1", MessageTextSystem::UI_Story()),
                                               Button(layout, tag + "FalseTab/Tab1", MessageTextSystem::UI_Story()))),
      _extraTab(std::make_unique<TabComponent>(Button(layout, tag + "TrueTab/Tab2", MessageTextSystem::UI_Extra()),
                                               Button(layout, tag + "FalseTab/Tab2", MessageTextSystem::UI_Extra()))) {
    _storyTab->SetEvent([this] { OnClickOn(); });
    _extraTab->SetEvent([this] { OnClickOff(); });
}

void DungeonTab::SetEvents(Action story, Action extra) {
    _storyClick = std::move(story);
    _extraClick = std::move(extra);
    SoundManager* sound = SoundManager::Instance();
    // The lock spans the whole call because the story action can play a sound itself, as the list
    // building of the stage selection does.
    if (sound != nullptr) sound->LockSe();
    OnClickOn();
    if (sound != nullptr) sound->UnlockSe();
}

// The action rebuilds the list: run a copy.
void DungeonTab::OnClickOn() {
    _storyTab->SetEnable(true);
    _extraTab->SetEnable(false);
    if (Action action = _storyClick) action();
}

void DungeonTab::OnClickOff() {
    _storyTab->SetEnable(false);
    _extraTab->SetEnable(true);
    if (Action action = _extraClick) action();
}
