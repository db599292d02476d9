#pragma once
// The bag popup of a dungeon run: the equipment, skill-piece and use-item
// tabs over one grid of eight item cells, and a close button, around the bag
// control that holds the run's item icons.
#include <functional>
#include <memory>
#include <vector>

#include "game/core/CustomUIBridge.h"
#include "game/core/TabComponent.h"
#include "platform/asset/ComponentRegistry.h"
#include "platform/object/Ref.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"

class BattleSkillButton;
class ItemBagControl;
class ItemFrameComponent;

// The popup's controls, found by their paths in the layout.
class BattleItemUIComponents {
public:
    using Action = std::function<void()>;
    static constexpr int FrameCount = 8;

    // Builds the controls and lights the equipment tab (before any action is bound).
    void Build(platform::GameObject* ui);
    void SetEvent(Action onClickEquip, Action onClickSkill, Action onClickItem);

    // A tab click: the tab lights up, its action runs, the button sound plays.
    void OnClickEquip();
    void OnClickSkill();
    void OnClickItem();
    // The equipment tab and its action, without a sound.
    void SetLocalEquip();
    // Lights one tab (1 equipment, 2 skill pieces, 3 use items) and no action.
    void ShowTab(int tab);

    platform::Ref<platform::RectTransform> Frame;
    std::unique_ptr<TabComponent> EquipTab;
    std::unique_ptr<TabComponent> SkillTab;
    std::unique_ptr<TabComponent> ItemTab;
    std::vector<ItemFrameComponent*> ItemFrames;
    platform::Ref<platform::Button> CloseItemUI;

private:
    Action _onClickEquipTab, _onClickSkillTab, _onClickItemTab;
};

class BattleItemUIBridge : public CustomUIBridge {
    PLATFORM_REGISTRABLE(BattleItemUIBridge);

public:
    static constexpr const char* PrefabPath = "Prefab/UI/BattleItemUI";
    static constexpr int FrameCount = BattleItemUIComponents::FrameCount;
    enum class TabMode { None = 0, Equip = 1, Skill = 2, Item = 3 };
    using OnComplete = std::function<void(BattleItemUIBridge*)>;

    // Asynchronous: onComplete gets the popup once it exists (none when the
    // template is missing).
    static void Instantiate(OnComplete onComplete);

    // The HUD's equipment places and skill buttons, for the bag control.
    void Initialize(platform::RectTransform* locateWeapon, platform::RectTransform* locateArmor,
                    BattleSkillButton* skillButton1, BattleSkillButton* skillButton2);
    ItemBagControl* GetControl() const { return _control.get(); }
    platform::Button* CloseButton() const { return _components.CloseItemUI.get(); }
    // Shows or hides the popup on a tab (None: the current one) and holds the
    // dungeon input while it is shown. Only the equipment tab and tab clicks
    // change the current tab.
    void SetView(bool flg, TabMode mode);
    TabMode CurrentTab() const { return _tabMode; }
    bool IsView() const;
    const std::vector<ItemFrameComponent*>& Frames() const { return _components.ItemFrames; }
    BattleItemUIComponents& Components() { return _components; }

protected:
    void Awake() override;

private:
    void Fill(TabMode mode);

    platform::Ref<ItemBagControl> _control;
    BattleItemUIComponents _components;
    TabMode _tabMode = TabMode::Equip;
};
