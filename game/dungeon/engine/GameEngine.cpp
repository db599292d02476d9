/*
 * Drives one dungeon run as a state machine: set-up, fade-in, the floor's script, play, and the
 * ending screens. Once set-up is over, each frame first runs CommonUpdate, which feeds the HUD,
 * the scenario layer and the characters, and then the current state. Set-up needs the map before
 * the player, who is placed on the map's start cell. Objects that come from a loader arrive
 * through shared slots, which the coroutines poll frame by frame. The input lock taken in set-up
 * is what AdventureStart waits on before play begins.
 */
#include "game/dungeon/engine/GameEngine.h"

#include <string>

#include "game/core/CustomResourceSystem.h"
#include "game/core/DialogManager.h"
#include "game/data/MessageTextSystem.h"
#include "game/data/SkillTypeJsonData.h"
#include "game/data/SystemFactor.h"
#include "game/data/TextFormat.h"
#include "game/data/UseJsonData.h"
#include "game/dungeon/engine/GameClearUIBridge.h"
#include "game/dungeon/engine/GameOverUIBridge.h"
#include "game/items/model/CustomItemPanel.h"
#include "game/online/NetworkSystem.h"
#include "game/core/SoundManager.h"
#include "game/data/LocalSaveSystem.h"
#include "game/dungeon/engine/BasicObject.h"
#include "game/dungeon/engine/BattleMainUIBridge.h"
#include "game/dungeon/engine/InputController.h"
#include "game/dungeon/engine/ItemManager.h"
#include "game/dungeon/engine/ItemObject.h"
#include "game/dungeon/engine/PlayerObject.h"
#include "game/dungeon/map/FloorData.h"
#include "game/dungeon/map/MapCamera.h"
#include "game/dungeon/map/FloorSystem.h"
#include "game/dungeon/map/MapData.h"
#include "game/dungeon/map/MapObject.h"
#include "game/dungeon/map/MapPlace.h"
#include "game/scenario/AdventureSystem.h"
#include "game/scenario/MessageWindow.h"
#include "platform/input/Input.h"
#include "platform/object/GameObject.h"
#include "platform/object/Log.h"

namespace {
SoundManager* Sound() { return SoundManager::Instance(); }
const platform::Color kNoEquipColor{0.2f, 0.2f, 0.2f, 1.0f};
}  // namespace

GameEngine::GameEngine() = default;

GameEngine::~GameEngine() {
    // Destroys only a floor the engine generated itself; one handed in through SetMapObject is
    // left alone.
    DestroyOwnMapObject();
    // The HUD may outlive the run; its skip control must not reach a gone engine.
    if (BattleMainUIBridge* hud = BattleMainUI())
        if (MessageWindow* window = hud->_window.get()) window->SetSkipEvent({});
}

// Null until the callback in CreateBattleMainUI stores a HUD, and still null in a run without a
// loader, so callers test the result.
BattleMainUIBridge* GameEngine::BattleMainUI() const { return _battleMainUI->Hud.get(); }

// A layer handed in before set-up is kept, because Initialize builds its own only when none is
// present.
void GameEngine::SetAdventureSystem(std::unique_ptr<::AdventureSystem> adventureSystem) {
    _adventureSystem = std::move(adventureSystem);
}

void GameEngine::Init(SettingData settingData) {
    EnemyUniqueId = 0;
    _stateMachine.RegisterCoroutineThis(*this);
    // GameMain is a plain update, called afresh while its state is current, since it only checks a
    // condition and has nothing to wait for.
    _stateMachine.RegisterUpdate(State::GameMain, [this] { GameMain(); });
    _settingData = std::move(settingData);
}

void GameEngine::Update() {
    // Skipped during set-up, while HUD, player and floor may be half built. The state is read
    // before the state machine runs, so the frame in which Initialize asks for FadeIn still goes
    // without it.
    if (_stateMachine.Current() != State::Initialize) CommonUpdate();
    _stateMachine.Update();
}

bool GameEngine::PlayerDeath() const {
    const PlayerObject* player = _playerObject.get();
    return player != nullptr && player->IsDeath();
}

void GameEngine::CommonUpdate() {
    PlayerObject* player = _playerObject.get();
    // The HUD first: its gauges move, the stone counters follow the bag.
    if (BattleMainUIBridge* hud = BattleMainUI()) {
        hud->Execute();
        if (player) {
            const ::ItemBag& bag = player->ItemBag();
            hud->SetRedStone(bag.RedStone());
            hud->SetGreenStone(bag.GreenStone());
            hud->SetBlueStone(bag.BlueStone());
            hud->SetVezudovStone(bag.VezudovStone());
        }
    }
    // The scenario layer's input of this frame.
    _adventureParam.MouseDown = platform::Input::GetMouseButtonUp(0);
    // A tapped skip and a retire both cut the script short. The tap lasts for one Execute, while
    // _retire is not cleared here and keeps skipping.
    _adventureParam.SkipAdventure = _skipMsg || _retire;
    // Without a player the colours of the last frame stay in the parameter; an empty weapon or
    // armour slot is passed on as dark grey.
    if (player) {
        const CharacterParam& p = *player->Param;
        _adventureParam.Color = p.Status().ConvertColor();
        _adventureParam.Weapon = p.WeaponParam ? p.WeaponParam->Status.ConvertColor() : kNoEquipColor;
        _adventureParam.Armor = p.ArmorParam ? p.ArmorParam->Status.ConvertColor() : kNoEquipColor;
    }
    if (_adventureSystem) _adventureSystem->Execute(_adventureParam);
    // Cleared after the layer has read it; clearing it any earlier would lose the tap.
    _skipMsg = false;
    // Every step that reads the floor waits while no floor exists.
    if (::MapObject* map = _mapObject.get()) {
        _characterManager.ResetMapLayer(*map);
        _characterManager.Update(this);
    }
    // Unlike the character steps above, this runs without a floor too.
    _basicObjectManager.Update(this);
}

::MapObject* GameEngine::MapObject() const { return _mapObject.get(); }

// Takes a floor without owning it and destroys an owned one that it replaces. Passing the floor
// already held keeps it alive but still drops the ownership flag.
void GameEngine::SetMapObject(::MapObject* mapObject) {
    if (_mapObject.get() != mapObject) DestroyOwnMapObject();
    _mapObject = mapObject;
    _ownsMapObject = false;
}

void GameEngine::DestroyOwnMapObject() {
    ::MapObject* map = _ownsMapObject ? _mapObject.get() : nullptr;
    // The flag falls first, so a repeated call finds nothing to destroy. The reference is then
    // emptied before Dispose, so that code running during the teardown gets no floor from
    // MapObject().
    _ownsMapObject = false;
    if (map == nullptr) return;
    _mapObject.Reset();
    map->Dispose();
    platform::Object::Destroy(map->gameObject());
}

void GameEngine::SetGoalObject(BasicObject* goalObject) { _goalObject = goalObject; }

// Lists the goal first and then the items; characters are not included. Without a floor the goal
// alone can be found. The pointers are borrowed and hold only as long as the objects stay on the
// floor.
std::vector<BasicObject*> GameEngine::FindObjectByRoomId(int roomId) const {
    std::vector<BasicObject*> found;
    if (BasicObject* goal = _goalObject.get(); goal != nullptr && goal->RoomId == roomId) found.push_back(goal);
    ::MapObject* map = _mapObject.get();
    if (map != nullptr && map->MapPlace() != nullptr)
        for (ItemObject* item : map->MapPlace()->ItemManager().Items())
            if (item->RoomId == roomId) found.push_back(item);
    return found;
}

std::vector<BasicObject*> GameEngine::GetAllObjects() const {
    std::vector<BasicObject*> found;
    if (BasicObject* goal = _goalObject.get()) found.push_back(goal);
    ::MapObject* map = _mapObject.get();
    if (map != nullptr && map->MapPlace() != nullptr)
        for (ItemObject* item : map->MapPlace()->ItemManager().Items()) found.push_back(item);
    return found;
}

// The player is tested first and so wins if another object shares the cell. The cast turns
// anything the manager finds that is not a character into null.
CharacterObject* GameEngine::Find(int x, int y) {
    if (PlayerObject* player = _playerObject.get(); player && player->X == x && player->Y == y) return player;
    return dynamic_cast<CharacterObject*>(_characterManager.Find(x, y));
}

ItemObject* GameEngine::FindItem(int x, int y) const {
    ::MapObject* map = _mapObject.get();
    if (map == nullptr || map->MapPlace() == nullptr) return nullptr;
    return map->MapPlace()->ItemManager().Find(x, y);
}

void GameEngine::RemoveItem(ItemObject* itemObject) {
    ::MapObject* map = _mapObject.get();
    if (itemObject == nullptr) return;
    // Data and cell are copied before the removal, while the item object can still be read. The
    // cache has one entry, so each removal replaces the one before it.
    _cacheRemoveItem = {itemObject->GetItemData(), itemObject->X, itemObject->Y, true};
    if (map != nullptr && map->MapPlace() != nullptr) map->MapPlace()->ItemManager().Remove(itemObject);
}

// Puts the last removed item back on its cell. If nothing was removed yet, the item is null and
// the overload returns at once.
void GameEngine::RecreateItem() { RecreateItem(_cacheRemoveItem.Item); }

// Only the cell comes from the cache, so the caller may place different data where the removed
// item lay.
void GameEngine::RecreateItem(const std::shared_ptr<ItemData>& itemData) {
    ::MapObject* map = _mapObject.get();
    if (!itemData || !_cacheRemoveItem.Valid || map == nullptr || map->MapPlace() == nullptr) return;
    // The cache is not tied to a floor, so its cell is checked against the present map before a
    // chip is looked up.
    if (!map->MapData().IsInside(_cacheRemoveItem.X, _cacheRemoveItem.Y)) return;
    map->MapPlace()->ItemManager().RecreateItem(itemData, map->MapData().GetMapChip(_cacheRemoveItem.X, _cacheRemoveItem.Y));
}

// Accepted only during play or the floor's script; in the other states the call has no effect, not
// even a sound.
void GameEngine::Retire() {
    const State s = _stateMachine.Current();
    if (s != State::GameMain && s != State::AdventureStart) return;
    if (SoundManager* sound = Sound()) sound->PlayOkSe();
    // DeathGameOver reads this flag and then offers neither a revival nor the memory item's
    // rescue. During a script it also makes CommonUpdate ask the layer to skip.
    _retire = true;
    if (PlayerObject* player = _playerObject.get()) player->SetGameover(this);
}

// Tries up to MapAttemptMax layouts for one floor, which must not be null. onComplete runs only on
// success, after the floor has become the current one; on failure the coroutine simply ends, so
// the caller has to notice that the callback never came.
platform::Routine GameEngine::InitializeMapCoroutine(std::shared_ptr<DungeonJsonData> dungeon,
                                                 std::shared_ptr<FloorData> floor, std::function<void()> onComplete) {
    if (SoundManager* sound = Sound()) sound->ResetStopAdventure();
    const DungeonJsonData::MapPattern pattern = dungeon ? dungeon->Pattern : DungeonJsonData::MapPattern::Ptn1;
    for (int attempt = 0; attempt < MapAttemptMax; ++attempt) {
        // The floor's template; a loader that answers later holds the attempt.
        struct Slot {
            // A null Map can also be an answer, so the separate flag tells a failed load from one
            // still under way.
            platform::Ref<::MapObject> Map;
            bool Answered = false;
        };
        auto slot = std::make_shared<Slot>();
        if (CustomResourceSystem::Instance() != nullptr) {
            // The callback holds the slot weakly. If this coroutine is destroyed while it waits,
            // the slot goes with it, and a floor that arrives late is destroyed instead of staying
            // in the scene.
            std::weak_ptr<Slot> weak = slot;
            ::MapObject::Instantiate(pattern, [weak](::MapObject* m) {
                auto alive = weak.lock();
                if (!alive) {
                    if (m != nullptr) platform::Object::Destroy(m->gameObject());
                    return;
                }
                alive->Map = m;
                alive->Answered = true;
            });
            while (!slot->Answered) co_yield nullptr;
        } else {
            // A bare engine (no loader): the floor object without its template.
            slot->Map = platform::GameObject::Create("Dungeon")->AddComponent<::MapObject>();
        }
        ::MapObject* map = slot->Map.get();
        // A loader that answered with nothing is not asked again; the loop ends and the error
        // below is logged.
        if (map == nullptr) break;
        if (map->Initialize(pattern, dungeon.get(), *floor, ::MapObject::DebugOption{})) {
            SetMapObject(map);
            // Must follow SetMapObject, which always resets the flag. In the opposite order the
            // generated floor would count as borrowed and would not be destroyed with the engine.
            _ownsMapObject = true;
            if (onComplete) onComplete();
            co_return;
        }
        // Nothing of a failed attempt stays in the scene; no floor until the
        // next attempt, one frame later, draws a new layout.
        map->Dispose();
        platform::Object::Destroy(map->gameObject());
        co_yield nullptr;
    }
    platform::Log::Error("GameEngine: floor " + std::to_string(floor->FloorNo()) + " did not generate in " +
                         std::to_string(MapAttemptMax) + " attempts");
}

platform::Routine GameEngine::CreateBattleMainUI() {
    // Without a loader (bare engine tests) the run has no HUD and no scenario layer.
    if (CustomResourceSystem::Instance() == nullptr) co_return;
    const std::shared_ptr<HudSlot> slot = _battleMainUI;
    // The engine keeps the slot and the callback only watches it, so a HUD that arrives after the
    // slot is gone is destroyed.
    std::weak_ptr<HudSlot> weak = slot;
    BattleMainUIBridge::Instantiate([weak](BattleMainUIBridge* hud) {
        auto alive = weak.lock();
        if (!alive) {
            if (hud != nullptr) platform::Object::Destroy(hud->gameObject());
            return;
        }
        alive->Hud = hud;
        alive->Answered = true;
    });
    while (!slot->Answered) co_yield nullptr;
    BattleMainUIBridge* hud = slot->Hud.get();
    MessageWindow* window = hud != nullptr ? hud->_window.get() : nullptr;
    // Without a HUD or its message window there is nothing to prepare, and set-up carries on.
    if (window == nullptr) co_return;
    co_yield window->Initialize();
}

// Initialize reads _playerObject straight after this call, for the button binding and the start
// position, so it counts on the callback having run by then.
void GameEngine::CreatePlayer() {
    PlayerObject::Instantiate(DungeonData().get(), [this](PlayerObject* player) {
        _playerObject = player;
        _characterManager.SetPlayer(player);
    });
}

void GameEngine::SetupArrange() {
    PlayerObject* player = _playerObject.get();
    ::MapPlace* place = _mapObject ? _mapObject->MapPlace() : nullptr;
    // Needs both player and floor, hence its place after their creation. Without a start chip the
    // player stays where it is.
    if (player && place && place->StartChip) player->SetPosition(place->StartChip->X, place->StartChip->Y);
    MainState = GameState::Start;
}

namespace {

// The HUD's attack, skill and bag buttons act on the player.
void BindBattleMainUI(BattleMainUIBridge* hud, PlayerObject* playerObject) {
    if (hud == nullptr) return;
    // The closures hold a Ref and test it at each click, because the HUD and its buttons may
    // outlive the player.
    platform::Ref<PlayerObject> player(playerObject);
    hud->SetupButton([player] {
        if (player) player->ClickAttack();
    }, {});
    // The other buttons are ignored while the dungeon input is locked, like the attack.
    const auto bind = [](platform::Button* button, std::function<void()> action) {
        if (button != nullptr)
            button->onClick.AddListener([action = std::move(action)] {
                if (!InputController::CurrentInputLock()) action();
            });
    };
    if (BattleSkillButton* skill = hud->GetSkill1Button())
        bind(skill->Button.get(), [player] { if (player) player->UseCurrentSkill1(); });
    if (BattleSkillButton* skill = hud->GetSkill2Button())
        bind(skill->Button.get(), [player] { if (player) player->UseCurrentSkill2(); });
    bind(hud->GetItemBagButton(), [player] { if (player) player->SetViewItemBag(true); });
}

}  // namespace

platform::Routine GameEngine::Initialize() {
    // Sound effects stay locked through set-up and the opening card; FadeIn unlocks them.
    if (SoundManager* sound = Sound()) sound->LockSe();
    _floorSystem = std::make_unique<::FloorSystem>();
    co_yield CreateBattleMainUI();
    if (DungeonData()) {
        _floorSystem->LoadData(DungeonData());
        DungeonId = DungeonData()->Id;
        _mapPattern = DungeonData()->Pattern;
        // Takes the first floor to play. It may come back empty, which the check below treats like
        // a missing dungeon.
        _activeFloorData = _floorSystem->Pop();
    }
    // A run without a dungeon or a floor cannot be played.
    if (!_activeFloorData) {
        platform::Log::Error("GameEngine: the run has no dungeon floor to play");
        IsInitializeFailed = true;
        co_return;
    }
    // Turns the callback into a result. The reference stays valid because this coroutine's frame
    // lives on while it waits for the nested one.
    bool mapReady = false;
    co_yield InitializeMapCoroutine(DungeonData(), _activeFloorData, [&mapReady] { mapReady = true; });
    if (!mapReady) {
        // The flag tells the run scene of the failure; IsInitialized stays unset and no next state
        // is requested.
        IsInitializeFailed = true;
        co_return;
    }
    CreatePlayer();
    BindBattleMainUI(BattleMainUI(), _playerObject.get());
    // The scenario layer asks for its overlay through the loader, so it needs one.
    // The map camera does not exist yet: the layer then leaves the map UI alone.
    if (!_adventureSystem && CustomResourceSystem::Instance() != nullptr) {
        BattleMainUIBridge* hud = BattleMainUI();
        MessageWindow* window = hud != nullptr ? hud->_window.get() : nullptr;
        _adventureSystem = std::make_unique<::AdventureSystem>(nullptr, window);
        _adventureSystem->Initialize();
        if (window != nullptr) window->SetSkipEvent([this] { SkipMessage(); });
    }
    // Keeps the player still during the opening card and the fade. AdventureStart lifts the lock
    // itself when there is no script, and otherwise waits for its release.
    InputController::SetCurrentInputLock(true);
    SetupArrange();
    // Set before the opening card plays, so whoever waits for it can go on while this coroutine is
    // still running.
    IsInitialized = true;
    if (SoundManager* sound = Sound()) sound->PlayBattle(_mapPattern);
    bool fadeAllowed = false;
    _fadeStart.Reset();
    _fadeStart.SetComplete([&fadeAllowed] { fadeAllowed = true; });
    co_yield nullptr;
    // The opening card plays on frame time while the run scene still waits.
    while (!fadeAllowed) {
        _fadeStart.Update();
        if (!fadeAllowed) co_yield nullptr;
    }
    _stateMachine.Next(State::FadeIn);
}

platform::Routine GameEngine::FadeIn() {
    bool done = false;
    // The colour is taken before the fade and stored in _preFloorColor when it completes; white
    // stands in when there is no floor.
    const platform::Color floorColor =
        _activeFloorData ? _activeFloorData->ViewColor().ConvertColor() : platform::Color{1.0f, 1.0f, 1.0f, 1.0f};
    _fadeIn.Reset();
    _fadeIn.SetComplete([&] {
        _preFloorColor = floorColor;
        done = true;
    });
    while (!done) {
        // The flag is tested again right after the update, so the frame that completes the fade
        // also moves on to the next state.
        _fadeIn.Update();
        if (!done) co_yield nullptr;
    }
    if (SoundManager* sound = Sound()) sound->UnlockSe();
    IsGoal = false;
    _stateMachine.Next(State::AdventureStart);
}

platform::Routine GameEngine::AdventureStart() {
    const LocalSaveSystem* save = LocalSaveSystem::Instance();
    const bool allSkip = save && const_cast<LocalSaveSystem*>(save)->Data().AdventureData.AllSkip;
    const std::optional<std::string> script = _activeFloorData ? _activeFloorData->FloorScript() : std::nullopt;
    // With scripts switched off, or none on this floor, the lock from Initialize is released here,
    // and the wait below ends without a pause.
    if (allSkip || !script || script->empty()) {
        InputController::SetCurrentInputLock(false);
    } else {
        // The battle music is silent while the script plays and returns through ResumeBattle
        // below.
        if (SoundManager* sound = Sound()) sound->MuteBattle();
        // A run without a scenario layer has nobody to play the script: it waits locked.
        while (!_adventureSystem) co_yield nullptr;
        // The layer waits for its overlay, loads the text and starts it; a
        // missing or empty script plays as no script and releases the input.
        co_yield _adventureSystem->StartFloorScript(*script, _adventureParam.GraphicSetting);
    }
    // The script's end (or its absence) releases the input.
    while (InputController::CurrentInputLock()) co_yield nullptr;
    if (SoundManager* sound = Sound()) {
        sound->StopAdventure();
        sound->ResumeBattle();
    }
    _stateMachine.Next(State::GameMain);
}

platform::Routine GameEngine::AdventureEnd() { co_return; }

void GameEngine::GameMain() {
    // A death is looked at only when no character action is pending, so the blow that caused it
    // and whatever else is queued can finish first.
    if (!_characterManager.IsActionEmpty()) return;
    PlayerObject* player = _playerObject.get();
    if (player && player->IsDeath() && player->IsDead()) {
        _stateMachine.Next(State::DeathGameOver);
        return;
    }
}

platform::Routine GameEngine::GameOver() {
    // Shows the clear screen and waits for its end. IsDeath is not touched, which sets this ending
    // apart from the one in DeathGameOver.
    if (SoundManager* sound = Sound()) sound->StopBattle();
    struct Slot {
        platform::Ref<GameClearUIBridge> Screen;
        bool Answered = false;
    };
    // The callback shares ownership of the slot, so a late answer still has a valid place to write
    // to.
    auto slot = std::make_shared<Slot>();
    GameClearUIBridge::Instantiate([slot](GameClearUIBridge* screen) {
        slot->Screen = screen;
        slot->Answered = true;
    });
    while (!slot->Answered) co_yield nullptr;
    // A screen that could not be built has nothing to wait for.
    while (slot->Screen && !slot->Screen->IsEnd()) co_yield nullptr;
    MainState = GameState::GameOver;
}

// Offers the ways out of a death in a fixed order: the revival item, then a paid continue, then
// the memory item, which saves the finds but not the run. A retire passes over all three and
// counts as a lost run.
platform::Routine GameEngine::DeathGameOver() {
    PlayerObject* player = _playerObject.get();
    if (_adventureSystem) _adventureSystem->SetDisable();
    if (player) player->ItemBag().CloseBag();
    // Held as Refs because the dialogs below span many frames, in which the panels could go away.
    platform::Ref<CustomItemPanel> memory(player ? player->ItemBag().HasMemoryPrisn() : nullptr);
    platform::Ref<CustomItemPanel> revive(player ? player->ItemBag().HasDavevaDrop() : nullptr);
    NetworkSystem* network = NetworkSystem::Instance();
    // Without a network system all three numbers are zero, and the price test below then rules out
    // the paid continue.
    const int free = network ? network->PlayerData.StoneVezudovFree : 0;
    const int stones = network ? free + network->PlayerData.StoneVezudov : 0;
    const int price = network ? network->ContinueStone() : 0;

    bool chosen = false;
    bool revived = false;
    bool byItem = false;
    if (revive && !_retire) {
        DialogManager::DialogYesNo dialog;
        dialog.Title = MessageTextSystem::DavevaTitle();
        dialog.Message = MessageTextSystem::DavevaMsg();
        dialog.OnYes = [&chosen] { chosen = true; };
        dialog.OnNo = [] {};
        co_yield DialogManager::OpenYesNo(std::move(dialog));
        // byItem records which way was taken, since the item and the payment recover with
        // different colours and only the item is used up. Declining the item does not lead on to
        // the paid offer.
        revived = byItem = chosen;
    } else if (_phenixRemain > 0 && price > 0 && stones >= price && !_retire) {
        DialogManager::DialogYesNo dialog;
        dialog.Title = MessageTextSystem::ContinueTitle();
        dialog.Message = TextFormat::Format(MessageTextSystem::ContinueMsg(), {std::to_string(price), std::to_string(stones)});
        dialog.OnYes = [&chosen] { chosen = true; };
        dialog.OnNo = [] {};
        co_yield DialogManager::OpenYesNo(std::move(dialog));
        if (chosen) {
            // Free stones are spent first.
            const int payFree = free < price ? free : price;
            bool paid = false;
            // With 3 free stones, 10 bought ones and a price of 5, the call pays 3 free and 2
            // bought. If no PayContinue is set, paid stays false and the player is not revived.
            if (PayContinue) co_yield PayContinue(payFree, price - payFree, [&paid](bool success) { paid = success; });
            --_phenixRemain;
            // A refused payment brings nobody back.
            revived = paid;
        }
    }
    if (revived && player) {
        if (byItem) {
            // Each step gives null when the item has no data or is of another kind; the revival
            // then still takes place, with a zero colour.
            const auto* use = revive && revive->ItemData
                                  ? dynamic_cast<const UseJsonData*>(revive->ItemData->JsonData().get())
                                  : nullptr;
            const auto* drop = use ? dynamic_cast<const DavevaDropJsonData*>(use->Ref_SkillJsonData.get()) : nullptr;
            player->PhoenixRecover(drop ? drop->UpColor : ColorRGB{0.0f, 0.0f, 0.0f});
            // The item is used up last, after its colour has been read from it.
            player->ItemBag().RemoveUse(revive.get());
        } else {
            player->PhoenixRecover(ColorRGB(static_cast<float>(SystemFactor::ContinueUpColorR),
                                            static_cast<float>(SystemFactor::ContinueUpColorG),
                                            static_cast<float>(SystemFactor::ContinueUpColorB)));
        }
        _turnSystem.PhoenixUseTurn();
        // Leaving before StopBattle and the game over screen lets the run go on with its music.
        _stateMachine.Next(State::GameMain);
        co_return;
    }
    // Taking this branch skips the deletion below, so the found items keep their stock entries.
    // The memory item is spent when the dialog is confirmed.
    if (memory && !_retire) {
        DialogManager::DialogOk dialog;
        dialog.Title = MessageTextSystem::MemoryTitle();
        dialog.Message = MessageTextSystem::MemoryMsg();
        dialog.OnClick = [player, memory] {
            if (player && memory) player->ItemBag().RemoveUse(memory.get());
        };
        co_yield DialogManager::OpenOk(std::move(dialog));
    } else if (player && network) {
        // A lost run flags the bag's found items; they never entered the
        // carried-in stock, so the carried-in items stay.
        for (const auto& item : player->ItemBag().GetAllItems())
            if (item && !item->Bring() && item->JsonData())
                network->ItemStock().DeleteRequest(item->JsonData()->Id, item->MultiId());
    }
    if (SoundManager* sound = Sound()) sound->StopBattle();
    struct Slot {
        platform::Ref<GameOverUIBridge> Screen;
        bool Answered = false;
    };
    auto slot = std::make_shared<Slot>();
    GameOverUIBridge::Instantiate([slot](GameOverUIBridge* screen) {
        slot->Screen = screen;
        slot->Answered = true;
    });
    while (!slot->Answered) co_yield nullptr;
    while (slot->Screen && !slot->Screen->IsEnd()) co_yield nullptr;
    // Both results are set only after the screen has closed, or at once if it could not be built.
    MainState = GameState::GameOver;
    IsDeath = true;
}
