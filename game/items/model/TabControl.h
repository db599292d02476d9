/*
 * Gives the owner of the view one place to switch tabs and to fill, count or reach their grids.
 * The class keeps no items itself; the tabs hold the grids.
 */
#pragma once
// A three-tab (equipment, skill pieces, use items) view of scrolling grids.
#include <memory>

#include "game/core/CustomBehaviour.h"
#include "platform/asset/ComponentRegistry.h"
#include "platform/object/Ref.h"

class CustomItemPanel;
class ItemBagControl;
class ItemData;
class ScrollContent;
class TabUI;

class TabControl : public CustomBehaviour {
    PLATFORM_REGISTRABLE(TabControl);

public:
    // The equipment tab, without sound.
    void SetEquipLocal();
    void SetEquip();
    void SetSkill();
    void SetUse();
    void Initialize(ItemBagControl* control);
    void AddEquip(std::shared_ptr<ItemData> itemData);
    void AddSkill(std::shared_ptr<ItemData> itemData);
    void AddUse(std::shared_ptr<ItemData> itemData);
    // Takes a single panel out of the use grid; the other two tabs have no such call here.
    void RemoveUse(CustomItemPanel* panel);
    int GetEquipCount() const;
    int GetSkillCount() const;
    int GetUseCount() const;
    // Null when the tab is not set or has no grid.
    ScrollContent* GetEquipContent() const;
    ScrollContent* GetSkillContent() const;
    ScrollContent* GetUseContent() const;

protected:
    void Awake() override;

private:
    // Shows the given tab and hides the others.
    void Enable(TabUI* shown);

    platform::Ref<TabUI> _tabEquip;
    platform::Ref<TabUI> _tabSkill;
    platform::Ref<TabUI> _tabUse;
};
