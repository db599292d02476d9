#pragma once
// The dash of a move skill: a chant (the player's only), a dash over the
// cells the floor allows in a direction relative to the facing, and an
// optional attack from the end cell. The waiting form lets an enemy's step
// start only once the player's act has ended.
#include <memory>

#include "game/core/FunctionCurve.h"
#include "game/dungeon/engine/characters/ActUtil.h"
#include "game/dungeon/engine/characters/CharacterAct.h"
#include "game/dungeon/engine/characters/CharacterAttackAct.h"

class CharacterStepAct : public CharacterAct {
public:
    using StickDirection = InputController::StickDirection;

    CharacterStepAct() : CharacterAct(ActType::Step) {}

    void Setup(GameEngine* gameEngine, bool enemy, int nowX, int nowY, StickDirection charaDir,
               MoveJsonData::Direction direction, int value, bool attack, CharacterAttackAct::AttackType attackType,
               std::shared_ptr<CharacterAttackAct::AttackInfo> attackInfo, std::shared_ptr<MoveJsonData> moveJson);
    void Start(GameEngine* gameEngine, CharacterObject& characterObject) override;
    void Execute(GameEngine* gameEngine, CharacterObject& characterObject) override;
    bool IsEnd() const override { return _end; }

    const ActUtil::MoveSkil& MoveSkill() const { return _moveSkill; }
    StickDirection DashDirection() const { return _dashDir; }
    float ChantTime() const { return _chantTime; }
    float DashEffectTime() const { return _dashEffectTime; }
    bool DashEffectDue() const { return _effect; }

protected:
    explicit CharacterStepAct(ActType type) : CharacterAct(type) {}

private:
    bool _end = false;
    float _effectTime = 0.5f;
    float _chantTime = 0.8f;
    float _moveTime = 0.3f;
    float _dashEffectTime = 0.7f;
    ActUtil::MoveSkil _moveSkill;
    FunctionCurve _fCurveX;
    FunctionCurve _fCurveY;
    // The move sound is still due (the base's first-frame flag is a different thing).
    bool _moveSeDue = true;
    bool _effect = true;
    bool _enemy = false;
    bool _attack = false;
    StickDirection _charaDir = StickDirection::Newtral;
    CharacterAttackAct::AttackType _attackType = CharacterAttackAct::AttackType::Normal;
    std::shared_ptr<CharacterAttackAct::AttackInfo> _attackInfo;
    std::shared_ptr<MoveJsonData> _moveJson;
    StickDirection _dashDir = StickDirection::Top;
    int _startX = -1;
    int _startY = -1;
};

class CharacterStepPollAct : public CharacterStepAct {
public:
    CharacterStepPollAct() : CharacterStepAct(ActType::StepPoll) {}

    void Setup(int nowX, int nowY, StickDirection charaDir, MoveJsonData::Direction direction, int value, bool attack,
               CharacterAttackAct::AttackType attackType, std::shared_ptr<CharacterAttackAct::AttackInfo> attackInfo,
               std::shared_ptr<MoveJsonData> moveJson);
    void Execute(GameEngine* gameEngine, CharacterObject& characterObject) override;
    bool IsEnd() const override { return false; }

private:
    int _nowX = 0;
    int _nowY = 0;
    StickDirection _pollCharaDir = StickDirection::Newtral;
    MoveJsonData::Direction _direction = MoveJsonData::Direction::Foward;
    int _moveValue = 0;
    bool _pollAttack = false;
    CharacterAttackAct::AttackType _pollAttackType = CharacterAttackAct::AttackType::Normal;
    std::shared_ptr<CharacterAttackAct::AttackInfo> _pollAttackInfo;
    std::shared_ptr<MoveJsonData> _pollMoveJson;
};
