/*
 * Runs the carry-in scene: Awake takes the run setting from the sequencer, Init brings up the
 * screen, and OnDecide or OnCancel asks for the next scene. Both exits share the _next latch, so a
 * single request leaves this scene. The setting goes to the screen and, on a decision, unchanged
 * to the run.
 */
#include "game/items/screens/SeqBringItem.h"

#include <memory>

#include "game/core/ParticleUIBridge.h"
#include "game/core/ResourceSystem.h"
#include "game/core/SceneDef.h"
#include "game/core/SequenceManager.h"
#include "game/core/SoundManager.h"
#include "game/items/screens/ItemSortUIBridge.h"

PLATFORM_REGISTER_COMPONENT(SeqBringItem, "SeqBringItem") {}

void SeqBringItem::Awake() {
    // The pointer form of any_cast gives null for a parameter of another type instead of throwing,
    // and _settingData then keeps its default value.
    if (SequenceManager* sequencer = SequenceManager::Instance())
        if (const auto* given = std::any_cast<GameEngine::SettingData>(&sequencer->GetParameter()))
            _settingData = *given;
    _stateMachine.RegisterCoroutineThis(*this);
}

void SeqBringItem::OnDecide() {
    SequenceManager* sequencer = SequenceManager::Instance();
    // Presses during a fade are dropped without setting _next, so the player can press again once
    // the fade is over.
    if (_next || sequencer == nullptr || sequencer->IsFade()) return;
    if (SoundManager* sound = SoundManager::Instance()) sound->StopSequence();
    sequencer->NextScene(SceneDef::Game, true, SequenceManager::Priority::Normal, _settingData);
    _next = true;
}

void SeqBringItem::OnCancel() {
    SequenceManager* sequencer = SequenceManager::Instance();
    if (_next || sequencer == nullptr || sequencer->IsFade()) return;
    sequencer->NextScene(SceneDef::StageSelect, true, SequenceManager::Priority::Normal);
    _next = true;
}

platform::Routine SeqBringItem::Init() {
    SoundManager* sound = SoundManager::Instance();
    if (sound != nullptr) sound->LockSe();
    bool screenReady = false;
    // Shared with the overlay's callback, which may come after this routine has gone.
    auto overlayReady = std::make_shared<bool>(false);
    platform::Ref<SeqBringItem> self(this);
    ItemSortUIBridge::Instantiate([self, &screenReady](ItemSortUIBridge* screen) {
        // Tested before screenReady is touched, because that flag is a local of this routine and a
        // late callback could find it gone.
        if (!self) return;
        self->_itemSortUI = screen;
        screenReady = true;
    });
    DustUIBridge::Instantiate([overlayReady](DustUIBridge*) { *overlayReady = true; });
    while (!screenReady || !*overlayReady) co_yield nullptr;
    if (_itemSortUI) {
        _itemSortUI->Initialize([self] { if (self) self->OnDecide(); }, [self] { if (self) self->OnCancel(); },
                                _settingData);
    }
    // The icons must be in memory before Init builds the pictures that show them.
    if (ResourceSystem* resources = ResourceSystem::Get()) co_yield resources->LoadHasItemIcon();
    if (_itemSortUI) co_yield _itemSortUI->Init();
    if (sound != nullptr) sound->UnlockSe();
    if (SequenceManager* sequencer = SequenceManager::Instance()) co_yield sequencer->PermissionFadeIn();
    _stateMachine.Next(State::MainUpdate);
}

platform::Routine SeqBringItem::MainUpdate() {
    for (;;) co_yield nullptr;
}
