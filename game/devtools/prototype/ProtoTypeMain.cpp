/*
 * Drives a dungeon run through three states. Init waits for the master data, settles the run's
 * settings, preloads its resources and steps the engine until it is ready; GameUpdate then
 * advances it until game over, and Finish unloads the resources and requests the developer scene.
 * When Init finds no dungeon or the engine reports a failure, it permits the fade-in and goes
 * straight to Finish.
 */
#include "game/devtools/prototype/ProtoTypeMain.h"

#include <any>

#include "game/core/CustomResourceSystem.h"
#include "game/core/SceneDef.h"
#include "game/core/SequenceManager.h"
#include "game/data/MasterData.h"
#include "game/dungeon/engine/run/GameSingleton.h"
#include "platform/object/GameObject.h"

PLATFORM_REGISTER_COMPONENT(ProtoTypeMain, "ProtoTypeMain") {}

void ProtoTypeMain::Awake() {
    _stateMachine.RegisterCoroutineThis(*this);
    _stateMachine.RegisterUpdate(State::GameUpdate, [this] { GameUpdate(); });
}

platform::Routine ProtoTypeMain::Init() {
    // The first dungeon is read only once the master data is there, and only
    // a run's setting data is taken as the run parameter.
    while (!MasterData::Exists() || !MasterData::Instance()->IsInitialized()) co_yield nullptr;
    SequenceManager* sequencer = SequenceManager::Instance();
    // The pointer form of any_cast yields null for a parameter of another type instead of
    // throwing, so such a parameter, or settings without a dungeon, leads to the first dungeon of
    // the database.
    const auto* given = sequencer ? std::any_cast<GameEngine::SettingData>(&sequencer->GetParameter()) : nullptr;
    if (given != nullptr && given->DungeonData) {
        _settingData = *given;
    } else {
        const auto& dungeons = MasterData::Instance()->DungeonDatabase().Dungeons();
        if (dungeons.empty() || !dungeons.front()) {
            // Nothing to play: straight back.
            if (sequencer) co_yield sequencer->PermissionFadeIn();
            _stateMachine.Next(State::Finish);
            co_return;
        }
        _settingData = GameEngine::SettingData{};
        _settingData.DungeonData = dungeons.front();
        // Set for the fallback only; settings handed in keep their own flag.
        _settingData.DevelopTest = true;
    }
    if (CustomResourceSystem* resources = CustomResourceSystem::Instance())
        co_yield resources->PreLoad(_settingData.DungeonData.get());
    // The singleton is created before the engine is initialised and receives the engine
    // afterwards, ahead of its first Update. It gets a plain pointer, while _gameEngine keeps the
    // ownership.
    platform::GameObject::Create("GameSingleton")->AddComponent<GameSingleton>();
    _gameEngine = std::make_unique<GameEngine>();
    _gameEngine->Init(_settingData);
    if (GameSingleton* singleton = GameSingleton::Instance()) singleton->SetGameEngine(_gameEngine.get());
    while (!_gameEngine->IsInitialized) {
        // A run that cannot start goes back rather than waiting for ever.
        if (_gameEngine->IsInitializeFailed) {
            if (sequencer) co_yield sequencer->PermissionFadeIn();
            _stateMachine.Next(State::Finish);
            co_return;
        }
        // GameUpdate is not running yet, so the engine's updates during initialisation come from
        // this loop. Failure is tested first, which keeps a failed engine from being stepped
        // again.
        _gameEngine->Update();
        co_yield nullptr;
    }
    if (sequencer) co_yield sequencer->PermissionFadeIn();
    _stateMachine.Next(State::GameUpdate);
}

void ProtoTypeMain::GameUpdate() {
    _gameEngine->Update();
    if (_gameEngine->MainState == GameEngine::GameState::GameOver) _stateMachine.Next(State::Finish);
}

platform::Routine ProtoTypeMain::Finish() {
    if (CustomResourceSystem* resources = CustomResourceSystem::Instance()) resources->UnLoad();
    if (SequenceManager* sequencer = SequenceManager::Instance())
        sequencer->NextScene(SceneDef::DevelopTest, true, SequenceManager::Priority::Normal);
    // With no co_yield in the body, this statement is what makes the function a coroutine and
    // gives it a Routine to return.
    co_return;
}
