#pragma once
// The driver of one dungeon run: the floor queue, the current floor, the
// player, the character and object managers, the turn system, the HUD and the
// scenario layer, walked through set-up, floor fades, floor script and play
// by its state machine. The run scene creates it and updates it once a frame.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "game/core/EnumNames.h"
#include "game/core/StateMachine.h"
#include "game/data/ColorRGB.h"
#include "game/data/DungeonJsonData.h"
#include "game/dungeon/engine/objects/BasicObjectManager.h"
#include "game/dungeon/engine/characters/CharacterManager.h"
#include "game/dungeon/engine/run/CustomFade.h"
#include "game/dungeon/engine/characters/PlayerObject.h"
#include "game/dungeon/engine/rules/TurnSystem.h"
#include "game/dungeon/map/MapCamera.h"
#include "game/scenario/AdventureParam.h"
#include "platform/math/Color.h"
#include "platform/object/Ref.h"

class AdventureSystem;
class EnemyJsonData;
class MapChip;
class BattleMainUIBridge;
class BattleMenuUIBridge;
class GameProductionBridge;
class GraphicSetting;
class Indicator;
class FloorData;
class FloorSystem;
class ItemData;
class ItemObject;
class MapObject;

class GameEngine {
public:
    // The run parameter handed through the scene request.
    struct SettingData {
        std::shared_ptr<DungeonJsonData> DungeonData;
        bool DevelopTest = false;
        bool DemoAccountCreate = false;
    };

    enum class State {
        Initialize = 0,
        FadeIn = 1,
        AdventureStart = 2,
        GameMain = 3,
        AdventureEnd = 4,
        FadeOut = 5,
        NextFloor = 6,
        Retry = 7,
        GameOver = 8,
        DeathGameOver = 9,
    };
    CLASS_ENUM_NAMES(State, Initialize, FadeIn, AdventureStart, GameMain, AdventureEnd, FadeOut, NextFloor, Retry,
                     GameOver, DeathGameOver)

    enum class GameState { None = 0, Start = 1, GameOver = 2 };

    // The per-frame input of the scenario layer.
    using AdventureParam = ::AdventureParam;

    // The last unique id given to an enemy; Init resets it.
    static inline int EnemyUniqueId = 0;
    // Generation attempts of one floor, one a frame, before the set-up gives up.
    static constexpr int MapAttemptMax = 300;

    GameEngine();
    ~GameEngine();
    GameEngine(const GameEngine&) = delete;
    GameEngine& operator=(const GameEngine&) = delete;

    void Init(SettingData settingData);
    void Update();

    // The current floor; none while no floor exists (between generation
    // attempts, and once the floor was destroyed).
    ::MapObject* MapObject() const;
    // Replaces the current floor (tests and tools bring their own, which stays
    // theirs); a floor the engine built itself is disposed and destroyed.
    void SetMapObject(::MapObject* mapObject);
    void SetGoalObject(BasicObject* goalObject);
    BasicObject* GetGoalObject() const { return _goalObject.get(); }

    // The goal when it lies in the room, then the floor's items in that room.
    std::vector<BasicObject*> FindObjectByRoomId(int roomId) const;
    // The goal, then every item of the floor.
    std::vector<BasicObject*> GetAllObjects() const;
    PlayerObject* Player() const { return _playerObject.get(); }
    // Replaces the player (tests bring their own); the character manager is not told.
    void SetPlayer(PlayerObject* player) { _playerObject = player; }
    ::FloorSystem* FloorSystem() const { return _floorSystem.get(); }
    ::TurnSystem& TurnSystem() { return _turnSystem; }
    ::CharacterManager& CharacterManager() { return _characterManager; }
    ::BasicObjectManager& BasicObjectManager() { return _basicObjectManager; }
    // The run's scenario layer, which keeps the message log; none while the run
    // has no resource loader to build it with.
    ::AdventureSystem* AdventureSystem() const { return _adventureSystem.get(); }
    // Replaces the scenario layer (tests and tools bring their own).
    void SetAdventureSystem(std::unique_ptr<::AdventureSystem> adventureSystem);
    // The battle HUD; none until it arrived, or when it could not be built.
    BattleMainUIBridge* BattleMainUI() const;
    // The HUD's floor and status part; none without a HUD.
    ::Indicator* Indicator() const;
    // The in-run menu, hidden until the HUD's menu button shows it.
    BattleMenuUIBridge* MenuUI() const;
    // The floor banner and the run's look settings; none until they arrived
    // (a run without a loader plays its card's sequences unseen).
    GameProductionBridge* GameProduction() const;
    ::GraphicSetting* GraphicSetting() const;
    // The floor the run stands on, as the HUD shows it; it stays on the last
    // floor once the run is over.
    int FloorNo() const;
    const std::shared_ptr<DungeonJsonData>& DungeonData() const { return _settingData.DungeonData; }
    const SettingData& GetSettingData() const { return _settingData; }
    const FloorData* ActiveFloorData() const { return _activeFloorData.get(); }
    State CurrentState() const { return _stateMachine.Current(); }
    const AdventureParam& GetAdventureParam() const { return _adventureParam; }
    // The title card's fades, which the floor banner draws.
    const FadeStart& OpeningFade() const { return _fadeStart; }
    const ::FadeIn& FloorFadeIn() const { return _fadeIn; }
    bool IsCreateGoal() const { return _isCreateGoal; }
    // The player has fallen (life 0).
    bool PlayerDeath() const;

    GameState MainState = GameState::None;
    bool IsGoal = false;
    bool IsDeath = false;
    int DungeonId = -1;
    bool IsInitialized = false;
    // The set-up could not build the run (no dungeon, no floor, or a floor
    // that never generated); the run scene then abandons the run.
    bool IsInitializeFailed = false;

    // The found object on (x, y): the player, else a listed character.
    CharacterObject* Find(int x, int y);
    BasicObject* FindObject(int x, int y) { return _basicObjectManager.Find(x, y); }
    // The item object lying on (x, y), or none.
    ItemObject* FindItem(int x, int y) const;
    // A pick-up takes the item object off the floor; it is remembered so the
    // item can be put back on its cell.
    void RemoveItem(ItemObject* itemObject);
    // Puts the picked-up item back on its cell (the bag refused it).
    void RecreateItem();
    // Puts another item on the cell of the last pick-up (a swap with the bag).
    void RecreateItem(const std::shared_ptr<ItemData>& itemData);
    // The player stepped on the goal.
    void NextFloorRequest() { _nextFloorRequest = true; }
    bool IsNextFloorRequested() const { return _nextFloorRequest; }
    // The map camera; none until it was built.
    ::MapCamera* MapCamera() const { return _camera.get(); }
    void SetMapCamera(::MapCamera* camera) { _camera = camera; }
    // The message window's skip control.
    void SkipMessage() { _skipMsg = true; }
    // The in-run menu's retire: only while playing or in the floor script.
    void Retire();
    bool IsRetire() const { return _retire; }
    // Continues left that may be paid with stones (one a run).
    int PhenixRemain() const { return _phenixRemain; }

    // Pays a continue: free stones, then bought ones; onComplete tells
    // whether the payment went through. Unset, the network system's stone
    // payment is used.
    using ContinuePayment = std::function<platform::Routine(int free, int paid, std::function<void(bool)> onComplete)>;
    ContinuePayment PayContinue;

private:
    platform::Routine Initialize();
    platform::Routine FadeIn();
    platform::Routine AdventureStart();
    platform::Routine AdventureEnd();
    platform::Routine DeathGameOver();
    platform::Routine GameOver();
    ROUTINE_METHODS(GameEngine, Initialize, FadeIn, AdventureStart, AdventureEnd, DeathGameOver, GameOver)

    void GameMain();
    void CommonUpdate();
    void CreatePlayer();
    // The carried-in stock into the bag, then the saved weapon and armour on.
    void FillBag();
    platform::Routine CreateMapCamera();

    // Disposes and destroys the floor the engine built, if any; `hidden`
    // instead hides it and leaves it to DestroyRetiredFloor.
    void DestroyOwnMapObject(bool hidden = false);

    platform::Ref<::MapObject> _mapObject;
    // The floor the engine built itself, as opposed to one handed in.
    bool _ownsMapObject = false;
    platform::Ref<BasicObject> _goalObject;
    bool _isCreateGoal = false;
    platform::Ref<PlayerObject> _playerObject;
    std::unique_ptr<::FloorSystem> _floorSystem;
    platform::Color _preFloorColor{1.0f, 1.0f, 1.0f, 1.0f};
    AdventureParam _adventureParam;
    SettingData _settingData;
    DungeonJsonData::MapPattern _mapPattern = DungeonJsonData::MapPattern::Ptn1;
    ::TurnSystem _turnSystem;
    ::CharacterManager _characterManager;
    ::BasicObjectManager _basicObjectManager;
    // An asynchronous creation's arrival; the engine may be gone when it comes.
    template <class T>
    struct Arrival {
        platform::Ref<T> Object;
        bool Answered = false;
    };
    // The callback that fills the slot; an arrival after the engine went is destroyed.
    template <class T>
    static std::function<void(T*)> Receive(const std::shared_ptr<Arrival<T>>& slot);
    platform::Routine CreateBattleMainUI();
    void CreateMenuUI();
    void CreateGameProduction();
    // The HUD's menu and share buttons, and the menu's own.
    void BindMenu();
    // The run's own card sequences advance here only when no banner plays them.
    bool HasBanner() const;
    std::string DungeonName() const;

    std::shared_ptr<Arrival<BattleMainUIBridge>> _battleMainUI = std::make_shared<Arrival<BattleMainUIBridge>>();
    std::shared_ptr<Arrival<BattleMenuUIBridge>> _menuUI = std::make_shared<Arrival<BattleMenuUIBridge>>();
    std::shared_ptr<Arrival<GameProductionBridge>> _gameProduction = std::make_shared<Arrival<GameProductionBridge>>();
    // The last floor number shown, for runs without a HUD.
    int _floorNo = 0;
    std::unique_ptr<::AdventureSystem> _adventureSystem;
    StateMachine<State> _stateMachine{State::Initialize};
    std::shared_ptr<FloorData> _activeFloorData;
    bool _retire = false;
    bool _skipMsg = false;
    platform::Ref<::MapCamera> _camera;
    // Where the last picked-up item lay, and the item.
    struct RemovedItem {
        std::shared_ptr<ItemData> Item;
        int X = 0;
        int Y = 0;
        bool Valid = false;
    };
    RemovedItem _cacheRemoveItem;
    bool _nextFloorRequest = false;
    int _phenixRemain = 1;
    ::FadeStart _fadeStart;
    ::FadeIn _fadeIn;

    // ---- Floor set-up and floor change (GameEngineFloor.cpp) ----
public:
    // Frames a template may take to arrive before the run gives up on it.
    static constexpr int TemplateWaitFrames = 600;

    // Starts creating one enemy on the cell; false (nothing created) when the
    // record is none or the cell is not a room cell.
    bool CreateEnemy(std::shared_ptr<EnemyJsonData> record, std::shared_ptr<DungeonJsonData> dungeon,
                     std::shared_ptr<FloorData> floor, const MapChip& cell);
    // The floor's goal on the end cell, once per floor; onComplete when it stands.
    void CreateGoal(bool msg, bool visible, std::function<void()> onComplete);
    // Leaves the floor for the given one, or for the end of the run when none.
    void FloorChange(std::shared_ptr<FloorData> floor);
    // The floor could not be built (every attempt failed, or a template never
    // came): the run ends without reports.
    bool IsFloorFailed() const { return _floorFailed; }
    // The dialog that tells the player and then leaves for home.
    static platform::Routine FloorFailedDialog();

private:
    // Generates the floor, one fresh attempt a frame, then its fog masks;
    // onComplete once they stand. Sets the failure mark instead when it cannot.
    platform::Routine InitializeMapCoroutine(std::shared_ptr<DungeonJsonData> dungeon,
                                             std::shared_ptr<FloorData> floor, std::function<void()> onComplete);
    // Player, enemies, bosses and goal on the generated floor.
    void SetupArrange(std::shared_ptr<DungeonJsonData> dungeon, std::shared_ptr<FloorData> floor,
                      std::function<void()> onComplete);
    platform::Routine NextFloor();
    platform::Routine Retry();
    platform::Routine FadeOut();
    void RegisterFloorStates();
    // Everything of the old floor goes: map, enemies, goal, the turn's order.
    void TeardownFloor();
    // Destroys the floor TeardownFloor hid, a batch of its objects a frame, so
    // no frame pays for thousands of destroys.
    platform::Routine DestroyRetiredFloor();

    bool _floorRetry = false;
    bool _floorFailed = false;
    // The floor the engine's map was built from: the map reads it until it is
    // destroyed, also after FloorChange has moved on to the next floor.
    std::shared_ptr<FloorData> _mapFloorData;
    // The floor of the map destroyed last, which lives to the end of its frame
    // or, for a hidden one, until all of it is destroyed.
    std::shared_ptr<FloorData> _leftFloorData;
    // The hidden old floor, still to be destroyed.
    platform::Ref<platform::GameObject> _retiredFloor;
    // Replaced when a floor is torn down: arrivals for the old floor are dropped.
    std::shared_ptr<int> _floorToken = std::make_shared<int>(0);
    ::FadeOut _fadeOut;
};
