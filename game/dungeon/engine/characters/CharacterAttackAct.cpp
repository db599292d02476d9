#include "game/dungeon/engine/characters/CharacterAttackAct.h"

#include <algorithm>

#include "game/data/MessageTextSystem.h"
#include "game/dungeon/engine/objects/BasicObject.h"
#include "game/dungeon/engine/characters/CharacterLlaAct.h"
#include "game/dungeon/engine/characters/CharacterObject.h"
#include "game/dungeon/engine/run/GameEngine.h"
#include "game/dungeon/engine/characters/PlayerObject.h"
#include "game/dungeon/map/MapChip.h"
#include "game/scenario/AdventureSystem.h"
#include "platform/object/Time.h"

using Stick = InputController::StickDirection;
using Kind = CharacterAttackAct::AttackInfo::Attack;

void CharacterAttackAct::Setup(int nowX, int nowY, AttackType type, Stick direction, std::shared_ptr<AttackInfo> info) {
    _attackType = type;
    _nowX = nowX;
    _nowY = nowY;
    _direction = direction;
    _attackInfo = info ? std::move(info) : std::make_shared<AttackInfo>();
    _tgtPosList.clear();
    // A copy: later changes of the record's cells do not reach the act.
    for (const MapChip* chip : _attackInfo->TargetChips)
        if (chip) _tgtPosList.push_back({chip->X, chip->Y});
    const platform::Vector3 start = BasicObject::CalcPosition(nowX, nowY);
    const auto [dx, dy] = CharacterObject::DirectionStep(direction);
    const platform::Vector3 facing = BasicObject::CalcPosition(nowX + dx, nowY + dy);
    _nowPos[0] = start.x;
    _nowPos[1] = start.z;
    const float share = type == AttackType::Normal ? 0.2f : (type == AttackType::Enemy ? 0.9f : 1.0f);
    _tgtPos[0] = start.x + (facing.x - start.x) * share;
    _tgtPos[1] = start.z + (facing.z - start.z) * share;
    using Mode = FunctionCurve::InterpolateMode;
    _fCurveX.Clear();
    _fCurveY.Clear();
    struct Key {
        float Frame;
        bool Far;
        Mode Interpolate;
    };
    std::vector<Key> keys;
    switch (type) {
        case AttackType::Normal:
            _fCurveX.Power = _fCurveY.Power = 2.0f;
            keys = {{0.0f, false, Mode::Linear},
                    {0.085f, false, Mode::Accel},
                    {0.17f, true, Mode::Linear},
                    {0.286f, true, Mode::Decel},
                    {0.469f, false, Mode::Linear}};
            _effectTime = 0.24f;
            break;
        case AttackType::Enemy:
            _fCurveX.Power = _fCurveY.Power = 3.0f;
            keys = {{0.0f, false, Mode::Decel}, {0.15f, true, Mode::Linear}, {0.2f, true, Mode::Decel},
                    {0.35f, false, Mode::Linear}};
            _effectTime = 0.15f;
            break;
        case AttackType::Skill:
            // A skill does not move: every key stands on the start.
            _fCurveX.Power = _fCurveY.Power = 2.0f;
            keys = {{0.0f, false, Mode::Decel}, {0.5f, false, Mode::Linear}, {0.65f, false, Mode::Decel},
                    {1.35f, false, Mode::Linear}};
            _effectTime = 0.5f;
            break;
    }
    for (const Key& k : keys) {
        _fCurveX.AddKey({k.Interpolate, k.Frame, k.Far ? _tgtPos[0] : _nowPos[0]});
        _fCurveY.AddKey({k.Interpolate, k.Frame, k.Far ? _tgtPos[1] : _nowPos[1]});
    }
    _fCurveX.Reset();
    _fCurveY.Reset();
    _stayTime = type == AttackType::Skill ? 0.4f : 0.0f;
    _end = _mid = _swing = _skillMotion = false;
    SetFirst();
}

void CharacterAttackAct::Start(GameEngine*, CharacterObject& c) {
    if (_attackType != AttackType::Skill) {
        c.PlayAnimation("Attack", 1.0f);
        return;
    }
    _skillMotion = true;
    // Without the cut-in there is nothing to wait for.
    if (!IsSkillCutin(c, _attackInfo->UseItem)) _stayTime = 0.0f;
}

void CharacterAttackAct::Execute(GameEngine* gameEngine, CharacterObject& c) {
    CharacterAct::Execute(gameEngine, c);
    const float dt = platform::Time::DeltaTime();
    _stayTime -= dt;
    if (_stayTime < 0.0f) {
        if (_skillMotion) {
            _skillMotion = false;
            c.PlayAnimation("SkillAttack", 1.0f);
        }
        _fCurveX.Execute(1.0f);
        _fCurveY.Execute(1.0f);
    }
    c.transform()->SetPosition({_fCurveX.GetValue(), c.OffsetY, _fCurveY.GetValue()});
    if (!_swing && _fCurveX.Frame >= _effectTime - 0.25f) {
        _swing = true;
        if (_attackType == AttackType::Normal) PlaySe(&SoundDatabase::SwingSe);
    }
    if (!_mid && _fCurveX.Frame >= _effectTime) Hit(gameEngine, c);
    if (_end || !_fCurveX.IsEnd()) return;
    _end = true;
    if (c.PlayerFlg) c.PlayAnimation("AttackEnd", 1.0f);
    c.SetPosition(_nowX, _nowY);
    UseSkillCost(c, _attackInfo->UseSkillCost);
}

void CharacterAttackAct::Hit(GameEngine* gameEngine, CharacterObject& attacker) {
    const SkillTypeJsonData* record = _attackInfo->SkillTypeData.get();
    AdventureSystem* adventure = gameEngine ? gameEngine->AdventureSystem() : nullptr;
    if (record && record->OneViewLog && adventure)
        adventure->AddGameMessage(record->ForceViewDamageLog, &gameEngine->TurnSystem(),
                                  record->DetailClass.GetText(MessageTextSystem::Language()),
                                  {attacker.Param->Name, "", "-1", "-1"});
    _mid = true;
    // Farthest first; equal distances keep their order so a seeded run replays.
    const TgtPos from{attacker.X, attacker.Y};
    std::stable_sort(_tgtPosList.begin(), _tgtPosList.end(),
                     [&from](const TgtPos& a, const TgtPos& b) { return CalcLen(from, a) > CalcLen(from, b); });
    bool met = false;
    for (const TgtPos& cell : _tgtPosList) {
        CharacterObject* target = gameEngine ? gameEngine->Find(cell.X, cell.Y) : nullptr;
        if (!target) continue;
        met = true;
        switch (_attackInfo->TargetType) {
            case AttackJsonData::TargetType::Enemy:
                if (target->Type != attacker.Type) AttackProcess(*target, attacker, gameEngine);
                break;
            case AttackJsonData::TargetType::Self:
                if (target == &attacker) AttackProcess(*target, attacker, gameEngine);
                break;
            case AttackJsonData::TargetType::All: AttackProcess(*target, attacker, gameEngine); break;
        }
    }
    switch (_attackType) {
        case AttackType::Skill:
            PlaySe(&SoundDatabase::SkillAttackSe);
            if (met) CreateSe(false);
            break;
        case AttackType::Enemy:
            PlaySe(&SoundDatabase::EnemySkillAttackSe);
            if (met) CreateSe(true);
            break;
        case AttackType::Normal:
            if (met) PlaySe(&SoundDatabase::NormalAttackHitSe);
            break;
    }
}

void CharacterAttackAct::AttackProcess(CharacterObject& target, CharacterObject& attacker, GameEngine* gameEngine) {
    AttackInfo& info = *_attackInfo;
    const Stick direction = CharacterObject::CalcDirection(attacker.X, attacker.Y, target.X, target.Y);
    const auto logLine = [&] {
        const SkillTypeJsonData* record = info.SkillTypeData.get();
        if (record && !record->OneViewLog)
            target.AddMessage(gameEngine, record->ForceViewDamageLog, record, attacker.Param->Name, target.Param->Name,
                              -1, -1);
    };
    bool critical = false;
    switch (info.AttackType) {
        case Kind::Normal:
            target.Damage(true, attacker, info.SkillTypeData.get(), info.SkillParam, gameEngine, direction, critical);
            break;
        case Kind::Debuff: target.Debuff(attacker, info.DebuffParam, gameEngine, direction); break;
        case Kind::Basilla: {
            auto act = std::make_shared<CharacterLlaAct>();
            act->Setup(target.Type == CharacterObject::CharacterType::Enemy);
            target.OverrideActiveAct(gameEngine, act);
            logLine();
            break;
        }
        case Kind::Stop:
            if (info.StopParam) target.Stop(attacker, *info.StopParam, gameEngine, direction);
            logLine();
            break;
        case Kind::Slow:
            if (info.SlowParam)
                target.Slow(attacker, info.ItemUniqueId, info.ItemData, *info.SlowParam, gameEngine, direction);
            logLine();
            break;
        case Kind::RateAttack:
            if (info.RateAttackParam) target.RateDamage(attacker, *info.RateAttackParam, gameEngine, direction);
            break;
        case Kind::NormalDrain:
            if (info.AttackDrainParam)
                target.DamageDrain(attacker, *info.AttackDrainParam, info.SkillParam, gameEngine, direction);
            break;
        case Kind::NormalDebuff:
            if (info.AttackDebuffParam)
                target.DamageDebuff(attacker, info.ItemUniqueId, info.ItemData, *info.AttackDebuffParam,
                                    info.SkillParam, gameEngine, direction);
            break;
        case Kind::NormalPush:
            if (info.AttackPushParam)
                target.DamagePush(attacker, *info.AttackPushParam, info.SkillParam, gameEngine, direction,
                                  target.Type == CharacterObject::CharacterType::Enemy);
            break;
        case Kind::CriticalOccuDebuff: target.CriticalOccuDebuff(attacker, info.DebuffParam, gameEngine, direction); break;
        case Kind::CriticalPowerDebuff:
            target.CriticalPowerDebuff(attacker, info.DebuffParam, gameEngine, direction);
            break;
    }
}

void CharacterAttackAct::CreateSe(bool enemy) const {
    switch (_attackInfo->AttackType) {
        case Kind::Normal:
        case Kind::RateAttack:
        case Kind::NormalDrain:
        case Kind::NormalDebuff: PlaySe(enemy ? &SoundDatabase::EnemySkillHitSe : &SoundDatabase::SkillHitSe); break;
        case Kind::NormalPush: PlaySe(&SoundDatabase::SkillPushAttackSe); break;
        default: PlaySe(&SoundDatabase::SkillDebuffSe); break;
    }
}

void CharacterAttackPollAct::Execute(GameEngine* gameEngine, CharacterObject& c) {
    PlayerObject* player = gameEngine ? gameEngine->Player() : nullptr;
    if (player && !player->IsActEnd()) return;
    auto act = std::make_shared<CharacterAttackAct>();
    act->Setup(_nowX, _nowY, AttackType::Enemy, _direction, _attackInfo);
    c.SetActiveAct(gameEngine, act);
}
