#include "game/screens/SeqNameSetting.h"

#include "game/core/SceneDef.h"
#include "game/core/SequenceManager.h"
#include "game/data/MessageTextSystem.h"
#include "game/online/NetworkSystem.h"
#include "platform/asset/ComponentRegistry.h"
#include "platform/object/SceneManager.h"

PLATFORM_REGISTER_COMPONENT(SeqNameSetting, "SeqNameSetting") {}

void SeqNameSetting::Awake() {
    _stateMachine.RegisterCoroutineThis(*this);
}

platform::Routine SeqNameSetting::Init() {
    co_yield nullptr;
    // Opened first, the scene runs before the start-up services exist.
    while (!NetworkSystem::Instance()) co_yield nullptr;
    _stateMachine.Next(State::CreateAccount);
}

platform::Routine SeqNameSetting::CreateAccount() {
    bool created = false;
    if (NetworkSystem* network = NetworkSystem::Instance())
        co_yield network->CreateAccount([&](bool success) { created = success; });
    if (created) {
        if (SequenceManager* sequencer = SequenceManager::Instance())
            sequencer->NextScene(SceneDef::Login, true, SequenceManager::Priority::Normal);
        co_return;
    }
    // The web side's network-error dialog has already been shown and has
    // loaded the logo scene: one dialog for one failure.
    if (platform::SceneManager::IsLoadPending()) co_return;
    co_yield NetworkSystem::ShowOk(MessageTextSystem::NetworkError(), MessageTextSystem::ReturnLogin(), [] {
        if (SequenceManager* sequencer = SequenceManager::Instance())
            sequencer->NextScene(SceneDef::Logo, true, SequenceManager::Priority::Normal);
    });
}

platform::Routine SeqNameSetting::MainUpdate() {
    for (;;) co_yield nullptr;
}
