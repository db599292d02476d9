#pragma once
// The common base of the fighting characters on a floor (the player and the
// enemies): parameters, the one active act, facing and turn-flow flags, the
// eight-direction step, life changes, the damage and status entry points,
// self-targeted skills and the attack area.
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "game/dungeon/engine/objects/BasicObject.h"
#include "game/dungeon/engine/characters/CharacterAct.h"
#include "game/dungeon/engine/characters/CharacterMoveAct.h"
#include "game/dungeon/engine/characters/CharacterNewtralAct.h"
#include "game/dungeon/engine/rules/CharacterParam.h"
#include "game/dungeon/engine/rules/DamageCalc.h"
#include "game/dungeon/engine/input/InputController.h"
#include "game/dungeon/map/MapGeometry.h"

class BattleItem;
class ItemData;
class MapChip;
class MapData;
class MapObject;
class SkillTypeJsonData;
class StopJsonData;
class SlowJsonData;
class RateAttackJsonData;
class AttackDrainJsonData;
class AttackDebuffJsonData;
class AttackPushJsonData;
class ItemJsonData;

class CharacterObject : public BasicObject {
public:
    using StickDirection = InputController::StickDirection;
    enum class CharacterType { None = 0, Player = 1, Enemy = 2 };

    struct HealStatus {
        bool HealExec = false;
        int HealValue = 0;
        void Reset() {
            HealExec = false;
            HealValue = 0;
        }
    };
    struct StrongMsg {
        bool Strong = false;
        std::string Message = "NONE";
    };

    CharacterObject();

    CharacterType Type = CharacterType::None;
    std::shared_ptr<CharacterParam> Param;
    StickDirection Direction = StickDirection::Bottom;
    bool IsNextProcess = true;
    bool PlayerFlg = false;
    bool BiSpeed = false;
    bool SlowSpeed = false;
    bool Stun = false;

    bool IsDead() const { return _dead; }
    CharacterAct& ActiveAct() const { return *_activeAct; }
    bool IsActEnd() const { return _activeAct->IsEnd(); }
    bool IsNewtral() const { return _activeAct->Type == CharacterAct::ActType::Newtral; }
    bool IsMove() const { return _activeAct->Type == CharacterAct::ActType::Move; }
    bool IsDamage() const { return _activeAct->Type == CharacterAct::ActType::Damage; }
    const HealStatus& PendingHeal() const { return _healStat; }

    // Heals of this frame add up into one pending number, shown here once a frame.
    void Execute(GameEngine* gameEngine) override;
    // The character's choice of action when it reaches the head of the order.
    virtual bool InputUpdate(GameEngine* gameEngine) {
        (void)gameEngine;
        return false;
    }

    // One frame of the active act; an ended act gives way to the neutral act.
    void AnimationUpdate(GameEngine* gameEngine);
    virtual void SetActiveAct(GameEngine* gameEngine, std::shared_ptr<CharacterAct> act);
    void OverrideActiveAct(GameEngine* gameEngine, std::shared_ptr<CharacterAct> act) {
        SetActiveAct(gameEngine, std::move(act));
    }
    void NextProcessLock(GameEngine*, bool flag) { IsNextProcess = flag; }
    // Fires an animation trigger on the model's animation controller; models
    // without one ignore it.
    void PlayAnimation(const std::string& name, float speed) {
        (void)name;
        (void)speed;
    }

    // Facing: sets Direction and turns the model about the vertical axis.
    void LeftAnim() { Face(StickDirection::Left); }
    void RightAnim() { Face(StickDirection::Right); }
    void UpAnim() { Face(StickDirection::Top); }
    void DownAnim() { Face(StickDirection::Bottom); }
    void TopLeftAnim() { Face(StickDirection::TopLeft); }
    void TopRightAnim() { Face(StickDirection::TopRight); }
    void BottomLeftAnim() { Face(StickDirection::BottomLeft); }
    void BottomRightAnim() { Face(StickDirection::BottomRight); }
    void Face(StickDirection direction);
    // Turns toward the attacker of a blow that came in `direction`.
    void FaceAgainst(StickDirection blowDirection);
    // The yaw of a facing in degrees; 0 for Fail and Newtral.
    static float DirectionYaw(StickDirection direction);
    // The cell offset of one step.
    static std::pair<int, int> DirectionStep(StickDirection direction);

    // One cell step; false when it only turned (or did nothing while an act runs).
    bool SetStep(GameEngine* gameEngine, StickDirection direction, bool move);
    bool SetLeft(GameEngine* e, bool move) { return SetStep(e, StickDirection::Left, move); }
    bool SetRight(GameEngine* e, bool move) { return SetStep(e, StickDirection::Right, move); }
    bool SetUp(GameEngine* e, bool move) { return SetStep(e, StickDirection::Top, move); }
    bool SetDown(GameEngine* e, bool move) { return SetStep(e, StickDirection::Bottom, move); }
    bool SetTopLeft(GameEngine* e, bool move) { return SetStep(e, StickDirection::TopLeft, move); }
    bool SetTopRight(GameEngine* e, bool move) { return SetStep(e, StickDirection::TopRight, move); }
    bool SetBottomLeft(GameEngine* e, bool move) { return SetStep(e, StickDirection::BottomLeft, move); }
    bool SetBottomRight(GameEngine* e, bool move) { return SetStep(e, StickDirection::BottomRight, move); }

    static StickDirection CalcDirection(int x, int y, int tgtX, int tgtY);
    static StickDirection ReverseDirection(StickDirection direction);
    // Frees the standing cell and marks the target cell as taken.
    void SetMapLayerObject(MapObject& mapObject);
    // The jump of a Lla skill: over to a random free room cell.
    void LlaJump(GameEngine* gameEngine);

    // Life clamped to 0..LifeMax; a heal that raises it adds to the pending number.
    void SetLife(GameEngine* gameEngine, int life, bool heal);
    platform::Vector3 GetDamageLocate() const;
    // The flash of a critical hit taken; nothing for an ordinary one.
    void CreateDamageEffect(bool critical) const;
    void UseRecoverCost(GameEngine* gameEngine, const RegeneParam& recover);
    static void ClampColorStatus(CharacterParam& param);
    void RecoverLife(GameEngine* gameEngine, const RegeneParam& recover);
    int GetSpeed() const { return Param->GetSpeed(); }
    StrongMsg IsStrong() const;

    // Damage and status entry points; `direction` runs from the attacker to this character.
    void Stop(CharacterObject& attacker, const StopJsonData& stopParam, GameEngine* gameEngine,
              StickDirection direction);
    void Slow(CharacterObject& attacker, int itemUniqueId, std::shared_ptr<ItemData> itemData,
              const SlowJsonData& slowParam, GameEngine* gameEngine, StickDirection direction);
    virtual void RateDamage(CharacterObject& attacker, const RateAttackJsonData& rateAttackParam,
                            GameEngine* gameEngine, StickDirection direction);
    void DamageDrain(CharacterObject& attacker, const AttackDrainJsonData& attackDrainParam,
                     const SkillParam& skillParam, GameEngine* gameEngine, StickDirection direction);
    void DamageDebuff(CharacterObject& attacker, int itemUniqueId, const std::shared_ptr<ItemData>& itemData,
                      const AttackDebuffJsonData& attackDebuffParam, const SkillParam& skillParam,
                      GameEngine* gameEngine, StickDirection direction);
    // The hit (or a share of life), then a push away from the attacker; a
    // killing hit plays the death reaction in place. `enemy` has no effect.
    void DamagePush(CharacterObject& attacker, const AttackPushJsonData& attackPushParam, const SkillParam& skillParam,
                    GameEngine* gameEngine, StickDirection direction, bool enemy);
    // The base runs the hit-stop passives only and deals nothing; the player
    // and the enemies compute and apply the hit in their overrides.
    virtual int Damage(bool viewLog, CharacterObject& attacker, const SkillTypeJsonData* jsonData,
                       const SkillParam& skillParam, GameEngine* gameEngine, StickDirection direction,
                       bool& critical);
    void Debuff(CharacterObject& attacker, std::shared_ptr<DebuffParam> debuffParam, GameEngine* gameEngine,
                StickDirection direction);
    void CriticalOccuDebuff(CharacterObject& attacker, std::shared_ptr<DebuffParam> debuffParam,
                            GameEngine* gameEngine, StickDirection direction);
    void CriticalPowerDebuff(CharacterObject& attacker, std::shared_ptr<DebuffParam> debuffParam,
                             GameEngine* gameEngine, StickDirection direction);
    virtual void Dead(GameEngine*) { _dead = true; }

    // Applies a self-targeted skill of the item when its skill act ends.
    virtual void ExecSkill(GameEngine* gameEngine, const std::shared_ptr<BattleItem>& battle);

    // The cells an attack of that rectangle reaches from this character.
    void CalcAttackHex(std::vector<MapChip*>& outList, GameEngine* gameEngine, int width, int height,
                       StickDirection direction, const platform::Vector3& offset, bool penetrate);
    void ColliedWall(std::vector<MapChip*>& outList, const std::vector<MapChip*>& inList) const;
    bool ColliedWall(int px, int py, int ex, int ey, const std::vector<MapChip*>& inList) const;
    // The map's diagonal wall rule, which the characters' moves follow too.
    static bool IsSlashWall(const MapData& mapData, int sx, int sy, int ex, int ey) {
        return MapGeometry::IsSlashWall(mapData, sx, sy, ex, ey);
    }
    void ColliedSlashWall(std::vector<MapChip*>& outList, GameEngine* gameEngine,
                          const std::vector<MapChip*>& inList, int sx, int sy) const;
    void ColliedNotPenetrate(std::vector<MapChip*>& outList, MapObject& mapObject,
                             const std::vector<MapChip*>& inList) const;

    // A battle-log line of the record's detail text: {0} attacker, {1} this character, {2} and {3} numbers.
    void AddMessage(GameEngine* gameEngine, bool view, const ItemJsonData* record, const std::string& actor,
                    const std::string& target, int a, int b) const;

protected:
    // Revival clears the dead flag (the player's only).
    void Revive() { _dead = false; }
    // Back to the character's own neutral act, fresh.
    void SetNewtral(GameEngine* gameEngine) {
        _newtralAct->Setup();
        SetActiveAct(gameEngine, _newtralAct);
    }
    void StartHitReaction(GameEngine* gameEngine, bool enemy, StickDirection direction, bool death, bool critical);

private:
    bool _dead = false;
    std::shared_ptr<CharacterAct> _activeAct;
    std::shared_ptr<CharacterMoveAct> _moveAct;
    std::shared_ptr<CharacterNewtralAct> _newtralAct;
    std::vector<MapChip*> _calcAttackHex;
    std::vector<MapChip*> _calcRoundChip;
    HealStatus _healStat;
};
