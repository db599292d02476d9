#pragma once
// An enemy on the floor ("Prefab/Enemy"): a character whose life and colour
// grow with the floor, that chooses between an action on the player and a
// one-cell move when its turn comes, that only the player's blows hurt, and
// that drops an item (and may raise the goal) when it falls.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "game/dungeon/engine/characters/CharacterAttackAct.h"
#include "game/dungeon/engine/characters/CharacterObject.h"
#include "game/dungeon/engine/enemies/EnemyAI.h"
#include "game/dungeon/engine/enemies/EnemyMoveSystem.h"

class DungeonJsonData;
class EnemyJsonData;
class EnemyModelBridge;
class EnemyUIBridge;
class FloorData;

class EnemyObject : public CharacterObject {
    PLATFORM_REGISTRABLE(EnemyObject);

public:
    static constexpr const char* PrefabPath = "Prefab/Enemy";
    // Cells tried for a drop, spiralling out from the enemy's own cell.
    static constexpr int DropTryMax = 30;

    // What an action does once chosen, decided by its skill record.
    enum class ActionAct { Attack = 0, StepAttack = 1, Step = 2, SelfSkill = 3 };
    // The choice turned into a plan: the act, the attack record with the
    // cells the area reaches, and whether the player's target cell is among them.
    struct ActionPlan {
        ActionAct Act = ActionAct::SelfSkill;
        std::shared_ptr<CharacterAttackAct::AttackInfo> Info;
        bool Reach = false;
    };

    EnemyObject();
    ~EnemyObject() override;

    // Builds the enemy from its template (a bare object without a loader),
    // initialises it and hands it on.
    static void Instantiate(::MapObject& mapObject, std::shared_ptr<EnemyJsonData> enemyData,
                            std::shared_ptr<DungeonJsonData> dungeonData, std::shared_ptr<FloorData> floorData,
                            std::function<void(EnemyObject*)> onComplete);
    void Initialize(::MapObject& mapObject, std::shared_ptr<EnemyJsonData> enemyData,
                    std::shared_ptr<DungeonJsonData> dungeonData, const FloorData& floorData,
                    std::function<void()> onComplete);
    // The floor-scaled parameters: life from the floor level, colour from the
    // floor's colour times the dungeon's random factor, experience a tenth of it.
    static std::shared_ptr<EnemyParam> CreateParam(const EnemyJsonData& enemyData, const DungeonJsonData& dungeonData,
                                                   const FloorData& floorData);

    void Execute(GameEngine* gameEngine) override;
    bool InputUpdate(GameEngine* gameEngine) override;
    void RateDamage(CharacterObject& attacker, const RateAttackJsonData& rateAttackParam, GameEngine* gameEngine,
                    StickDirection direction) override;
    int Damage(bool viewLog, CharacterObject& attacker, const SkillTypeJsonData* jsonData,
               const SkillParam& skillParam, GameEngine* gameEngine, StickDirection direction,
               bool& critical) override;
    void Dead(GameEngine* gameEngine) override;

    // The action on the player, after turning toward it; none while the player is invisible.
    std::shared_ptr<EnemyAction> IsActionRange(GameEngine* gameEngine, CharacterObject& playerObject);
    // Plans the chosen action from the enemy's cell and facing.
    ActionPlan PlanAction(GameEngine* gameEngine, const EnemyAction& action);
    // True when the action goes ahead; false when its area misses the player.
    bool SetAttack(GameEngine* gameEngine, const EnemyAction& action);
    // The attack, at once when the player's act has ended, else in its waiting form.
    void SwitchPollAct(GameEngine* gameEngine, CharacterObject& playerObject,
                       std::shared_ptr<CharacterAttackAct::AttackInfo> attackInfo);
    void SwitchStepPollAct(GameEngine* gameEngine, CharacterObject& playerObject, std::shared_ptr<MoveJsonData> move,
                           std::shared_ptr<CharacterAttackAct::AttackInfo> attackInfo);

    // The drop drawn from the record's weighted list; empty for none.
    static std::string DrawDropItem(const EnemyJsonData& enemyData);
    // Places the drop on the first free cell of the spiral; false when none took it.
    static bool PlaceDrop(GameEngine* gameEngine, const std::string& itemName, int x, int y);

    // The floating label under the map camera's canvas (the boss label for a
    // large enemy); the engine calls it once the enemy stands.
    void CreateStatus(GameEngine* gameEngine);
    EnemyUIBridge* StatusUI() const { return _statusUIBridge.get(); }
    EnemyModelBridge* ModelBridge() const;
    // Above 1.1 an enemy is large: the boss label, set higher.
    bool IsLarge() const;

    void SetShadowActive(bool flg);
    int SearchRange() const { return _searchRange; }
    ::EnemyAI* EnemyAI() const { return _enemyAI.get(); }
    const EnemyMoveSystem& MoveSystem() const { return _enemyMoveSystem; }
    const std::shared_ptr<EnemyJsonData>& EnemyData() const { return _enemyJsonData; }
    bool ColliedWallFlag() const { return _colliedWall; }
    EnemyParam& Params() { return static_cast<EnemyParam&>(*Param); }

private:
    // A line of the battle log in the current language.
    void Log(GameEngine* gameEngine, bool view, const std::string& text, const std::vector<std::string>& args) const;
    // Experience for the kill and its two lines.
    void GiveExperience(GameEngine* gameEngine, CharacterObject& player);
    void UpdateColliedWall(GameEngine* gameEngine, const CharacterObject& player);
    void AttachModel(EnemyModelBridge* model);
    // The label's place, visibility and contents for this frame.
    void UpdateStatus(GameEngine* gameEngine, bool shown);
    void ApplyColor();

    int _searchRange = 0;
    EnemyMoveSystem _enemyMoveSystem;
    std::unique_ptr<::EnemyAI> _enemyAI;
    std::shared_ptr<EnemyJsonData> _enemyJsonData;
    platform::Ref<platform::GameObject> _shadow;
    std::unique_ptr<EnemyUIBridge> _statusUIBridge;
    platform::Ref<EnemyModelBridge> _modelBridge;
    ColorRGB _preStatusColor{-1.0f, -1.0f, -1.0f};
    float _statusHideTime = 1.0f;
    bool _colliedWall = false;
    bool _activeShadow = true;
    std::vector<MapChip*> _calcSphereChip;
};
