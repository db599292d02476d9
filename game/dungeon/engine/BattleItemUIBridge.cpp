/*
 * Loads the bag popup, wires its parts by path and switches its tabs. Awake collects the frames
 * and tab buttons and adds the bag control; a tab press or SetView then leads to ShowTab, which
 * recolours the headers and hands the frames to the control for the chosen kind of item. The shown
 * tab is kept in _tabMode, so the popup can reopen on it.
 */
#include "game/dungeon/engine/BattleItemUIBridge.h"

#include <cstdio>
#include <string>

#include "game/core/CustomResourceSystem.h"
#include "game/core/MultiText.h"
#include "game/core/SoundManager.h"
#include "game/data/MessageTextSystem.h"
#include "game/dungeon/engine/ItemFrameComponent.h"
#include "game/items/model/ItemBagControl.h"
#include "platform/ui/UILayout.h"

PLATFORM_REGISTER_COMPONENT(BattleItemUIBridge, "BattleItemUIBridge") { type.Base<CustomUIBridge>(); }

namespace {

constexpr const char* kTabPaths[] = {"SafeArea/BattleItemUI/EquipTab", "SafeArea/BattleItemUI/SkillTab",
                                     "SafeArea/BattleItemUI/ItemTab"};

}  // namespace

void BattleItemUIBridge::Instantiate(OnComplete onComplete) {
    // Without a resource system the callback still runs, with null, so the caller is not left
    // waiting.
    if (CustomResourceSystem::Instance() == nullptr) {
        if (onComplete) onComplete(nullptr);
        return;
    }
    CustomResourceSystem::Instantiate<BattleItemUIBridge>(PrefabPath, std::move(onComplete));
}

void BattleItemUIBridge::Awake() {
    Setup();
    platform::GameObject* ui = UI();
    _control = gameObject()->AddComponent<ItemBagControl>();
    _closeButton = platform::UILayout::Find<platform::Button>(ui, "SafeArea/BattleItemUI/CloseButton");
    for (int i = 1; i <= FrameCount; ++i) {
        char path[64];
        // Two digits with a leading zero: Frame01 to Frame08. A frame that is not found is
        // skipped, so _frames can be shorter than FrameCount and later frames move up.
        std::snprintf(path, sizeof path, "SafeArea/BattleItemUI/Frames/Frame%02d", i);
        if (auto* frame = platform::UILayout::Find<ItemFrameComponent>(ui, path)) _frames.push_back(frame);
    }
    platform::Ref<BattleItemUIBridge> self(this);
    const std::string labels[] = {MessageTextSystem::UI_Equip(), MessageTextSystem::UI_Skill_Short(),
                                  MessageTextSystem::UI_Item()};
    for (int t = 0; t < 3; ++t) {
        _tabButtons[t] = platform::UILayout::Find<platform::Button>(ui, kTabPaths[t]);
        if (!_tabButtons[t]) continue;
        if (auto* text = platform::UILayout::Find<platform::Text>(_tabButtons[t]->gameObject(), "Text")) {
            MultiText::Add(text, true);
            text->SetText(labels[t]);
        }
        // TabMode starts its tabs at 1 while the arrays start at 0: index 0 is Equip, index 2 is
        // Item.
        auto mode = static_cast<TabMode>(t + 1);
        _tabButtons[t]->onClick.AddListener([self, mode] {
            if (!self) return;
            if (SoundManager* sound = SoundManager::Instance()) sound->PlayButtonSe();
            self->ShowTab(mode);
        });
    }
}

bool BattleItemUIBridge::IsView() const { return UI() != nullptr && UI()->ActiveSelf(); }

void BattleItemUIBridge::SetView(bool flg, TabMode mode) {
    // The tab is refreshed before the popup is switched on or off, and on hiding too. None is
    // replaced by the stored tab here, so ShowTab does not receive it.
    ShowTab(mode == TabMode::None ? _tabMode : mode);
    if (platform::GameObject* ui = UI()) ui->SetActive(flg);
}

void BattleItemUIBridge::ShowTab(TabMode mode) {
    _tabMode = mode;
    // The chosen tab's header lights up; the others are dimmed.
    for (int t = 0; t < 3; ++t) {
        if (!_tabButtons[t]) continue;
        bool lit = static_cast<int>(mode) == t + 1;
        if (auto* image = _tabButtons[t]->GetComponent<platform::Image>())
            image->color = lit ? platform::Color{0.62f, 0.5f, 0.92f, 1} : platform::Color{0.3f, 0.26f, 0.4f, 1};
    }
    // The mode and the colours are already set at this point; without a control just the filling
    // of the frames is left out.
    if (!_control) return;
    if (mode == TabMode::Equip) _control->SetEnableEquip(_frames);
    if (mode == TabMode::Skill) _control->SetEnableSkill(_frames);
    if (mode == TabMode::Item) _control->SetEnableItem(_frames);
}
