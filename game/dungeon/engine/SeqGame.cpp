/*
 * Runs the dungeon scene as a chain of states. Init builds the engine and drives it until it is
 * ready, GameUpdate ticks it until the run is over, and Finish reports the result and chooses the
 * next scene. When reporting fails, Retry leads back into Finish until the retry limit is reached.
 * The scene owns the engine and lends GameSingleton a plain pointer to it, and scene changes go
 * through Leave.
 */
#include "game/dungeon/engine/SeqGame.h"

#include <any>

#include "game/core/CustomResourceSystem.h"
#include "game/core/Define.h"
#include "game/core/DialogManager.h"
#include "game/core/SceneDef.h"
#include "game/core/SequenceManager.h"
#include "game/data/EquipJsonData.h"
#include "game/data/LocalSaveSystem.h"
#include "game/data/MessageTextSystem.h"
#include "game/dungeon/engine/GameSingleton.h"
#include "game/dungeon/map/FloorData.h"
#include "game/online/NetworkSystem.h"
#include "platform/asset/ComponentRegistry.h"
#include "platform/object/GameObject.h"

PLATFORM_REGISTER_COMPONENT(SeqGame, "SeqGame") {}

void SeqGame::Awake() {
    _stateMachine.RegisterCoroutineThis(*this);
    _stateMachine.RegisterUpdate(State::GameUpdate, [this] { GameUpdate(); });
}

void SeqGame::Leave(std::string_view scene) {
    // Without a sequencer the request is dropped and the scene stays.
    if (SequenceManager* sequencer = SequenceManager::Instance())
        sequencer->NextScene(scene, true, SequenceManager::Priority::Normal);
}

platform::Routine SeqGame::Init() {
    GameEngine::SettingData setting;
    // The pointer form of any_cast gives null for a parameter of another type instead of throwing,
    // so the default settings then stay in use. The settings are copied, and the sequencer keeps
    // its own.
    if (SequenceManager* sequencer = SequenceManager::Instance())
        if (const auto* given = std::any_cast<GameEngine::SettingData>(&sequencer->GetParameter())) setting = *given;
    if (CustomResourceSystem* resources = CustomResourceSystem::Instance())
        co_yield resources->PreLoad(setting.DungeonData.get());

    platform::GameObject::Create("GameSingleton")->AddComponent<GameSingleton>();
    _gameEngine = std::make_unique<GameEngine>();
    _gameEngine->Init(std::move(setting));
    // The singleton exists before the engine's Init but learns of the engine only after that call
    // has returned.
    if (GameSingleton* singleton = GameSingleton::Instance()) singleton->SetGameEngine(_gameEngine.get());

    // The engine sets itself up while the screen is still faded out.
    while (!_gameEngine->IsInitialized) {
        if (_gameEngine->IsInitializeFailed) {
            // Abandoned: nothing was played, so nothing is reported. The
            // sequencer takes a new request only once this scene is shown.
            if (SequenceManager* sequencer = SequenceManager::Instance()) co_yield sequencer->PermissionFadeIn();
            if (_gameEngine->IsFloorFailed()) co_yield GameEngine::FloorFailedDialog();
            Leave(SceneDef::Home);
            co_return;
        }
        // The GameUpdate state is not running yet, so the engine is ticked from here, once per
        // pass of the loop.
        _gameEngine->Update();
        co_yield nullptr;
    }
    if (SequenceManager* sequencer = SequenceManager::Instance()) co_yield sequencer->PermissionFadeIn();
    // The switch comes after the fade-in step, so the engine is not updated between its last setup
    // tick and the first GameUpdate.
    _stateMachine.Next(State::GameUpdate);
}

void SeqGame::GameUpdate() {
    _gameEngine->Update();
    // Tested after the update, so the tick that ends the run is still carried out in full.
    if (_gameEngine->MainState == GameEngine::GameState::GameOver) _stateMachine.Next(State::Finish);
}

RequestUploadDungeonScore SeqGame::MakeScore(GameEngine& engine) {
    RequestUploadDungeonScore score;
    score.DungeonId = engine.DungeonId;
    score.UseTurn = engine.TurnSystem().UseTurnCount;
    score.IsClear = engine.IsDeath ? 0 : 1;
    // The floor on which the run ended.
    score.FloorNo = engine.ActiveFloorData() ? engine.ActiveFloorData()->FloorNo() : 0;
    // An id of -1 stands for an empty slot. Equipment without a data record also reports -1, but
    // its colours are still filled in below.
    score.WeaponId = score.ArmorId = -1;
    const PlayerObject* player = engine.Player();
    // Without a player the score still carries dungeon, turns, clear flag and floor.
    if (!player) return score;
    const CharacterParam& p = *player->Param;
    score.R = p.Status().GetR();
    score.G = p.Status().GetG();
    score.B = p.Status().GetB();
    if (const auto& w = p.WeaponParam) {
        score.WeaponId = w->JsonData ? w->JsonData->Id : -1;
        score.WR = w->Status.GetR();
        score.WG = w->Status.GetG();
        score.WB = w->Status.GetB();
    }
    if (const auto& a = p.ArmorParam) {
        score.ArmorId = a->JsonData ? a->JsonData->Id : -1;
        score.AR = a->Status.GetR();
        score.AG = a->Status.GetG();
        score.AB = a->Status.GetB();
    }
    return score;
}

// Sends the run's reports one after another, then leaves for the next scene or offers a retry. It
// runs from the top on each retry, so it may not rely on anything a former pass left in its
// locals.
platform::Routine SeqGame::Finish() {
    NetworkSystem* network = NetworkSystem::Instance();
    if (CustomResourceSystem* resources = CustomResourceSystem::Instance()) resources->UnLoad();
    // True only when FinishDungeon succeeded and no later report failed. If the item report fails
    // and the score upload succeeds, it stays false, because clearOnFailure never sets it. Without
    // a network it also stays false.
    bool s = false;
    const auto clearOnFailure = [&s](bool success) {
        if (!success) s = false;
    };
    if (network) {
        co_yield network->FinishDungeon([&s](bool success) { s = success; });
        // Sent also when the item report failed.
        co_yield network->UploadDungeonScore(MakeScore(*_gameEngine), clearOnFailure);
    }
    bool changeHome = false;
    bool epilogue = false;
    const DungeonJsonData* dungeon = _gameEngine->DungeonData().get();
    if (!_gameEngine->IsDeath && dungeon) {
        // The epilogue needs both a dungeon of this rank and the saved first-clear flag. It takes
        // precedence over the Home and StageSelect choice below.
        if (dungeon->TerevanRank == 2)
            if (const LocalSaveSystem* save = LocalSaveSystem::Instance()) epilogue = save->FirstClear;
        // The rank only ever rises: a player of rank 1 clearing a rank 2 dungeon is raised to 2,
        // while an equal or higher rank sends no request.
        if (network && network->PlayerData.TerevanRank < dungeon->TerevanRank) {
            changeHome = true;
            RequestUpdateRank rank;
            rank.TerevanRank = dungeon->TerevanRank;
            co_yield network->UpdateRank(rank, clearOnFailure);
        }
    }
    // Success implies that a network exists, which is why it is used below without another null
    // test.
    if (s) {
        if (epilogue) {
            co_yield platform::WaitForSeconds{1.0f};
            Leave(SceneDef::Epilogue);
            co_return;
        }
        bool fetched = false;
        co_yield network->GetPlayerData([&fetched](bool success) { fetched = success; });
        // A failed fetch is the network system's to handle (its error dialog).
        if (!fetched) co_return;
        // The in-run result screen, with its music, is not built yet: the run
        // leaves for the destination the screen's finish would choose.
        Leave(changeHome ? SceneDef::Home : SceneDef::StageSelect);
        co_return;
    }
    // With a limit of 3 and a count starting at 0, the first three failures open the dialog and
    // the fourth goes straight Home.
    if (_retryCount >= Define::RetryCount) {
        Leave(SceneDef::Home);
        co_return;
    }
    DialogManager::DialogYesNo dialog;
    dialog.Title = MessageTextSystem::NetworkError();
    dialog.Message = MessageTextSystem::RetryWriteServer();
    dialog.OnYes = [this] { _stateMachine.Next(State::Retry); };
    dialog.OnNo = [] { Leave(SceneDef::Home); };
    co_yield DialogManager::OpenYesNo(std::move(dialog));
}

// Counts the attempt and returns to Finish, which sends its reports anew.
platform::Routine SeqGame::Retry() {
    ++_retryCount;
    _stateMachine.Next(State::Finish);
    co_return;
}
