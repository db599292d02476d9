#pragma once
// The three-tab header of the item screens: equipment, skill pieces, use
// items. Each tab is a selected and an unselected image button.
#include <functional>
#include <memory>
#include <string>

#include "game/core/TabComponent.h"
#include "platform/object/GameObject.h"

class ItemBagTabComponent {
public:
    using Action = std::function<void()>;

    ItemBagTabComponent(platform::GameObject* layout, const std::string& tag);
    ItemBagTabComponent(const ItemBagTabComponent&) = delete;
    ItemBagTabComponent& operator=(const ItemBagTabComponent&) = delete;

    // Stores the actions, then selects the equipment tab without its sound.
    void SetEvents(Action onEquip, Action onSkill, Action onItem);
    void OnClickEquip();
    void OnClickSkill();
    void OnClickItem();

    TabComponent* EquipTab() const { return _equipTab.get(); }
    TabComponent* SkillTab() const { return _skillTab.get(); }
    TabComponent* ItemTab() const { return _itemTab.get(); }

private:
    void Select(int tab);

    std::unique_ptr<TabComponent> _equipTab, _skillTab, _itemTab;
    Action _onEquip, _onSkill, _onItem;
};
