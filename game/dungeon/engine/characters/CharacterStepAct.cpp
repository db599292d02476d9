/*
 * Carries out a move skill as a curve over time, followed by an optional attack. Setup fixes the
 * end cell and the timings, Start remembers the cell the character leaves, and Execute moves only
 * the transform until the curve ends. Then the grid position changes, and either the cost is taken
 * or the attack area is worked out and an attack act takes over. The polling act stores the
 * arguments and runs Setup once the player's act is over.
 */
#include "game/dungeon/engine/characters/CharacterStepAct.h"

#include "game/dungeon/engine/objects/BasicObject.h"
#include "game/dungeon/engine/characters/CharacterObject.h"
#include "game/dungeon/engine/effects/CustomGameEffectBridge.h"
#include "game/dungeon/engine/run/GameEngine.h"
#include "game/dungeon/engine/characters/PlayerObject.h"
#include "game/dungeon/map/MapData.h"
#include "game/dungeon/map/MapObject.h"

using Stick = InputController::StickDirection;

void CharacterStepAct::Setup(GameEngine* gameEngine, bool enemy, int nowX, int nowY, Stick charaDir,
                             MoveJsonData::Direction direction, int value, bool attack,
                             CharacterAttackAct::AttackType attackType,
                             std::shared_ptr<CharacterAttackAct::AttackInfo> attackInfo,
                             std::shared_ptr<MoveJsonData> moveJson) {
    _charaDir = charaDir;
    _attackType = attackType;
    // An empty info stands in for a missing one, because Start and Execute read it without a null
    // check.
    _attackInfo = attackInfo ? std::move(attackInfo) : std::make_shared<CharacterAttackAct::AttackInfo>();
    _moveJson = std::move(moveJson);
    _attack = attack;
    _enemy = enemy;
    _end = false;
    _moveSkill = ActUtil::MoveSkil{};
    _dashDir = _moveSkill.SetUp(gameEngine, nowX, nowY, charaDir, direction, value);
    // An enemy has no chant: its curve leaves at 0 and arrives at 0.3, while the player's default
    // timings hold the start until 0.8 and arrive at 1.1.
    if (enemy) {
        _effectTime = 0.0f;
        _chantTime = 0.0f;
        _dashEffectTime = 0.1f;
    }
    // No dash, no dash effect.
    if (_moveSkill.TgtX == nowX && _moveSkill.TgtY == nowY) _dashEffectTime = 50.0f;
    const platform::Vector3 start = BasicObject::CalcPosition(nowX, nowY);
    const platform::Vector3 end = BasicObject::CalcPosition(_moveSkill.TgtX, _moveSkill.TgtY);
    using Mode = FunctionCurve::InterpolateMode;
    _fCurveX.Clear();
    _fCurveY.Clear();
    _fCurveX.Power = _fCurveY.Power = 3.0f;
    _fCurveX.AddKey({Mode::Linear, 0.0f, start.x});
    _fCurveX.AddKey({Mode::Decel, _chantTime, start.x});
    _fCurveX.AddKey({Mode::Linear, _chantTime + _moveTime, end.x});
    // The map's Y axis is the world's z, so this curve carries z values.
    _fCurveY.AddKey({Mode::Linear, 0.0f, start.z});
    _fCurveY.AddKey({Mode::Decel, _chantTime, start.z});
    _fCurveY.AddKey({Mode::Linear, _chantTime + _moveTime, end.z});
    _fCurveX.Reset();
    _fCurveY.Reset();
    _moveSeDue = true;
    _effect = true;
    SetFirst();
}

void CharacterStepAct::Start(GameEngine* gameEngine, CharacterObject& c) {
    if (IsSkillCutin(c, _attackInfo->UseItem)) SkillCutin(gameEngine, c);
    c.PlayAnimation("UseSkill", 2.0f);
    if (c.PlayerFlg) {
        PlaySe(&SoundDatabase::SkillChantSe);
        const bool rate = _attackInfo->AttackType == CharacterAttackAct::AttackInfo::Attack::RateAttack;
        CreateChant(c.GetPosition(), CharacterAttackAct::CalcPreColorPower(false, *_attackInfo, c, rate));
    }
    // SetPosition overwrites X and Y at the end of the dash, so the cell to be vacated has to be
    // kept here.
    _startX = c.X;
    _startY = c.Y;
}

void CharacterStepAct::Execute(GameEngine* gameEngine, CharacterObject& c) {
    CharacterAct::Execute(gameEngine, c);
    _fCurveX.Execute(1.0f);
    _fCurveY.Execute(1.0f);
    c.transform()->SetPosition({_fCurveX.GetValue(), c.OffsetY, _fCurveY.GetValue()});
    if (_moveSeDue && _fCurveX.Frame > _effectTime) {
        _moveSeDue = false;
        PlaySe(&SoundDatabase::SkillMoveSe);
    }
    // For the player the effect comes at 0.7, just before the dash leaves at 0.8; for an enemy it
    // comes at 0.1, during the dash.
    if (_effect && _fCurveX.Frame > _dashEffectTime) {
        _effect = false;
        platform::Vector3 at = c.GetPosition();
        at.y += _enemy ? 0.5f : 1.0f;
        const platform::Quaternion turn = platform::Quaternion::Euler(0.0f, ActUtil::MoveSkil::CalcRotation(_dashDir), 0.0f);
        platform::Ref<CharacterObject> user(&c);
        CustomGameEffectBridge::Instantiate("Move", [at, turn, user](CustomGameEffectBridge* effect) {
            if (!effect) return;
            effect->SetRotate(turn);
            effect->SetPosition(at);
            if (auto* trail = dynamic_cast<MoveEffectBridge*>(effect)) trail->SetParentCharacter(user.get());
        });
    }
    // Checking one curve is enough, as both have the same key times and advance together.
    if (!_fCurveX.IsEnd() || _end) return;
    c.SetPosition(_moveSkill.TgtX, _moveSkill.TgtY);
    _end = true;
    if (!_attack) {
        UseSkillCost(c, _attackInfo->UseSkillCost);
        return;
    }
    if (MapObject* map = gameEngine ? gameEngine->MapObject() : nullptr) {
        MapData& layer = map->MapLayer();
        // The start cell is cleared before the end cell is marked, so a dash that went nowhere
        // still leaves its cell as Object. Both must precede CalcAttackHex, which reads these
        // types: after moving from (5, 5) to (4, 5) while facing Right, a stale Object on (5, 5)
        // would hide (6, 5) from the attack.
        if (layer.IsInside(_startX, _startY)) layer.GetMapChip(_startX, _startY).SetChipType(MapChip::ChipType::None);
        if (layer.IsInside(c.X, c.Y)) layer.GetMapChip(c.X, c.Y).SetChipType(MapChip::ChipType::Object);
    }
    const MoveJsonData* move = _moveJson.get();
    // Without move data the area is 1 by 1 with no offset, which is the single cell in front.
    const int width = move ? move->Width : 1, height = move ? move->Height : 1;
    const platform::Vector3 offset{move ? static_cast<float>(move->OffsetX) : 0.0f, 0.0f,
                                   move ? static_cast<float>(move->OffsetY) : 0.0f};
    // The area starts from the end cell and follows the facing, not the dash direction. It is
    // written into the attack info that the attack act receives next.
    c.CalcAttackHex(_attackInfo->TargetChips, gameEngine, width, height, _charaDir, offset,
                    move && move->PenetrationAttack);
    auto act = std::make_shared<CharacterAttackAct>();
    act->Setup(c.X, c.Y, _attackType, _charaDir, _attackInfo);
    c.SetActiveAct(gameEngine, act);
    _end = false;
}

// Only stores the arguments. The reachable cells are worked out in Execute, so the dash is
// measured on the floor as it is after the player's act, though from the cell given here.
void CharacterStepPollAct::Setup(int nowX, int nowY, Stick charaDir, MoveJsonData::Direction direction, int value,
                                 bool attack, CharacterAttackAct::AttackType attackType,
                                 std::shared_ptr<CharacterAttackAct::AttackInfo> attackInfo,
                                 std::shared_ptr<MoveJsonData> moveJson) {
    _nowX = nowX;
    _nowY = nowY;
    _pollCharaDir = charaDir;
    _direction = direction;
    _moveValue = value;
    _pollAttack = attack;
    _pollAttackType = attackType;
    _pollAttackInfo = std::move(attackInfo);
    _pollMoveJson = std::move(moveJson);
}

void CharacterStepPollAct::Execute(GameEngine* gameEngine, CharacterObject& c) {
    PlayerObject* player = gameEngine ? gameEngine->Player() : nullptr;
    // IsEnd stays false for this act, so it is left only by the replacement below; with no player
    // it does not wait.
    if (player && !player->IsActEnd()) return;
    auto act = std::make_shared<CharacterStepAct>();
    act->Setup(gameEngine, true, _nowX, _nowY, _pollCharaDir, _direction, _moveValue, _pollAttack, _pollAttackType,
               _pollAttackInfo, _pollMoveJson);
    c.SetActiveAct(gameEngine, act);
}
