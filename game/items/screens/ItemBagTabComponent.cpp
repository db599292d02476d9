/*
 * Builds three tabs from pairs of buttons in the layout and keeps one of them selected. A click
 * first moves the selection and then runs the owner's action for that tab. Until SetEvents has
 * stored the actions, a click only moves the selection.
 */
#include "game/items/screens/ItemBagTabComponent.h"

#include "game/core/SoundManager.h"
#include "game/data/MessageTextSystem.h"
#include "platform/ui/UILayout.h"

namespace {

// The background and the text are looked up below the button's own path: with tag "Bag", the first
// selected tab uses "BagTrueTab/Tab1", "BagTrueTab/Tab1/BG" and "BagTrueTab/Tab1/Text".
std::shared_ptr<CustomImageButtonComponent> Button(platform::GameObject* layout, const std::string& path,
                                                   const std::string& label) {
    return std::make_shared<ImageButtonComponent>(platform::UILayout::FindRect(layout, path),
                                                  platform::UILayout::Find<platform::Image>(layout, path + "/BG"),
                                                  platform::UILayout::Find<platform::Text>(layout, path + "/Text"),
                                                  label);
}

std::unique_ptr<TabComponent> Tab(platform::GameObject* layout, const std::string& tag, const char* name,
                                  const std::string& label) {
    return std::make_unique<TabComponent>(Button(layout, tag + "TrueTab/" + name, label),
                                          Button(layout, tag + "FalseTab/" + name, label));
}

}  // namespace

ItemBagTabComponent::ItemBagTabComponent(platform::GameObject* layout, const std::string& tag)
    : _equipTab(Tab(layout, tag, "Tab1", MessageTextSystem::UI_Equip())),
      _skillTab(Tab(layout, tag, "Tab2", MessageTextSystem::UI_Skill_Short())),
      _itemTab(Tab(layout, tag, "Tab3", MessageTextSystem::UI_Item())) {
    // The handlers hold a bare this, so the object must stay at its address; the deleted copy
    // operations see to that.
    _equipTab->SetEvent([this] { OnClickEquip(); });
    _skillTab->SetEvent([this] { OnClickSkill(); });
    _itemTab->SetEvent([this] { OnClickItem(); });
}

void ItemBagTabComponent::SetEvents(Action onEquip, Action onSkill, Action onItem) {
    _onEquip = std::move(onEquip);
    _onSkill = std::move(onSkill);
    _onItem = std::move(onItem);
    SoundManager* sound = SoundManager::Instance();
    if (sound != nullptr) sound->LockSe();
    // Takes the same path as a real click, so onEquip runs before SetEvents returns and the owner
    // must be ready for it. Nothing after this call touches a member, as the action may have
    // removed this bar.
    OnClickEquip();
    if (sound != nullptr) sound->UnlockSe();
}

void ItemBagTabComponent::Select(int tab) {
    _equipTab->SetEnable(tab == 0);
    _skillTab->SetEnable(tab == 1);
    _itemTab->SetEnable(tab == 2);
}

// The action may rebuild the screen that owns this bar: run a copy.
void ItemBagTabComponent::OnClickEquip() {
    Select(0);
    if (Action action = _onEquip) action();
}

void ItemBagTabComponent::OnClickSkill() {
    Select(1);
    if (Action action = _onSkill) action();
}

void ItemBagTabComponent::OnClickItem() {
    Select(2);
    if (Action action = _onItem) action();
}
