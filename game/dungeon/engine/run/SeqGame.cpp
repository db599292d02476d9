/*
 * Runs a dungeon as a state machine: Init builds the engine and waits for it, GameUpdate steps it
 * until its main state is GameOver, and Finish sends the reports and picks the next scene. A
 * failed report leads through a dialog to Retry, which counts the attempt and enters Finish again.
 * The engine is owned here and lent to GameSingleton as a plain pointer. It has to outlive Finish,
 * which reads the score, the death flag and the dungeon from it.
 */
#include "game/dungeon/engine/run/SeqGame.h"

#include <any>

#include "game/core/CustomResourceSystem.h"
#include "game/core/Define.h"
#include "game/core/DialogManager.h"
#include "game/core/SceneDef.h"
#include "game/core/SequenceManager.h"
#include "game/data/EquipJsonData.h"
#include "game/data/LocalSaveSystem.h"
#include "game/data/MessageTextSystem.h"
#include "game/core/SoundManager.h"
#include "game/dungeon/engine/run/GameSingleton.h"
#include "game/dungeon/engine/hud/ResultUIBridge.h"
#include "game/dungeon/map/FloorData.h"
#include "game/online/NetworkSystem.h"
#include "platform/asset/ComponentRegistry.h"
#include "platform/object/GameObject.h"
#include "platform/object/Log.h"

PLATFORM_REGISTER_COMPONENT(SeqGame, "SeqGame") {}

void SeqGame::Awake() {
    // Init, Finish and Retry are routines; GameUpdate is a plain function called per update, so it
    // is registered separately.
    _stateMachine.RegisterCoroutineThis(*this);
    _stateMachine.RegisterUpdate(State::GameUpdate, [this] { GameUpdate(); });
}

ResultUIBridge* SeqGame::ResultUI() const { return _resultUI.get(); }

void SeqGame::Leave(std::string_view scene) {
    if (SequenceManager* sequencer = SequenceManager::Instance())
        sequencer->NextScene(scene, true, SequenceManager::Priority::Normal);
}

platform::Routine SeqGame::Init() {
    GameEngine::SettingData setting;
    // The pointer form of any_cast gives null for a parameter of another type, and the default
    // setting is then kept.
    if (SequenceManager* sequencer = SequenceManager::Instance())
        if (const auto* given = std::any_cast<GameEngine::SettingData>(&sequencer->GetParameter())) setting = *given;
    // Has to come before the engine's Init, because the setting is moved away there.
    if (CustomResourceSystem* resources = CustomResourceSystem::Instance())
        co_yield resources->PreLoad(setting.DungeonData.get());

    platform::GameObject::Create("GameSingleton")->AddComponent<GameSingleton>();
    _gameEngine = std::make_unique<GameEngine>();
    _gameEngine->Init(std::move(setting));
    // The pointer is handed over only after Init has returned, so code that Init calls still finds
    // no engine through the singleton.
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
        // The GameUpdate state has not begun yet, so this loop steps the engine itself until one
        // of the two flags is set.
        _gameEngine->Update();
        co_yield nullptr;
    }
    if (SequenceManager* sequencer = SequenceManager::Instance()) co_yield sequencer->PermissionFadeIn();
    _stateMachine.Next(State::GameUpdate);
}

void SeqGame::GameUpdate() {
    _gameEngine->Update();
    // Checked after the update, so a run that ends in this step requests Finish at once.
    if (_gameEngine->MainState == GameEngine::GameState::GameOver) _stateMachine.Next(State::Finish);
}

RequestUploadDungeonScore SeqGame::MakeScore(GameEngine& engine) {
    RequestUploadDungeonScore score;
    score.DungeonId = engine.DungeonId;
    score.UseTurn = engine.TurnSystem().UseTurnCount;
    score.IsClear = engine.IsDeath ? 0 : 1;
    // The floor on which the run ended, as the HUD shows it: a cleared run has
    // no current floor any more.
    score.FloorNo = engine.FloorNo();
    // An id of -1 means nothing is equipped. It also stays when there is no player, in which case
    // the colour values are not filled in either.
    score.WeaponId = score.ArmorId = -1;
    const PlayerObject* player = engine.Player();
    if (!player) return score;
    const CharacterParam& p = *player->Param;
    score.R = p.Status().GetR();
    score.G = p.Status().GetG();
    score.B = p.Status().GetB();
    if (const auto& w = p.WeaponParam) {
        // An equipped item without its data record reports -1 as its id but still reports its
        // colour values.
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

// Sends the reports one after another and gathers their outcome in s. It may run several times for
// one run, so the local flags start afresh and the score is built again on each attempt.
platform::Routine SeqGame::Finish() {
    NetworkSystem* network = NetworkSystem::Instance();
    if (CustomResourceSystem* resources = CustomResourceSystem::Instance()) resources->UnLoad();
    bool s = false;
    const RequestUploadDungeonScore score = MakeScore(*_gameEngine);
    // Can only lower s, never raise it. If FinishDungeon fails and the score upload succeeds, s
    // stays false and the retry path is taken.
    const auto clearOnFailure = [&s](bool success) {
        if (!success) s = false;
    };
    if (network) {
        // Opens the local run end that CommitLocalRunEnd closes below, after the last report.
        network->BeginLocalRunEnd();
        co_yield network->FinishDungeon([&s](bool success) { s = success; });
        // Sent also when the item report failed.
        co_yield network->UploadDungeonScore(score, clearOnFailure);
    }
    bool changeHome = false;
    bool epilogue = false;
    const DungeonJsonData* dungeon = _gameEngine->DungeonData().get();
    if (!_gameEngine->IsDeath && dungeon) {
        // The epilogue needs a survived run, a dungeon of rank 2 and the save's FirstClear flag.
        if (dungeon->TerevanRank == 2)
            if (const LocalSaveSystem* save = LocalSaveSystem::Instance()) epilogue = save->FirstClear;
        // The rank is only ever raised: a player of rank 1 who clears a rank 2 dungeon is updated
        // and later sent home, while a player already at 2 goes to the stage selection.
        if (network && network->PlayerData.TerevanRank < dungeon->TerevanRank) {
            changeHome = true;
            RequestUpdateRank rank;
            rank.TerevanRank = dungeon->TerevanRank;
            co_yield network->UpdateRank(rank, clearOnFailure);
        }
    }
    // A failed commit counts like a failed report. Without a network system s was never set to
    // true, so that case takes the failure path too.
    if (network && !network->CommitLocalRunEnd()) s = false;
    if (s) {
        // Leaves before the player data is fetched, so this path shows no result screen.
        if (epilogue) {
            co_yield platform::WaitForSeconds{1.0f};
            Leave(SceneDef::Epilogue);
            co_return;
        }
        bool fetched = false;
        co_yield network->GetPlayerData([&fetched](bool success) { fetched = success; });
        // A failed fetch is the network system's to handle (its error dialog).
        if (!fetched) co_return;
        co_yield ShowResult(score, changeHome);
        co_return;
    }
    // Limits the retries. With a limit of 3, Finish could run four times: the first attempt and
    // three retries, after which it goes home without asking.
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

platform::Routine SeqGame::ShowResult(RequestUploadDungeonScore score, bool changeHome) {
    SoundManager* sound = SoundManager::Instance();
    if (sound) sound->PlayResult();
    if (PlayerObject* player = _gameEngine->Player()) player->ItemBag().CloseBag();
    struct Slot {
        platform::Ref<ResultUIBridge> Screen;
        bool Answered = false;
    };
    // Shared with the callback, which may answer in a later frame. Answered is kept apart from
    // Screen because a null screen is an answer too and must end the wait.
    auto slot = std::make_shared<Slot>();
    ResultUIBridge::Instantiate([slot](ResultUIBridge* screen) {
        slot->Screen = screen;
        slot->Answered = true;
    });
    while (!slot->Answered) co_yield nullptr;
    const std::string_view destination = changeHome ? SceneDef::Home : SceneDef::StageSelect;
    // The confirm button may be pressed again while the scene fades: one leave only.
    auto left = std::make_shared<bool>(false);
    std::function<void()> onFinish = [left, destination] {
        // Stands before the check for an earlier press, so each press stops the music but only the
        // first one changes the scene.
        if (SoundManager* s = SoundManager::Instance()) s->StopResult();
        if (*left) return;
        *left = true;
        Leave(destination);
    };
    ResultUIBridge* screen = slot->Screen.get();
    if (screen == nullptr) {
        // Without its screen the run still leaves where the screen would have led.
        platform::Log::Error("SeqGame: the result screen could not be built");
        onFinish();
        co_return;
    }
    _resultUI = screen;
    co_yield screen->Execute(!_gameEngine->IsDeath, score, onFinish);
}

// Counts first, so that the next Finish compares the new number with the limit.
platform::Routine SeqGame::Retry() {
    ++_retryCount;
    _stateMachine.Next(State::Finish);
    co_return;
}
