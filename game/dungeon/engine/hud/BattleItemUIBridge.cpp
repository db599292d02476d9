/*
 * Builds the bag popup's tabs and cells, and turns tab clicks and outside calls into a filled
 * grid. A click runs through the components object: the tab lights, the bound action records the
 * mode and has the bag control fill the shared cells, then the button sound plays. SetView takes
 * the same route for the equipment tab, but lights and fills the other tabs directly, and ties the
 * dungeon input lock to the popup's visibility. Awake must build the controls before it binds the
 * actions, since both work on the same components.
 */
#include "game/dungeon/engine/hud/BattleItemUIBridge.h"

#include <string>

#include "game/core/CustomImageButtonComponent.h"
#include "game/core/CustomResourceSystem.h"
#include "game/core/SafeArea.h"
#include "game/core/SoundManager.h"
#include "game/data/MessageTextSystem.h"
#include "game/dungeon/engine/input/InputController.h"
#include "game/dungeon/engine/hud/ItemFrameComponent.h"
#include "game/items/model/ItemBagControl.h"
#include "platform/ui/UILayout.h"

PLATFORM_REGISTER_COMPONENT(BattleItemUIBridge, "BattleItemUIBridge") {
    type.Base<CustomUIBridge>().Field("_control", &BattleItemUIBridge::_control);
}

namespace {

using platform::UILayout;

// A missing Background or Text is passed on as found, without a check here.
std::shared_ptr<CustomImageButtonComponent> TabButton(platform::GameObject* ui, const std::string& path,
                                                      const std::string& label) {
    return std::make_shared<ImageButtonComponent>(UILayout::FindRect(ui, path),
                                                  UILayout::Find<platform::Image>(ui, path + "/Background"),
                                                  UILayout::Find<platform::Text>(ui, path + "/Text"), label);
}

// Pairs the two looks of one tab under the same name and label. For "EquipTab" the parts come from
// "ItemPop/Tab/TrueTab/EquipTab" and "ItemPop/Tab/FalseTab/EquipTab".
std::unique_ptr<TabComponent> Tab(platform::GameObject* ui, const char* name, const std::string& label) {
    const std::string tab = std::string("ItemPop/Tab/");
    return std::make_unique<TabComponent>(TabButton(ui, tab + "TrueTab/" + name, label),
                                          TabButton(ui, tab + "FalseTab/" + name, label));
}

void PlayButton() {
    if (SoundManager* sound = SoundManager::Instance()) sound->PlayButtonSe();
}

void Run(const BattleItemUIComponents::Action& action) {
    // The action may close the popup: run a copy.
    if (BattleItemUIComponents::Action copy = action) copy();
}

}  // namespace

void BattleItemUIComponents::Build(platform::GameObject* ui) {
    Frame = UILayout::FindRect(ui, "ItemPop");
    if (Frame) Frame->gameObject()->AddComponent<BottomAdjuster>();
    EquipTab = Tab(ui, "EquipTab", MessageTextSystem::UI_Equip());
    SkillTab = Tab(ui, "BitTab", MessageTextSystem::UI_Skill_Short());
    ItemTab = Tab(ui, "ItemTab", MessageTextSystem::UI_Item());
    // The handlers keep a raw pointer to this object, so it must not be moved or copied elsewhere
    // once Build has run.
    EquipTab->SetEvent([this] { OnClickEquip(); });
    SkillTab->SetEvent([this] { OnClickSkill(); });
    ItemTab->SetEvent([this] { OnClickItem(); });
    // The layout counts its cells from 1. A cell that cannot be created is left out, so the list
    // may be shorter than FrameCount and later cells then move up one index.
    for (int i = 1; i <= FrameCount; ++i)
        if (ItemFrameComponent* cell = ItemFrameComponent::Create(ui, "ItemPop/ItemFrame" + std::to_string(i) + "/"))
            ItemFrames.push_back(cell);
    CloseItemUI = UILayout::Find<platform::Button>(ui, "ItemPop/CloseButton");
    ShowTab(1);
}

void BattleItemUIComponents::SetEvent(Action onClickEquip, Action onClickSkill, Action onClickItem) {
    _onClickEquipTab = std::move(onClickEquip);
    _onClickSkillTab = std::move(onClickSkill);
    _onClickItemTab = std::move(onClickItem);
}

// Needs Build to have run, because the three tabs are used without a null check. A number outside
// 1 to 3 turns them all off.
void BattleItemUIComponents::ShowTab(int tab) {
    EquipTab->SetEnable(tab == 1);
    SkillTab->SetEnable(tab == 2);
    ItemTab->SetEnable(tab == 3);
}

void BattleItemUIComponents::SetLocalEquip() {
    ShowTab(1);
    Run(_onClickEquipTab);
}

// The sound comes after the action; PlayButton uses no member, so it does not matter if the action
// has closed the popup.
void BattleItemUIComponents::OnClickEquip() {
    SetLocalEquip();
    PlayButton();
}

void BattleItemUIComponents::OnClickSkill() {
    ShowTab(2);
    Run(_onClickSkillTab);
    PlayButton();
}

void BattleItemUIComponents::OnClickItem() {
    ShowTab(3);
    Run(_onClickItemTab);
    PlayButton();
}

void BattleItemUIBridge::Instantiate(OnComplete onComplete) {
    // Without a resource system the callback still runs, at once and with null, so a caller must
    // be ready for both.
    if (CustomResourceSystem::Instance() == nullptr) {
        if (onComplete) onComplete(nullptr);
        return;
    }
    CustomResourceSystem::Instantiate<BattleItemUIBridge>(PrefabPath, std::move(onComplete));
}

void BattleItemUIBridge::Awake() {
    Setup();
    // A template without its control still gets one: the bag needs it.
    if (!_control) _control = gameObject()->AddComponent<ItemBagControl>();
    _components.Build(UI());
    platform::Ref<BattleItemUIBridge> self(this);
    // Makes the action for one tab. It records the mode before filling, so a later SetView with
    // None returns to the tab last clicked. The reference is tested at click time because the
    // action can outlive the bridge.
    const auto fill = [self](TabMode mode) {
        return [self, mode] {
            if (!self) return;
            self->_tabMode = mode;
            self->Fill(mode);
        };
    };
    _components.SetEvent(fill(TabMode::Equip), fill(TabMode::Skill), fill(TabMode::Item));
}

void BattleItemUIBridge::Initialize(platform::RectTransform* locateWeapon, platform::RectTransform* locateArmor,
                                    BattleSkillButton* skillButton1, BattleSkillButton* skillButton2) {
    if (_control) _control->Initialize(locateWeapon, locateArmor, skillButton1, skillButton2);
}

bool BattleItemUIBridge::IsView() const { return UI() != nullptr && UI()->ActiveSelf(); }

void BattleItemUIBridge::Fill(TabMode mode) {
    if (!_control) return;
    if (mode == TabMode::Equip) _control->SetEnableEquip(_components.ItemFrames);
    if (mode == TabMode::Skill) _control->SetEnableSkill(_components.ItemFrames);
    if (mode == TabMode::Item) _control->SetEnableItem(_components.ItemFrames);
}

// The cells are filled before the popup is switched on, and a hiding call refills them too. For
// example, after a click on the skill tab, SetView(true, None) resolves to Skill, lights tab 2 and
// fills the skill pieces.
void BattleItemUIBridge::SetView(bool flg, TabMode mode) {
    if (mode == TabMode::None) mode = _tabMode;
    if (mode == TabMode::Equip) {
        _components.SetLocalEquip();
    } else {
        // The cast relies on the TabMode values being the tab numbers that ShowTab expects.
        _components.ShowTab(static_cast<int>(mode));
        Fill(mode);
    }
    InputController::SetCurrentInputLock(flg);
    if (platform::GameObject* ui = UI()) ui->SetActive(flg);
}
