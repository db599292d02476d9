/*
 * Runs a chain of states that logs in, plays one dungeon, reports it and reloads the scene. The
 * chain goes from Init to SelectDungeon, GameUpdate and GameFinish; Retry leads back to
 * GameFinish, and Complete is reached once no dungeon is left. The static index carries progress
 * across a reload, while the engine and the retry count belong to one component. SelectDungeon
 * must build the engine before GameUpdate or GameFinish can use it.
 */
#include "game/devtools/account/DemoAccountCreaterMain.h"

#include "game/core/CustomResourceSystem.h"
#include "game/core/Define.h"
#include "game/core/DialogManager.h"
#include "game/core/SceneDef.h"
#include "game/core/SequenceManager.h"
#include "game/data/MasterData.h"
#include "game/data/MessageTextSystem.h"
#include "game/dungeon/engine/run/GameSingleton.h"
#include "game/dungeon/engine/run/SeqGame.h"
#include "game/online/NetworkSystem.h"
#include "platform/object/GameObject.h"
#include "platform/object/SceneManager.h"

PLATFORM_REGISTER_COMPONENT(DemoAccountCreaterMain, "DemoAccountCreaterMain") {}

void DemoAccountCreaterMain::Awake() {
    _stateMachine.RegisterCoroutineThis(*this);
    // GameUpdate is a plain function, not a routine, so it is registered by hand;
    // RegisterCoroutineThis covers the others.
    _stateMachine.RegisterUpdate(State::GameUpdate, [this] { GameUpdate(); });
}

platform::Routine DemoAccountCreaterMain::Init() {
    // The order of the tests matters: IsInitialized can be asked only once MasterData is known to
    // exist.
    while (NetworkSystem::Instance() == nullptr || MasterData::Instance() == nullptr ||
           !MasterData::Instance()->IsInitialized())
        co_yield nullptr;
    for (;;) {
        // Reset to a failure on each round, so a login that reports nothing is treated as failed.
        NetworkSystem::LoginState state = NetworkSystem::LoginState::FailServer;
        co_yield NetworkSystem::Instance()->Login([&](NetworkSystem::LoginState s) { state = s; });
        if (state == NetworkSystem::LoginState::SuccessLoginResourceUpdate ||
            state == NetworkSystem::LoginState::SuccessLogin) {
            _stateMachine.Next(State::SelectDungeon);
            co_return;
        }
        // A failed login is said, and tried again once it has been read.
        DialogManager::DialogOk dialog;
        dialog.Title = MessageTextSystem::NetworkError();
        dialog.Message = MessageTextSystem::ReturnLogin();
        dialog.OnClick = [] {};
        co_yield DialogManager::OpenOk(std::move(dialog));
    }
}

platform::Routine DemoAccountCreaterMain::SelectDungeon() {
    const auto& dungeons = MasterData::Instance()->DungeonDatabase().Dungeons();
    const int count = static_cast<int>(dungeons.size());
    // Starts at -1, so the first pass picks 0. With 3 dungeons the passes pick 0, 1 and 2; the
    // next reaches 3, goes to Complete and steps back to 2. An empty list goes straight to
    // Complete and leaves the index at -1.
    ++_activeDungeonIndex;
    if (_activeDungeonIndex >= count) {
        _stateMachine.Next(State::Complete);
        _activeDungeonIndex = count - 1;
        co_return;
    }
    GameEngine::SettingData setting;
    setting.DungeonData = dungeons[static_cast<size_t>(_activeDungeonIndex)];
    setting.DemoAccountCreate = true;
    setting.DevelopTest = false;
    if (CustomResourceSystem* resources = CustomResourceSystem::Instance())
        co_yield resources->PreLoad(setting.DungeonData.get());

    platform::GameObject::Create("GameSingleton")->AddComponent<GameSingleton>();
    _gameEngine = std::make_unique<GameEngine>();
    _gameEngine->Init(std::move(setting));
    if (GameSingleton* singleton = GameSingleton::Instance()) singleton->SetGameEngine(_gameEngine.get());
    while (!_gameEngine->IsInitialized) {
        // GameUpdate is not the current state yet, so the engine is driven from here until it is
        // ready.
        _gameEngine->Update();
        co_yield nullptr;
    }
    if (SequenceManager* sequencer = SequenceManager::Instance()) co_yield sequencer->PermissionFadeIn();
    _stateMachine.Next(State::GameUpdate);
}

void DemoAccountCreaterMain::GameUpdate() {
    _gameEngine->Update();
    if (_gameEngine->MainState == GameEngine::GameState::GameOver) _stateMachine.Next(State::GameFinish);
}

RequestUploadDungeonScore DemoAccountCreaterMain::MakeScore(GameEngine& engine) {
    RequestUploadDungeonScore score = SeqGame::MakeScore(engine);
    // These replace whatever SeqGame put in the record, so they must follow its call.
    score.UseTurn = DemoUseTurn;
    score.IsClear = 1;
    return score;
}

platform::Routine DemoAccountCreaterMain::GameFinish() {
    NetworkSystem* network = NetworkSystem::Instance();
    if (CustomResourceSystem* resources = CustomResourceSystem::Instance()) resources->UnLoad();
    // Stands for the success of both requests: the first sets it and the second can only clear it,
    // so a good upload never hides a failed finish.
    bool s = false;
    co_yield network->FinishDungeon([&s](bool success) { s = success; });
    co_yield network->UploadDungeonScore(MakeScore(*_gameEngine), [&s](bool success) {
        if (!success) s = false;
    });
    if (s) {
        bool fetched = false;
        co_yield network->GetPlayerData([&fetched](bool success) { fetched = success; });
        if (fetched)
            if (PlayerObject* player = _gameEngine->Player()) player->ItemBag().CloseBag();
        platform::SceneManager::LoadScene(platform::SceneManager::ActiveSceneName());
        _stateMachine.Next(State::SelectDungeon);
        co_return;
    }
    const auto home = [] {
        if (SequenceManager* sequencer = SequenceManager::Instance())
            sequencer->NextScene(SceneDef::Home, true, SequenceManager::Priority::Normal);
    };
    // The write is offered again up to the game's retry count; then home.
    if (_retryCount >= Define::RetryCount) {
        home();
        co_return;
    }
    DialogManager::DialogYesNo dialog;
    dialog.Title = MessageTextSystem::NetworkError();
    dialog.Message = MessageTextSystem::RetryWriteServer();
    dialog.DefaultNo = true;
    dialog.OnYes = [this] { _stateMachine.Next(State::Retry); };
    dialog.OnNo = home;
    co_yield DialogManager::OpenYesNo(std::move(dialog));
}

platform::Routine DemoAccountCreaterMain::Retry() {
    ++_retryCount;
    _stateMachine.Next(State::GameFinish);
    co_return;
}

platform::Routine DemoAccountCreaterMain::Complete() {
    // No next state is set in this routine, so the chain ends here.
    RequestUpdateRank rank;
    rank.TerevanRank = 2;
    co_yield NetworkSystem::Instance()->UpdateRank(rank, [](bool) {});
}
