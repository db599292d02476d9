// The floor set-up and the floor change of the run: generation with a bounded
// number of attempts, the arrangement of player, enemies, bosses and goal, the
// question at the goal, the report of the items used up, and the teardown of
// the old floor behind the floor card.
#include <algorithm>
#include <cstddef>
#include <limits>
#include <string>
#include <vector>

#include "game/core/CustomResourceSystem.h"
#include "game/core/DialogManager.h"
#include "game/core/InfomationUIBridge.h"
#include "game/core/SceneDef.h"
#include "game/core/SequenceManager.h"
#include "game/core/SoundManager.h"
#include "game/data/EnemyDatabase.h"
#include "game/data/DungeonJsonData.h"
#include "game/data/MasterData.h"
#include "game/data/MessageTextSystem.h"
#include "game/dungeon/engine/enemies/EnemyObject.h"
#include "game/dungeon/engine/run/GameEngine.h"
#include "game/dungeon/engine/run/GameProductionBridge.h"
#include "game/dungeon/engine/hud/Indicator.h"
#include "game/dungeon/engine/objects/GoalObject.h"
#include "game/dungeon/engine/input/InputController.h"
#include "game/dungeon/map/FloorData.h"
#include "game/dungeon/map/FloorSystem.h"
#include "game/dungeon/map/MapCamera.h"
#include "game/dungeon/map/MapChip.h"
#include "game/dungeon/map/MapObject.h"
#include "game/dungeon/map/MapPlace.h"
#include "game/items/model/ItemBag.h"
#include "game/items/model/ItemData.h"
#include "game/online/NetworkSystem.h"
#include "game/scenario/AdventureSystem.h"
#include "platform/object/GameObject.h"
#include "platform/object/Log.h"

namespace {
SoundManager* Sound() { return SoundManager::Instance(); }
// Scene tiles of a new floor made per frame while the card covers the screen,
// and up to a quarter more when that leaves fewer to the hand-over frame.
constexpr int TilesPerFrame = 400;
constexpr int MostTilesPerFrame = TilesPerFrame + TilesPerFrame / 4;
// Objects of the hidden old floor destroyed per frame.
constexpr size_t RetiredObjectsPerFrame = 600;
}  // namespace

void GameEngine::RegisterFloorStates() {
    _stateMachine.RegisterCoroutine(State::NextFloor, [this] { return NextFloor(); });
    _stateMachine.RegisterCoroutine(State::Retry, [this] { return Retry(); });
    _stateMachine.RegisterCoroutine(State::FadeOut, [this] { return FadeOut(); });
}

platform::Routine GameEngine::FloorFailedDialog() {
    DialogManager::DialogOk ok;
    ok.Title = MessageTextSystem::FloorSetupErrorTitle();
    ok.Message = MessageTextSystem::FloorSetupErrorMsg();
    ok.OnClick = [] {};
    co_yield DialogManager::OpenOk(std::move(ok));
}

platform::Routine GameEngine::InitializeMapCoroutine(std::shared_ptr<DungeonJsonData> dungeon,
                                                     std::shared_ptr<FloorData> floor,
                                                     std::function<void()> onComplete) {
    if (SoundManager* sound = Sound()) sound->ResetStopAdventure();
    const int floorNo = floor ? floor->FloorNo() : 0;
    if (!floor) {
        platform::Log::Error("GameEngine: no floor to build");
        _floorFailed = true;
        co_return;
    }
    for (int attempt = 0; attempt < MapAttemptMax; ++attempt) {
        // The floor's template; a loader that answers later holds the attempt,
        // but never for ever.
        struct Slot {
            platform::Ref<::MapObject> Map;
            bool Answered = false;
        };
        auto slot = std::make_shared<Slot>();
        if (CustomResourceSystem::Instance() != nullptr) {
            std::weak_ptr<Slot> weak = slot;
            ::MapObject::Instantiate(_mapPattern, [weak](::MapObject* m) {
                auto alive = weak.lock();
                if (!alive) {
                    if (m != nullptr) platform::Object::Destroy(m->gameObject());
                    return;
                }
                alive->Map = m;
                alive->Answered = true;
            });
            for (int wait = 0; !slot->Answered && wait < TemplateWaitFrames; ++wait) co_yield nullptr;
        } else {
            // A bare engine (no loader): the floor object without its template.
            slot->Map = platform::GameObject::Create("Dungeon")->AddComponent<::MapObject>();
            slot->Answered = true;
        }
        ::MapObject* map = slot->Map.get();
        if (map == nullptr) {
            platform::Log::Error("GameEngine: the floor template \"Prefab/Dungeon\" did not arrive; the run ends");
            _floorFailed = true;
            co_return;
        }
        if (map->Initialize(_mapPattern, dungeon.get(), *floor, ::MapObject::DebugOption{},
                            ::MapObject::TileBuild::Deferred)) {
            // The floor's draws are all made; its scene tiles draw nothing from
            // the rules' generator, so they are made a batch a frame behind the card.
            // A set-up that ends before the floor is handed over takes it along.
            struct Building {
                platform::Ref<::MapObject> Map;
                bool HandedOver = false;
                ~Building() {
                    if (::MapObject* m = HandedOver ? nullptr : Map.get()) {
                        m->Dispose();
                        platform::Object::Destroy(m->gameObject());
                    }
                }
            } building{map};
            // As many frames as batches of TilesPerFrame would take, with the
            // last batch shared among the frames before it as far as they
            // take it: the frame that hands the floor over and arranges it
            // is the set-up's heaviest.
            const size_t left = map->TilesLeft();
            const size_t batches = (left + TilesPerFrame - 1) / TilesPerFrame;
            const int perFrame = batches > 1 ? static_cast<int>(std::min<size_t>(
                                                   MostTilesPerFrame, (left + batches - 2) / (batches - 1)))
                                             : TilesPerFrame;
            for (size_t made = 1; made < batches; ++made) {
                map->BuildTiles(perFrame);
                co_yield nullptr;
                map = building.Map.get();
                if (map == nullptr) {
                    platform::Log::Error("GameEngine: the floor went away while its tiles were made; the run ends");
                    _floorFailed = true;
                    co_return;
                }
            }
            map->BuildTiles(std::numeric_limits<int>::max());
            building.HandedOver = true;
            SetMapObject(map);
            _ownsMapObject = true;
            _mapFloorData = floor;
            map->SetWallColor(floor->ViewColor().ConvertColor());
            // The HUD shows the new number before the card lifts.
            _floorNo = floorNo;
            if (::Indicator* indicator = Indicator()) indicator->SetFloorNo(floorNo);
            // The fog masks load their sprites; without a loader there are none to wait for.
            auto masked = std::make_shared<bool>(CustomResourceSystem::Instance() == nullptr);
            if (!*masked) map->Create([masked] { *masked = true; });
            for (int wait = 0; !*masked && wait < TemplateWaitFrames; ++wait) co_yield nullptr;
            if (!*masked) {
                platform::Log::Error("GameEngine: the fog-mask sprites did not arrive; the run ends");
                _floorFailed = true;
                co_return;
            }
            if (onComplete) onComplete();
            co_return;
        }
        // Nothing of a failed attempt stays in the scene; no floor until the
        // next attempt, one frame later, draws a new layout.
        map->Dispose();
        platform::Object::Destroy(map->gameObject());
        co_yield nullptr;
    }
    platform::Log::Error("GameEngine: floor " + std::to_string(floorNo) + " did not generate in " +
                         std::to_string(MapAttemptMax) + " attempts");
    _floorFailed = true;
}

void GameEngine::SetupArrange(std::shared_ptr<DungeonJsonData> dungeon, std::shared_ptr<FloorData> floor,
                              std::function<void()> onComplete) {
    PlayerObject* player = _playerObject.get();
    ::MapObject* map = _mapObject.get();
    ::MapPlace* place = map ? map->MapPlace() : nullptr;
    if (player && place && place->StartChip) {
        const MapChip& start = *place->StartChip;
        player->SetPosition(start.X, start.Y);
        player->SetVuzePosition(start.X, start.Y);
        map->SetInitPlayerPosition(platform::Vector3(static_cast<float>(start.X), 0, static_cast<float>(start.Y)));
    }
    _characterManager.SetPlayer(player);
    if (place && floor && MasterData::Exists()) {
        const ::EnemyDatabase& enemies = MasterData::Instance()->EnemyDatabase();
        for (const MapChip* cell : place->EnemyChips())
            if (cell) CreateEnemy(enemies.GetRandomEnemy(*floor), dungeon, floor, *cell);
        for (const MapChip* cell : place->BossChips())
            if (cell) CreateEnemy(enemies.GetRandomBoss(*floor), dungeon, floor, *cell);
    }
    if (floor && floor->FloorJsonData()->NonCreateGoal) {
        _goalObject.Reset();
        if (onComplete) onComplete();
    } else {
        CreateGoal(false, false, std::move(onComplete));
    }
    MainState = GameState::Start;
}

bool GameEngine::CreateEnemy(std::shared_ptr<EnemyJsonData> record, std::shared_ptr<DungeonJsonData> dungeon,
                             std::shared_ptr<FloorData> floor, const MapChip& cell) {
    ::MapObject* map = _mapObject.get();
    if (!record || !floor || !map || cell.Type != MapChip::ChipType::Room) return false;
    std::weak_ptr<int> token = _floorToken;
    const int x = cell.X, y = cell.Y;
    EnemyObject::Instantiate(*map, std::move(record), std::move(dungeon), std::move(floor),
                             [this, token, x, y](EnemyObject* enemy) {
                                 if (enemy == nullptr) return;
                                 // An enemy of a floor already left is not kept.
                                 if (token.expired()) {
                                     platform::Object::Destroy(enemy->gameObject());
                                     return;
                                 }
                                 enemy->SetPosition(x, y);
                                 enemy->CreateStatus(this);
                                 _characterManager.Add(enemy);
                             });
    return true;
}

void GameEngine::CreateGoal(bool msg, bool visible, std::function<void()> onComplete) {
    if (_goalObject || _isCreateGoal) return;
    ::MapObject* map = _mapObject.get();
    ::MapPlace* place = map ? map->MapPlace() : nullptr;
    const MapChip* end = place ? place->EndChip : nullptr;
    if (end == nullptr) {
        // No floor or no end cell: there is nowhere to put the goal.
        platform::Log::Error("GameEngine: the floor has no end cell for its goal");
        if (onComplete) onComplete();
        return;
    }
    _isCreateGoal = true;
    std::weak_ptr<int> token = _floorToken;
    const int x = end->X, y = end->Y;
    GoalObject::Instantiate(end->RoomId, [this, token, x, y, msg, visible, onComplete](GoalObject* goal) {
        if (goal == nullptr) {
            // No loader or no template: the floor plays on without a goal
            // rather than hold its set-up for ever.
            platform::Log::Error("GameEngine: the goal could not be made");
            if (!token.expired() && onComplete) onComplete();
            return;
        }
        if (token.expired()) {
            platform::Object::Destroy(goal->gameObject());
            return;
        }
        goal->SetPosition(x, y);
        _goalObject = goal;
        if (_activeFloorData) goal->SetColor(_activeFloorData->ViewColor().ConvertColor());
        if (visible) goal->SetVisible(this);
        _basicObjectManager.Add(goal);
        if (msg)
            if (::AdventureSystem* adventure = _adventureSystem.get())
                adventure->AddGameMessage(true, &_turnSystem, MessageTextSystem::CreateGoal());
        if (onComplete) onComplete();
    });
}

platform::Routine GameEngine::NextFloor() {
    bool yes = true;
    if (!_floorRetry) {
        DialogManager::DialogYesNo ask;
        ask.Title = MessageTextSystem::UI_Confirm();
        ask.Message = MessageTextSystem::NextFloor();
        ask.DefaultNo = false;
        ask.OnYes = [&yes] { yes = true; };
        ask.OnNo = [&yes] { yes = false; };
        co_yield DialogManager::OpenYesNo(std::move(ask));
    }
    _floorRetry = false;
    if (!yes) {
        InputController::SetCurrentInputLock(false);
        _stateMachine.Next(State::GameMain);
        co_return;
    }
    // The carried-in items used up so far reach the server before the floor is left.
    bool reported = true;
    if (NetworkSystem* network = NetworkSystem::Instance())
        co_yield network->ItemLost([&reported](bool success) { reported = success; });
    if (reported) {
        co_yield platform::WaitForSeconds{0.25f};
        FloorChange(_floorSystem ? _floorSystem->Pop() : nullptr);
        co_return;
    }
    DialogManager::DialogYesNo retry;
    retry.Title = MessageTextSystem::NetworkError();
    retry.Message = MessageTextSystem::RetryWriteServer();
    retry.OnYes = [this] { _stateMachine.Next(State::Retry); };
    // The run is abandoned without its end-of-run reports.
    retry.OnNo = [] {
        if (SequenceManager* sequencer = SequenceManager::Instance())
            sequencer->NextScene(SceneDef::Home, true, SequenceManager::Priority::Normal);
    };
    co_yield DialogManager::OpenYesNo(std::move(retry));
}

platform::Routine GameEngine::Retry() {
    _floorRetry = true;
    _stateMachine.Next(State::NextFloor);
    co_return;
}

void GameEngine::FloorChange(std::shared_ptr<FloorData> floor) {
    _activeFloorData = std::move(floor);
    _isCreateGoal = false;
    IsGoal = true;
    InputController::SetCurrentInputLock(true);
    if (PlayerObject* player = _playerObject.get()) {
        player->SetStayMotion(this);
        player->SetCloseGoal();
    }
    if (::MapCamera* camera = _camera.get()) camera->ClearUICanvas();
    InfomationUIBridge::ResetViewCount();
    if (_adventureSystem) _adventureSystem->SetDisable();
    if (_activeFloorData) {
        if (SoundManager* sound = Sound()) sound->PlaySoundEffect(sound->Database().GoalSe);
        _stateMachine.Next(State::FadeOut);
        return;
    }
    // Cleared: the finds join the carried-in stock, which the end-of-run
    // report adds to the player's items.
    NetworkSystem* network = NetworkSystem::Instance();
    if (PlayerObject* player = _playerObject.get(); player && network)
        for (const auto& item : player->ItemBag().GetAllItems()) {
            if (!item || item->Bring() || !item->JsonData()) continue;
            const ColorRGB& c = item->ViewColor();
            network->AddBringItem(*item->JsonData(), false, item->MultiId(), item->Strong(), c.GetR(), c.GetG(), c.GetB());
        }
    _stateMachine.Next(State::GameOver);
}

void GameEngine::TeardownFloor() {
    _turnSystem.Reset();
    // Anything still arriving for the old floor is dropped.
    _floorToken = std::make_shared<int>(0);
    DestroyOwnMapObject(true);
    _mapObject.Reset();
    if (PlayerObject* player = _playerObject.get()) player->ResetPosition();
    _characterManager.Clear();
    _basicObjectManager.Clear();
    IsGoal = false;
    _goalObject.Reset();
    _isCreateGoal = false;
}

platform::Routine GameEngine::DestroyRetiredFloor() {
    while (platform::GameObject* floor = _retiredFloor.get()) {
        const std::vector<platform::GameObject*>& children = floor->Children();
        if (children.empty()) {
            platform::Object::Destroy(floor);
            _retiredFloor.Reset();
            co_return;
        }
        // Destroys take effect at the end of the frame: the list stays as it is until then.
        const size_t batch = std::min(children.size(), RetiredObjectsPerFrame);
        const std::vector<platform::GameObject*> going(children.end() - static_cast<std::ptrdiff_t>(batch), children.end());
        for (platform::GameObject* child : going) platform::Object::Destroy(child);
        co_yield nullptr;
    }
}

platform::Routine GameEngine::FadeOut() {
    if (SoundManager* sound = Sound()) sound->LockSe();
    // Shared marks: the banner may run its actions after the engine went.
    auto covered = std::make_shared<bool>(false);
    auto fadeAllowed = std::make_shared<bool>(false);
    const auto onCovered = [covered] { *covered = true; };
    const auto onFadeIn = [fadeAllowed] { *fadeAllowed = true; };
    const bool banner = HasBanner();
    if (banner) {
        GameProductionBridge* production = GameProduction();
        production->SetFloorNo(DungeonName(), _activeFloorData ? _activeFloorData->FloorNo() : 0);
        production->FadeOut(onCovered, onFadeIn);
    } else {
        _fadeOut.Reset();
        _fadeOut.SetComplete(onCovered);
        _fadeOut.SetFadeIn(onFadeIn);
    }
    while (!*covered) {
        if (!banner) _fadeOut.Update();
        if (!*covered) co_yield nullptr;
    }
    TeardownFloor();
    co_yield DestroyRetiredFloor();

    bool ready = false;
    std::shared_ptr<FloorData> floor = _activeFloorData;
    // Named, not a temporary of the yield: temporaries with captures in a
    // yield expression are not safe with this compiler's coroutines.
    std::function<void()> arranged = [this, &ready] {
        ::MapObject* map = _mapObject.get();
        if (map) map->RoomIdCacheReset();
        if (::MapCamera* camera = _camera.get()) {
            camera->ResetSnowPosition();
            camera->Execute();
        }
        if (map) {
            _characterManager.ResetMapLayer(*map);
            _characterManager.Update(this);
        }
        _basicObjectManager.Update(this);
        if (PlayerObject* player = _playerObject.get(); map && player) map->Execute(*this, *player);
        if (PlayerObject* player = _playerObject.get()) player->DownAnim();
        ready = true;
    };
    std::function<void()> built = [this, floor, arranged] { SetupArrange(DungeonData(), floor, arranged); };
    co_yield InitializeMapCoroutine(DungeonData(), floor, built);
    if (_floorFailed) {
        // The run cannot go on: say so, then home without the end-of-run reports.
        co_yield FloorFailedDialog();
        if (SequenceManager* sequencer = SequenceManager::Instance())
            sequencer->NextScene(SceneDef::Home, true, SequenceManager::Priority::Normal);
        co_return;
    }
    while (!ready || !*fadeAllowed) {
        if (!banner) _fadeOut.Update();
        co_yield nullptr;
    }
    _stateMachine.Next(State::FadeIn);
}
