#pragma once
// One attack of a character: the lunge or cast, the hit on every target cell
// (farthest first) through the target's damage entry point of the attack's
// kind, and the return to the start cell. The waiting form lets an enemy's
// attack start only once the player's act has ended.
#include <memory>
#include <vector>

#include "game/core/FunctionCurve.h"
#include "game/data/ColorRGB.h"
#include "game/data/SkillTypeJsonData.h"
#include "game/dungeon/engine/rules/BasicParam.h"
#include "game/dungeon/engine/characters/CharacterAct.h"
#include "game/dungeon/engine/input/InputController.h"

class ItemData;
class MapChip;

class CharacterAttackAct : public CharacterAct {
public:
    using StickDirection = InputController::StickDirection;

    // The motion: the player's plain attack, every enemy attack, the player's attack skill.
    enum class AttackType { Normal = 0, Enemy = 1, Skill = 2 };

    struct TgtPos {
        int X = 0;
        int Y = 0;
    };

    struct AttackInfo {
        // What the attack does to each character it meets.
        enum class Attack {
            Normal = 0,
            Debuff = 1,
            Basilla = 2,
            Stop = 3,
            Slow = 4,
            RateAttack = 5,
            NormalDrain = 6,
            NormalDebuff = 7,
            NormalPush = 8,
            CriticalOccuDebuff = 9,
            CriticalPowerDebuff = 10,
        };

        std::shared_ptr<SkillTypeJsonData> SkillTypeData;
        int ItemUniqueId = -1;
        std::shared_ptr<::ItemData> ItemData;
        std::shared_ptr<::DebuffParam> DebuffParam;
        ::SkillParam SkillParam;
        std::shared_ptr<StopJsonData> StopParam;
        std::shared_ptr<SlowJsonData> SlowParam;
        std::shared_ptr<RateAttackJsonData> RateAttackParam;
        std::shared_ptr<AttackDrainJsonData> AttackDrainParam;
        std::shared_ptr<AttackDebuffJsonData> AttackDebuffParam;
        std::shared_ptr<AttackPushJsonData> AttackPushParam;
        ColorRGB UseSkillCost{0.0f, 0.0f, 0.0f};
        Attack AttackType = Attack::Normal;
        bool UseItem = false;
        std::vector<MapChip*> TargetChips;
        AttackJsonData::TargetType TargetType = AttackJsonData::TargetType::Enemy;
    };

    CharacterAttackAct() : CharacterAct(ActType::Attack) {}

    void Setup(int nowX, int nowY, AttackType type, StickDirection direction, std::shared_ptr<AttackInfo> info);
    void Start(GameEngine* gameEngine, CharacterObject& characterObject) override;
    void Execute(GameEngine* gameEngine, CharacterObject& characterObject) override;
    bool IsEnd() const override { return _end; }

    // The colour power an attack is expected to have; it only tints the chant and target effects.
    static ColorRGB CalcPreColorPower(bool player, const AttackInfo& attackInfo, const CharacterObject& characterObject,
                                      bool rate);
    // The power the last hit really had.
    static ColorRGB CalcColorPower(bool player, const CharacterObject& characterObject, bool rate);

    static int CalcLen(const TgtPos& player, const TgtPos& tgt) {
        return (tgt.X - player.X) * (tgt.X - player.X) + (tgt.Y - player.Y) * (tgt.Y - player.Y);
    }

    const std::vector<TgtPos>& Targets() const { return _tgtPosList; }
    const std::shared_ptr<AttackInfo>& Info() const { return _attackInfo; }
    AttackType Motion() const { return _attackType; }
    float EffectTime() const { return _effectTime; }
    float StayTime() const { return _stayTime; }
    bool IsHit() const { return _mid; }

protected:
    explicit CharacterAttackAct(ActType type) : CharacterAct(type) {}

    int _nowX = 0;
    int _nowY = 0;
    StickDirection _direction = StickDirection::Newtral;
    std::shared_ptr<AttackInfo> _attackInfo;

private:
    void Hit(GameEngine* gameEngine, CharacterObject& attacker);
    void AttackProcess(CharacterObject& target, CharacterObject& attacker, GameEngine* gameEngine);
    void CreateSe(bool enemy) const;
    bool IsRate() const { return _attackInfo->AttackType == AttackInfo::Attack::RateAttack; }
    void CreateTargetEffect(const TgtPos& cell, const CharacterObject& attacker) const;
    void CreateEffect(const CharacterObject& target, const CharacterObject& attacker, bool rate, bool immediate) const;
    void EndProcess(const CharacterObject& target) const;

    float _nowPos[2] = {0.0f, 0.0f};
    float _tgtPos[2] = {0.0f, 0.0f};
    std::vector<TgtPos> _tgtPosList;
    AttackType _attackType = AttackType::Normal;
    bool _end = false;
    bool _mid = false;
    bool _swing = false;
    float _effectTime = 0.0f;
    float _stayTime = 0.0f;
    bool _skillMotion = false;
    bool _started = false;
    FunctionCurve _fCurveX;
    FunctionCurve _fCurveY;
};

// An enemy's attack waiting for the player's act to end.
class CharacterAttackPollAct : public CharacterAttackAct {
public:
    CharacterAttackPollAct() : CharacterAttackAct(ActType::AttackPoll) {}
    void Execute(GameEngine* gameEngine, CharacterObject& characterObject) override;
    bool IsEnd() const override { return false; }
};
