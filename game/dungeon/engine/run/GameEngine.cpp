/*
 * Drives one dungeon run as a state machine: initialization builds the HUD, floor, player and
 * camera, then the run passes through a fade-in and an optional floor script into the main state,
 * which leaves for the next floor or the death sequence. Outside initialization, the common update
 * runs before the state's own step, so characters and the scenario layer are still updated during
 * fades and dialogs. Objects built by the loader arrive in shared slots that record an answer even
 * when it is null, so a waiting coroutine can tell a failure from a delay. The input lock links
 * the states: the main state is entered only once it is released.
 */
#include "game/dungeon/engine/run/GameEngine.h"

#include <string>

#include "game/core/CustomResourceSystem.h"
#include "game/core/DialogManager.h"
#include "game/data/MasterData.h"
#include "game/data/MessageTextSystem.h"
#include "game/data/SkillTypeJsonData.h"
#include "game/data/SystemFactor.h"
#include "game/data/TextFormat.h"
#include "game/data/UseJsonData.h"
#include "game/dungeon/engine/hud/GameClearUIBridge.h"
#include "game/dungeon/engine/hud/GameOverUIBridge.h"
#include "game/items/model/CustomItemPanel.h"
#include "game/online/NetworkSystem.h"
#include "game/core/SoundManager.h"
#include "game/data/LocalSaveSystem.h"
#include "game/dungeon/engine/objects/BasicObject.h"
#include "game/dungeon/engine/hud/BattleMainUIBridge.h"
#include "game/dungeon/engine/hud/BattleMenuUIBridge.h"
#include "game/dungeon/engine/run/GameProductionBridge.h"
#include "game/dungeon/engine/run/GraphicSetting.h"
#include "game/dungeon/engine/hud/Indicator.h"
#include "game/screens/ShareSystem.h"
#include "game/dungeon/engine/input/InputController.h"
#include "game/dungeon/engine/objects/ItemManager.h"
#include "game/dungeon/engine/objects/ItemObject.h"
#include "game/dungeon/engine/characters/PlayerObject.h"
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
    DestroyOwnMapObject();
    // The HUD may outlive the run; its skip control must not reach a gone engine.
    if (BattleMainUIBridge* hud = BattleMainUI())
        if (MessageWindow* window = hud->_window.get()) window->SetSkipEvent({});
    if (BattleMenuUIBridge* menu = MenuUI())
        if (menu->Retire) menu->Retire->onClick.RemoveAllListeners();
}

// Null before the loader answers and also after a failed load, so callers test the result of these
// three getters.
BattleMainUIBridge* GameEngine::BattleMainUI() const { return _battleMainUI->Object.get(); }
BattleMenuUIBridge* GameEngine::MenuUI() const { return _menuUI->Object.get(); }
GameProductionBridge* GameEngine::GameProduction() const { return _gameProduction->Object.get(); }

::GraphicSetting* GameEngine::GraphicSetting() const {
    GameProductionBridge* production = GameProduction();
    return production != nullptr ? production->GetGraphicSetting() : nullptr;
}

::Indicator* GameEngine::Indicator() const {
    BattleMainUIBridge* hud = BattleMainUI();
    return hud != nullptr ? hud->IndicatorUI() : nullptr;
}

int GameEngine::FloorNo() const {
    // The indicator's number wins while a HUD exists; the engine's own count serves only runs
    // without one.
    if (const ::Indicator* indicator = Indicator()) return indicator->GetFloorNo();
    return _floorNo;
}

// Decides who plays the title card: the production's banner, or the engine's own fade objects when
// there is none.
bool GameEngine::HasBanner() const {
    GameProductionBridge* production = GameProduction();
    return production != nullptr && production->Banner() != nullptr;
}

std::string GameEngine::DungeonName() const {
    if (!DungeonData()) return {};
    return DungeonData()->NameClass.GetText(MessageTextSystem::Language());
}

template <class T>
std::function<void(T*)> GameEngine::Receive(const std::shared_ptr<Arrival<T>>& slot) {
    // The callback holds the slot weakly. When the slot is gone by the time the loader answers,
    // the new object has no owner and is destroyed instead of staying in the scene.
    std::weak_ptr<Arrival<T>> weak = slot;
    return [weak](T* made) {
        auto alive = weak.lock();
        if (!alive) {
            if (made != nullptr) platform::Object::Destroy(made->gameObject());
            return;
        }
        alive->Object = made;
        // Set for a null answer too; otherwise a failed load would keep the waiting loops running
        // forever.
        alive->Answered = true;
    };
}

void GameEngine::SetAdventureSystem(std::unique_ptr<::AdventureSystem> adventureSystem) {
    // A layer set before initialization is kept, because Initialize builds its own only when none
    // is present.
    _adventureSystem = std::move(adventureSystem);
}

void GameEngine::Init(SettingData settingData) {
    EnemyUniqueId = 0;
    _stateMachine.RegisterCoroutineThis(*this);
    // The main state is a plain step polled on every frame, since it has to look at the board
    // again and again until something ends it.
    _stateMachine.RegisterUpdate(State::GameMain, [this] { GameMain(); });
    RegisterFloorStates();
    _settingData = std::move(settingData);
}

void GameEngine::Update() {
    // The state is read before the machine moves, so the frame in which initialization finishes
    // still skips the common work and never touches half-built objects.
    if (_stateMachine.Current() != State::Initialize) CommonUpdate();
    _stateMachine.Update();
}

bool GameEngine::PlayerDeath() const {
    const PlayerObject* player = _playerObject.get();
    return player != nullptr && player->IsDeath();
}

void GameEngine::CommonUpdate() {
    PlayerObject* player = _playerObject.get();
    // The HUD first: its gauges move.
    BattleMainUIBridge* hud = BattleMainUI();
    if (hud) hud->Execute();
    // The look settings reach the floor and the camera.
    ::GraphicSetting* look = GraphicSetting();
    if (GameProductionBridge* production = GameProduction()) production->Execute();
    if (look) {
        if (::MapObject* map = _mapObject.get()) map->SetGraphicSetting(*look);
        if (::MapCamera* camera = _camera.get()) camera->SetGraphicSetting(*look);
    }
    // The stone counters follow the bag.
    if (hud && player) {
        // Read from the bag on every frame, so no code that changes the stones has to notify the
        // HUD.
        const ::ItemBag& bag = player->ItemBag();
        hud->SetRedStone(bag.RedStone());
        hud->SetGreenStone(bag.GreenStone());
        hud->SetBlueStone(bag.BlueStone());
        hud->SetVezudovStone(bag.VezudovStone());
    }
    // The scenario layer's input of this frame.
    _adventureParam.MouseDown = platform::Input::GetMouseButtonUp(0);
    // A skip request is a pulse for one frame, cleared after the layer has run, while a retirement
    // keeps skipping for as long as its flag is set.
    _adventureParam.SkipAdventure = _skipMsg || _retire;
    if (player) {
        // Without a player this block is passed over and the colours of an earlier frame stay in
        // the parameters.
        const CharacterParam& p = *player->Param;
        _adventureParam.Color = p.Status().ConvertColor();
        _adventureParam.Weapon = p.WeaponParam ? p.WeaponParam->Status.ConvertColor() : kNoEquipColor;
        _adventureParam.Armor = p.ArmorParam ? p.ArmorParam->Status.ConvertColor() : kNoEquipColor;
    }
    _adventureParam.GraphicSetting = look;
    if (_adventureSystem) _adventureSystem->Execute(_adventureParam);
    _skipMsg = false;
    // Every step that reads the floor waits while no floor exists.
    if (::MapObject* map = _mapObject.get()) {
        _characterManager.ResetMapLayer(*map);
        _characterManager.Update(this);
    }
    _basicObjectManager.Update(this);
    // The floor is looked up again because the updates above receive the engine and may have
    // replaced or removed it. The map and then the camera come last, so they work from this
    // frame's positions.
    if (::MapObject* map = _mapObject.get()) {
        if (player) map->Execute(*this, *player);
    }
    if (::MapCamera* camera = _camera.get()) camera->Execute();
}

::MapObject* GameEngine::MapObject() const { return _mapObject.get(); }

void GameEngine::SetMapObject(::MapObject* mapObject) {
    // Handing in the current map again does not destroy it, but the engine gives up ownership in
    // either case: a map set here is left for the caller to destroy.
    if (_mapObject.get() != mapObject) DestroyOwnMapObject();
    _mapObject = mapObject;
    _ownsMapObject = false;
}

// Gives up the floor only if the engine owns it; a map set from outside stays referenced and
// untouched. With `hidden` the floor is only switched off and waits in _retiredFloor until the
// next call, the destructor's included, destroys it.
void GameEngine::DestroyOwnMapObject(bool hidden) {
    // A floor hidden before goes at once: only one waits at a time.
    if (platform::GameObject* retired = _retiredFloor.get()) platform::Object::Destroy(retired);
    _retiredFloor.Reset();
    ::MapObject* map = _ownsMapObject ? _mapObject.get() : nullptr;
    _ownsMapObject = false;
    if (map == nullptr) return;
    // Cleared before Dispose, so code reached from there already sees a run without a floor.
    _mapObject.Reset();
    map->Dispose();
    if (hidden) {
        map->gameObject()->SetActive(false);
        _retiredFloor = map->gameObject();
    } else {
        platform::Object::Destroy(map->gameObject());
    }
    // Destroy takes effect at the end of the frame; the map may still be read until then.
    _leftFloorData = std::move(_mapFloorData);
}

void GameEngine::SetGoalObject(BasicObject* goalObject) { _goalObject = goalObject; }

// Collects the goal first and then the items of the room; characters are not part of the result.
// The pointers are not owned and hold only until the floor or its items change.
std::vector<BasicObject*> GameEngine::FindObjectByRoomId(int roomId) const {
    std::vector<BasicObject*> found;
    if (BasicObject* goal = _goalObject.get(); goal != nullptr && goal->RoomId == roomId) found.push_back(goal);
    ::MapObject* map = _mapObject.get();
    if (map != nullptr && map->MapPlace() != nullptr)
        for (ItemObject* item : map->MapPlace()->ItemManager().Items())
            if (item->RoomId == roomId) found.push_back(item);
    return found;
}

// Like the room search without the room test: goal and items, no characters.
std::vector<BasicObject*> GameEngine::GetAllObjects() const {
    std::vector<BasicObject*> found;
    if (BasicObject* goal = _goalObject.get()) found.push_back(goal);
    ::MapObject* map = _mapObject.get();
    if (map != nullptr && map->MapPlace() != nullptr)
        for (ItemObject* item : map->MapPlace()->ItemManager().Items()) found.push_back(item);
    return found;
}

CharacterObject* GameEngine::Find(int x, int y) {
    if (PlayerObject* player = _playerObject.get(); player && player->X == x && player->Y == y) return player;
    // The cast turns both an empty cell and an object that is no character into null. The player
    // is tested first and so wins a shared cell.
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
    // Copied before the removal, because the object may be gone afterwards. There is one entry
    // only, so each removal replaces the one before it.
    _cacheRemoveItem = {itemObject->GetItemData(), itemObject->X, itemObject->Y, true};
    if (map != nullptr && map->MapPlace() != nullptr) map->MapPlace()->ItemManager().Remove(itemObject);
}

// Puts the last removed item back on its cell; the other overload places a different item on that
// same remembered cell.
void GameEngine::RecreateItem() { RecreateItem(_cacheRemoveItem.Item); }

void GameEngine::RecreateItem(const std::shared_ptr<ItemData>& itemData) {
    ::MapObject* map = _mapObject.get();
    if (!itemData || !_cacheRemoveItem.Valid || map == nullptr || map->MapPlace() == nullptr) return;
    // The floor may have changed since the removal. A cell such as x = 40 from a wide floor would
    // lie outside a map 30 cells wide, and GetMapChip must not be asked for it.
    if (!map->MapData().IsInside(_cacheRemoveItem.X, _cacheRemoveItem.Y)) return;
    map->MapPlace()->ItemManager().RecreateItem(itemData, map->MapData().GetMapChip(_cacheRemoveItem.X, _cacheRemoveItem.Y));
}

void GameEngine::Retire() {
    const State s = _stateMachine.Current();
    // Retiring is accepted only in these two states; during a fade, a floor change or the death
    // sequence the click is ignored without a sound.
    if (s != State::GameMain && s != State::AdventureStart) return;
    if (SoundManager* sound = Sound()) sound->PlayOkSe();
    if (BattleMenuUIBridge* menu = MenuUI()) menu->SetActive(false);
    // The flag works in two places. It makes the scenario layer skip a running script, so the run
    // can reach the main state, and it makes the death sequence offer no revival and ignore the
    // item that would save the found items.
    _retire = true;
    if (PlayerObject* player = _playerObject.get()) player->SetGameover(this);
}

platform::Routine GameEngine::CreateBattleMainUI() {
    // Without a loader (bare engine tests) the run has no HUD and no scenario layer.
    if (CustomResourceSystem::Instance() == nullptr) co_return;
    const std::shared_ptr<Arrival<BattleMainUIBridge>> slot = _battleMainUI;
    BattleMainUIBridge::Instantiate(Receive(slot));
    while (!slot->Answered) co_yield nullptr;
    BattleMainUIBridge* hud = slot->Object.get();
    // Set at once because FloorNo prefers the indicator's number to the engine's own.
    if (::Indicator* indicator = Indicator()) indicator->SetFloorNo(1);
    MessageWindow* window = hud != nullptr ? hud->_window.get() : nullptr;
    if (window == nullptr) co_return;
    // The HUD counts as ready only after its message window is, so Initialize can hand the window
    // to the scenario layer right away.
    co_yield window->Initialize();
}

void GameEngine::CreateMenuUI() { BattleMenuUIBridge::Instantiate(Receive(_menuUI)); }

void GameEngine::CreateGameProduction() { GameProductionBridge::Instantiate(Receive(_gameProduction)); }

// Needs the answers for both the menu and the HUD, and is to be called once per run: a second call
// would add every listener again. The listeners hold a checked reference to the menu, since a HUD
// button can be clicked after the menu is gone.
void GameEngine::BindMenu() {
    BattleMenuUIBridge* menu = MenuUI();
    BattleMainUIBridge* hud = BattleMainUI();
    platform::Ref<BattleMenuUIBridge> menuRef(menu);
    if (menu != nullptr) {
        menu->SetActive(false);
        if (menu->Close)
            menu->Close->onClick.AddListener([menuRef] {
                if (SoundManager* sound = Sound()) sound->PlayCancelSe();
                if (menuRef) menuRef->SetActive(false);
            });
        // The engine takes this binding back when it goes (destructor).
        if (menu->Retire) menu->Retire->onClick.AddListener([this] { Retire(); });
    }
    if (hud == nullptr) return;
    if (platform::Button* button = hud->GetMenuButton())
        button->onClick.AddListener([menuRef] {
            if (SoundManager* sound = Sound()) sound->PlayButtonSe();
            if (menuRef) menuRef->SetActive(true);
        });
    if (platform::Button* button = hud->GetTwitterButton()) {
        button->onClick.AddListener([] {
            if (SoundManager* sound = Sound()) sound->PlayButtonSe();
            if (ShareSystem* share = ShareSystem::Instance()) share->Tweet();
        });
        const NetworkSystem* network = NetworkSystem::Instance();
        // The share button disappears entirely when the run plays against the local server.
        if (network != nullptr && network->IsLocalServer()) button->gameObject()->SetActive(false);
    }
}

void GameEngine::CreatePlayer() {
    PlayerObject::Instantiate(DungeonData().get(), [this](PlayerObject* player) {
        _playerObject = player;
        _characterManager.SetPlayer(player);
    });
}

platform::Routine GameEngine::CreateMapCamera() {
    // A bare engine (no loader) plays without a camera.
    if (CustomResourceSystem::Instance() == nullptr || _camera) co_return;
    struct Slot {
        platform::Ref<::MapCamera> Camera;
        bool Answered = false;
    };
    // Only this coroutine owns the slot. If it is dropped while waiting, the weak reference
    // expires and a camera that arrives late is destroyed.
    auto slot = std::make_shared<Slot>();
    std::weak_ptr<Slot> weak = slot;
    ::MapCamera::Instantiate([weak](::MapCamera* camera) {
        auto alive = weak.lock();
        if (!alive) {
            if (camera != nullptr) platform::Object::Destroy(camera->gameObject());
            return;
        }
        alive->Camera = camera;
        alive->Answered = true;
    });
    while (!slot->Answered) co_yield nullptr;
    _camera = slot->Camera.get();
}

// Builds the bag from the carried-in stock and then equips it. The items have to be in the bag
// first, because the equip calls choose among them.
void GameEngine::FillBag() {
    PlayerObject* player = _playerObject.get();
    NetworkSystem* network = NetworkSystem::Instance();
    MasterData* master = MasterData::Instance();
    if (!player || !network || !master) return;
    ::ItemStock& stock = network->ItemStock();
    for (int i = 0; i < stock.GetCount(); ++i) {
        const std::shared_ptr<ItemStock::Item> entry = stock.Get(i);
        // An entry whose record went away (a newer master data) is skipped.
        std::shared_ptr<ItemJsonData> record = entry ? master->ItemDatabase().Find(entry->ItemId) : nullptr;
        if (!record) continue;
        const ColorRGB color(static_cast<float>(entry->R), static_cast<float>(entry->G), static_cast<float>(entry->B));
        if (auto item = ItemManager::CreateItem(record, entry->Strong, color, true, true, entry->MultiId, entry->LockFlg))
            player->ItemBag().AddItem(item);
    }
    const LocalSaveSystem* save = LocalSaveSystem::Instance();
    const BringJsonDatabase* bring = save ? &const_cast<LocalSaveSystem*>(save)->Data().BringDatabase : nullptr;
    ::ItemBag& bag = player->ItemBag();
    // Weapon and armour fall back separately: if the saved weapon is no longer in the bag but the
    // saved armour is, the weapon is chosen automatically and the armour is restored.
    if (!bring || !bag.SetEquip(bring->WeaponItemId, bring->WeaponMultiId)) bag.SetAutoEquipWeapon();
    if (!bring || !bag.SetEquip(bring->ArmorItemId, bring->ArmorMultiId)) bag.SetAutoEquipArmor();
}

namespace {

// The HUD's attack, skill and bag buttons act on the player.
void BindBattleMainUI(BattleMainUIBridge* hud, PlayerObject* playerObject) {
    if (hud == nullptr) return;
    platform::Ref<PlayerObject> player(playerObject);
    hud->SetupButton([player] {
        if (player) player->ClickAttack();
    }, {});
    // The other buttons are ignored while the dungeon input is locked, like the attack.
    const auto bind = [](platform::Button* button, std::function<void()> action) {
        if (button != nullptr)
            button->onClick.AddListener([action = std::move(action)] {
                // The lock is read at each click and not when the button is bound, so locking
                // later in the run takes effect without binding anew.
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
    // Sound effects stay locked until the first fade-in has finished, so nothing is heard while
    // the run is built.
    if (SoundManager* sound = Sound()) sound->LockSe();
    _floorSystem = std::make_unique<::FloorSystem>();
    // The menu is requested before the HUD is awaited, so the two can load side by side; the loop
    // below then waits for whichever is still missing.
    CreateMenuUI();
    co_yield CreateBattleMainUI();
    while (!_menuUI->Answered) co_yield nullptr;
    BindMenu();
    if (DungeonData()) {
        _floorSystem->LoadData(DungeonData());
        DungeonId = DungeonData()->Id;
        _mapPattern = DungeonData()->Pattern;
        _activeFloorData = _floorSystem->Pop();
    }
    // Only requested here and awaited near the end of initialization, so a slow production does
    // not hold up the floor.
    CreateGameProduction();
    // A run without a dungeon or a floor cannot be played.
    if (!_activeFloorData) {
        platform::Log::Error("GameEngine: the run has no dungeon floor to play");
        IsInitializeFailed = true;
        co_return;
    }
    // The flag stays false if the routine ends without calling back, which is how a failed map is
    // noticed. Capturing it by reference works because a coroutine's locals live on across its
    // suspensions.
    bool mapReady = false;
    co_yield InitializeMapCoroutine(DungeonData(), _activeFloorData, [&mapReady] { mapReady = true; });
    if (!mapReady) {
        IsInitializeFailed = true;
        co_return;
    }
    CreatePlayer();
    BindBattleMainUI(BattleMainUI(), _playerObject.get());
    co_yield CreateMapCamera();
    // The scenario layer asks for its overlay through the loader, so it needs one.
    if (!_adventureSystem && CustomResourceSystem::Instance() != nullptr) {
        BattleMainUIBridge* hud = BattleMainUI();
        MessageWindow* window = hud != nullptr ? hud->_window.get() : nullptr;
        // Comes after the camera and the HUD, since the layer is given both at construction;
        // either may be null.
        _adventureSystem = std::make_unique<::AdventureSystem>(_camera.get(), window);
        _adventureSystem->Initialize();
        if (window != nullptr) window->SetSkipEvent([this] { SkipMessage(); });
    }
    InputController::SetCurrentInputLock(true);
    bool arranged = false;
    // The arrangement ends in one of two ways, the callback or _floorFailed. The loop watches
    // both, because waiting for the callback alone would hang on a failed floor.
    SetupArrange(DungeonData(), _activeFloorData, [&arranged] { arranged = true; });
    while (!arranged && !_floorFailed) co_yield nullptr;
    if (_floorFailed) {
        IsInitializeFailed = true;
        co_return;
    }
    if (::MapCamera* camera = _camera.get(); camera && _playerObject)
        camera->Setup(_playerObject->transform(), _mapPattern);
    // The bag's events are connected before the run may fade in.
    while (_playerObject && !_playerObject->IsInitialize) co_yield nullptr;
    if (PlayerObject* player = _playerObject.get()) {
        if (BattleMainUIBridge* hud = BattleMainUI())
            player->Setup(hud->GetEquipWeapon(), hud->GetEquipArmor(), hud->GetSkill1Button(), hud->GetSkill2Button());
        player->SetViewItemBag(false);
        player->InitGauge(this);
    }
    // Locked again after the player and bag setup, so input is closed when the card starts,
    // whatever those calls did to the lock. AdventureStart releases it.
    InputController::SetCurrentInputLock(true);
    IsInitialized = true;
    if (SoundManager* sound = Sound()) sound->PlayBattle(_mapPattern);
    // The production arrives with the floor's assets preloaded; a loader that
    // never answers leaves the card unseen rather than hold the run.
    for (int wait = 0; !_gameProduction->Answered && wait < TemplateWaitFrames; ++wait) co_yield nullptr;
    // The banner's action may come after the engine went: a shared mark.
    auto fadeAllowed = std::make_shared<bool>(false);
    const auto allow = [fadeAllowed] { *fadeAllowed = true; };
    if (HasBanner()) {
        GameProductionBridge* production = GameProduction();
        production->SetFloorNo(DungeonName(), _activeFloorData->FloorNo());
        production->FadeStart(allow);
    } else {
        _fadeStart.Reset();
        _fadeStart.SetComplete(allow);
    }
    co_yield nullptr;
    // Filled once the player is initialized and has been given the HUD's equipment and skill
    // controls, while the card is already running.
    FillBag();
    // The opening card plays on frame time while the run scene still waits.
    while (!*fadeAllowed) {
        if (!HasBanner()) _fadeStart.Update();
        // Tested again because the update above may just have finished the card; without the test
        // one more frame would pass for nothing.
        if (!*fadeAllowed) co_yield nullptr;
    }
    _stateMachine.Next(State::FadeIn);
}

platform::Routine GameEngine::FadeIn() {
    auto done = std::make_shared<bool>(false);
    const platform::Color floorColor =
        _activeFloorData ? _activeFloorData->ViewColor().ConvertColor() : platform::Color{1.0f, 1.0f, 1.0f, 1.0f};
    // Chosen once for the whole fade. If the test were repeated in the loop, a production arriving
    // midway would stop the engine's own fade from advancing while nobody had started the
    // banner's, and the wait would never end.
    const bool banner = HasBanner();
    const auto revealed = [done] { *done = true; };
    if (banner)
        GameProduction()->FadeIn(_preFloorColor, floorColor, revealed);
    else {
        _fadeIn.Reset();
        _fadeIn.SetComplete(revealed);
    }
    while (!*done) {
        if (!banner) _fadeIn.Update();
        if (!*done) co_yield nullptr;
    }
    // Remembered as the starting colour of the next floor's fade, so the card passes from the old
    // floor's colour to the new one's.
    _preFloorColor = floorColor;
    if (GameProductionBridge* production = GameProduction()) production->SetFadeActive(false);
    if (SoundManager* sound = Sound()) sound->UnlockSe();
    IsGoal = false;
    _stateMachine.Next(State::AdventureStart);
}

platform::Routine GameEngine::AdventureStart() {
    const LocalSaveSystem* save = LocalSaveSystem::Instance();
    const bool allSkip = save && const_cast<LocalSaveSystem*>(save)->Data().AdventureData.AllSkip;
    const std::optional<std::string> script = _activeFloorData ? _activeFloorData->FloorScript() : std::nullopt;
    // With scripts switched off, or no script on this floor, the lock is released here and the
    // wait further down ends at once.
    if (allSkip || !script || script->empty()) {
        InputController::SetCurrentInputLock(false);
    } else {
        if (SoundManager* sound = Sound()) sound->MuteBattle();
        // A run without a scenario layer has nobody to play the script: it waits locked.
        while (!_adventureSystem) co_yield nullptr;
        // The layer waits for its overlay, loads the text and starts it; a
        // missing or empty script plays as no script and releases the input.
        co_yield _adventureSystem->StartFloorScript(*script, _adventureParam.GraphicSetting);
    }
    // The script's end (or its absence) releases the input.
    while (InputController::CurrentInputLock()) co_yield nullptr;
    // Runs on both paths, with or without a script, so the battle music is back before the main
    // state begins.
    if (SoundManager* sound = Sound()) {
        sound->StopAdventure();
        sound->ResumeBattle();
    }
    _stateMachine.Next(State::GameMain);
}

platform::Routine GameEngine::AdventureEnd() { co_return; }

void GameEngine::GameMain() {
    // A floor without a goal gets it once its last enemy is gone.
    if (!_characterManager.IsEnemyAlive()) CreateGoal(true, true, [] {});
    // Nothing below may change the state while an action is still under way, so a killing blow or
    // the last step plays out first.
    if (!_characterManager.IsActionEmpty()) return;
    PlayerObject* player = _playerObject.get();
    // Both death flags are needed to leave. While only IsDeath is set the run stays here, and the
    // floor change below is held back too; its request is kept, not dropped.
    if (player && player->IsDeath() && player->IsDead()) {
        _stateMachine.Next(State::DeathGameOver);
        return;
    }
    if (_nextFloorRequest && !(player && player->IsDeath())) {
        _nextFloorRequest = false;
        _stateMachine.Next(State::NextFloor);
    }
}

// Ends a run with the clear screen and leaves IsDeath alone, which is what sets this ending apart
// from the one after a death.
platform::Routine GameEngine::GameOver() {
    if (SoundManager* sound = Sound()) sound->StopBattle();
    struct Slot {
        platform::Ref<GameClearUIBridge> Screen;
        bool Answered = false;
    };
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

platform::Routine GameEngine::DeathGameOver() {
    PlayerObject* player = _playerObject.get();
    // The scenario layer and the bag are shut before any dialog opens, so neither stays active
    // behind it.
    if (_adventureSystem) _adventureSystem->SetDisable();
    if (player) player->ItemBag().CloseBag();
    platform::Ref<CustomItemPanel> memory(player ? player->ItemBag().HasMemoryPrisn() : nullptr);
    platform::Ref<CustomItemPanel> revive(player ? player->ItemBag().HasDavevaDrop() : nullptr);
    NetworkSystem* network = NetworkSystem::Instance();
    const int free = network ? network->PlayerData.StoneVezudovFree : 0;
    // Free and bought stones count together towards the price. Without a network system the price
    // is 0, and the condition below then makes no offer.
    const int stones = network ? free + network->PlayerData.StoneVezudov : 0;
    const int price = network ? network->ContinueStone() : 0;

    bool chosen = false;
    bool revived = false;
    bool byItem = false;
    // The reviving item comes before stones. A player who declines it is not offered the stones
    // afterwards, because that offer is the other branch.
    if (revive && !_retire) {
        DialogManager::DialogYesNo dialog;
        dialog.Title = MessageTextSystem::DavevaTitle();
        dialog.Message = MessageTextSystem::DavevaMsg();
        dialog.OnYes = [&chosen] { chosen = true; };
        dialog.OnNo = [] {};
        co_yield DialogManager::OpenYesNo(std::move(dialog));
        // Records the item as the means as well, so that the revival below uses up the item and
        // takes its colour instead of the fixed one.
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
            // Starts as refused, so a payment that ends without an answer revives nobody. For a
            // price of 3 with 1 free and 5 bought stones, the split passed to PayContinue is 1
            // free and 2 bought.
            bool paid = false;
            const auto onPaid = [&paid](bool success) { paid = success; };
            // A payment function set from outside takes the place of the network call and receives
            // the split ready-made.
            if (PayContinue)
                co_yield PayContinue(payFree, price - payFree, onPaid);
            else if (network)
                co_yield network->UseStone(NetworkSystem::ContinuePayment(network->PlayerData, price), onPaid);
            --_phenixRemain;
            // A refused payment brings nobody back.
            revived = paid;
        }
    }
    if (revived && player) {
        if (byItem) {
            const auto* use = revive && revive->ItemData
                                  ? dynamic_cast<const UseJsonData*>(revive->ItemData->JsonData().get())
                                  : nullptr;
            const auto* drop = use ? dynamic_cast<const DavevaDropJsonData*>(use->Ref_SkillJsonData.get()) : nullptr;
            player->PhoenixRecover(drop ? drop->UpColor : ColorRGB{0.0f, 0.0f, 0.0f});
            // Removed only after its colour has been used, because `drop` points into the item's
            // own record.
            player->ItemBag().RemoveUse(revive.get());
        } else {
            player->PhoenixRecover(ColorRGB(static_cast<float>(SystemFactor::ContinueUpColorR),
                                            static_cast<float>(SystemFactor::ContinueUpColorG),
                                            static_cast<float>(SystemFactor::ContinueUpColorB)));
        }
        // Both kinds of revival cost the same extra turns.
        _turnSystem.PhoenixUseTurn();
        // Returns straight to the main state: the floor, its enemies and its items stay as they
        // were, with no fade or script in between.
        _stateMachine.Next(State::GameMain);
        co_return;
    }
    // This item is used up when the dialog is confirmed, and in exchange the found items are not
    // flagged for deletion. After a retirement the other branch runs even if the item is in the
    // bag.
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
    // Stopped only once no revival has taken place, so the battle music continues for a player who
    // is brought back.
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
    // Set together with IsDeath after the screen has closed, with no suspension between them, so
    // an observer on the same thread never sees the run ended but not yet marked as a death.
    MainState = GameState::GameOver;
    IsDeath = true;
}
