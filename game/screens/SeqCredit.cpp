/*
 * Runs the credits scene as three states: Init builds the screen and fades in, MainUpdate idles,
 * and Close leaves for the start scene. The close button is what moves it from idling to closing.
 */
#include "game/screens/SeqCredit.h"

#include "game/core/CustomResourceSystem.h"
#include "game/core/SceneDef.h"
#include "game/core/SequenceManager.h"
#include "game/core/SoundManager.h"
#include "game/screens/CreditUIBridge.h"

PLATFORM_REGISTER_COMPONENT(SeqCredit, "SeqCredit") {}

void SeqCredit::Awake() { _stateMachine.RegisterCoroutineThis(*this); }

platform::Routine SeqCredit::Init() {
    while (CustomResourceSystem::Instance() == nullptr || SequenceManager::Instance() == nullptr) co_yield nullptr;
    platform::Ref<SeqCredit> self(this);
    // The screen arrives through a callback, so the loop below waits until _creditUI is set before
    // its button is touched.
    CreditUIBridge::Instantiate([self](CreditUIBridge* ui) {
        if (self) self->_creditUI = ui;
    });
    while (!_creditUI) co_yield nullptr;
    if (_creditUI->CloseBtn) _creditUI->CloseBtn->onClick.AddListener([self] {
        SequenceManager* sequencer = SequenceManager::Instance();
        // A press during a fade is ignored.
        if (self && sequencer && !sequencer->IsFade()) self->_stateMachine.Next(State::Close);
    });
    // Waits for the fade-in before the scene goes idle.
    co_yield SequenceManager::Instance()->PermissionFadeIn();
    _stateMachine.Next(State::MainUpdate);
}

platform::Routine SeqCredit::MainUpdate() {
    for (;;) co_yield nullptr;
}

platform::Routine SeqCredit::Close() {
    if (SoundManager* sound = SoundManager::Instance()) sound->PlayCancelSe();
    SequenceManager::Instance()->NextScene(SceneDef::Start, false, SequenceManager::Priority::Normal);
    co_return;
}
