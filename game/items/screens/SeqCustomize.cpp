/*
 * Sets up the hub and turns each menu button into a state of the machine, whose routine asks the
 * sequencer for one scene. Init creates the bar and the menu, waits for the menu alone, binds the
 * buttons and then waits for the fade-in. Buttons count only in MainUpdate, which idles until one
 * of them moves the machine on.
 */
#include "game/items/screens/SeqCustomize.h"

#include "game/core/CustomResourceSystem.h"
#include "game/core/SceneDef.h"
#include "game/core/SequenceManager.h"
#include "game/core/SoundManager.h"
#include "game/items/screens/CustomMenuUIBridge.h"
#include "game/screens/HomeUIBridge.h"

PLATFORM_REGISTER_COMPONENT(SeqCustomize, "SeqCustomize") {}

platform::Routine SeqCustomize::Init() {
    if (CustomResourceSystem* loader = CustomResourceSystem::Instance()) loader->UnLoad();
    // The menu does not wait for the bar.
    HomeUIBridge::Instantiate(HomeUIBridge::ParticleMode::Dust, [](HomeUIBridge* bar) {
        if (bar != nullptr) bar->SetMini();
    });
    platform::Ref<SeqCustomize> self(this);
    CustomMenuUIBridge::Instantiate([self](CustomMenuUIBridge* menu) {
        if (self) self->_customMenuUI = menu;
    });
    while (!_customMenuUI) co_yield nullptr;
    // Listeners outlive this routine, so self and state are captured by value and self is tested
    // at each press.
    auto bind = [self](platform::Button* button, State state) {
        if (button == nullptr) return;
        button->onClick.AddListener([self, state] {
            if (SoundManager* sound = SoundManager::Instance()) sound->PlayButtonSe();
            if (self && self->CurrentState() == State::MainUpdate) self->_stateMachine.Next(state);
        });
    };
    bind(_customMenuUI->StrongEquipBtn.get(), State::StrongEquip);
    bind(_customMenuUI->StrongSkillBtn.get(), State::StrongSkill);
    bind(_customMenuUI->SaleItemBtn.get(), State::SaleItem);
    bind(_customMenuUI->ItemListBtn.get(), State::ItemList);
    if (SequenceManager* sequencer = SequenceManager::Instance()) co_yield sequencer->PermissionFadeIn();
    _stateMachine.Next(State::MainUpdate);
}

// A routine may run after the call has returned, and a string_view does not keep its characters
// alive. Pass names with static lifetime, such as the SceneDef constants, and not a temporary
// string.
platform::Routine SeqCustomize::Request(std::string_view scene) {
    if (SequenceManager* sequencer = SequenceManager::Instance())
        sequencer->NextScene(scene, true, SequenceManager::Priority::Normal);
    co_return;
}

platform::Routine SeqCustomize::StrongEquip() { return Request(SceneDef::StrongEquip); }
platform::Routine SeqCustomize::StrongSkill() { return Request(SceneDef::StrongSkill); }
platform::Routine SeqCustomize::SaleItem() { return Request(SceneDef::SaleItem); }
platform::Routine SeqCustomize::ItemList() { return Request(SceneDef::ItemList); }

platform::Routine SeqCustomize::MainUpdate() {
    for (;;) co_yield nullptr;
}
