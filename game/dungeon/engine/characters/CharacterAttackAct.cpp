/*
 * Runs one attack from wind-up to return. Setup turns the attack record into a list of target
 * cells and two motion curves, Start begins the animation or the skill's wait, and Execute then
 * steps the curves each frame. When the curve passes the effect time, Hit walks the target cells
 * and hands the characters it finds to AttackProcess, which picks the damage or status call for
 * the attack's kind. When the curve ends, the character is put back on its cell and the skill cost
 * is paid. Setup must come first, since the other steps read the attack record without a null
 * check. The poll act at the bottom holds an enemy's attack back and then replaces itself with a
 * real one.
 */
#include "game/dungeon/engine/characters/CharacterAttackAct.h"

#include <algorithm>

#include "game/data/ColorCalc.h"
#include "game/data/MessageTextSystem.h"
#include "game/dungeon/engine/effects/CustomGameEffectBridge.h"
#include "game/dungeon/engine/effects/EffectManager.h"
#include "game/dungeon/engine/rules/DamageCalc.h"
#include "game/dungeon/engine/rules/CharacterParam.h"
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

namespace {

// The violet of every weakening hit.
const platform::Color DebuffColor{0.6f, 0.4f, 0.9f, 1.0f};

}  // namespace

void CharacterAttackAct::Setup(int nowX, int nowY, AttackType type, Stick direction, std::shared_ptr<AttackInfo> info) {
    _attackType = type;
    _nowX = nowX;
    _nowY = nowY;
    _direction = direction;
    // A null record becomes a default one, a Normal attack with no targets, so the dereferences of
    // _attackInfo elsewhere hold.
    _attackInfo = info ? std::move(info) : std::make_shared<AttackInfo>();
    _tgtPosList.clear();
    // A copy: later changes of the record's cells do not reach the act.
    for (const MapChip* chip : _attackInfo->TargetChips)
        if (chip) _tgtPosList.push_back({chip->X, chip->Y});
    // The lunge runs on the ground plane, so index 1 of _nowPos and _tgtPos holds z, not y.
    const platform::Vector3 start = BasicObject::CalcPosition(nowX, nowY);
    const auto [dx, dy] = CharacterObject::DirectionStep(direction);
    const platform::Vector3 facing = BasicObject::CalcPosition(nowX + dx, nowY + dy);
    _nowPos[0] = start.x;
    _nowPos[1] = start.z;
    // Share of the way to the faced neighbour cell. With cells 2 units apart, a plain attack would
    // reach 0.4 units and an enemy's 1.8. The skill's full share has no visible result, because
    // none of its keys is marked Far.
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
    // One key table feeds both curves, so x and z share the same frames and Execute can time
    // everything by _fCurveX alone.
    std::vector<Key> keys;
    switch (type) {
        case AttackType::Normal:
            _fCurveX.Power = _fCurveY.Power = 2.0f;
            keys = {{0.0f, false, Mode::Linear},
                    {0.085f, false, Mode::Accel},
                    {0.17f, true, Mode::Linear},
                    {0.286f, true, Mode::Decel},
                    {0.469f, false, Mode::Linear}};
            // Falls inside the hold at the far point, between 0.17 and 0.286, so the blow lands
            // while the model is stretched forward.
            _effectTime = 0.24f;
            break;
        case AttackType::Enemy:
            _fCurveX.Power = _fCurveY.Power = 3.0f;
            keys = {{0.0f, false, Mode::Decel}, {0.15f, true, Mode::Linear}, {0.2f, true, Mode::Decel},
                    {0.35f, false, Mode::Linear}};
            // The same moment the far point is reached, so an enemy hits at full reach.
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
    // Time the skill waits for its cut-in; Start drops it to zero when none is shown. Zero is not
    // yet below zero, but Execute subtracts the frame time before its test, so the motion begins
    // on the first frame that takes any time.
    _stayTime = type == AttackType::Skill ? 0.4f : 0.0f;
    _end = _mid = _swing = _skillMotion = false;
    SetFirst();
}

// Plain and enemy attacks animate at once. A skill only raises _skillMotion here, and Execute
// plays its animation once the wait is over.
void CharacterAttackAct::Start(GameEngine* gameEngine, CharacterObject& c) {
    if (_attackType != AttackType::Skill) {
        c.PlayAnimation("Attack", 1.0f);
        return;
    }
    _skillMotion = true;
    // Without the cut-in there is nothing to wait for.
    if (IsSkillCutin(c, _attackInfo->UseItem))
        SkillCutin(gameEngine, c);
    else
        _stayTime = 0.0f;
}

// Works from the character's parameters alone, so it can tint effects before any damage has been
// worked out. The order of cases matters: a rate attack takes a fixed value with equal channels,
// then a debuff gives its own colour, and only after that are status, weapon, skill and buffs
// combined.
ColorRGB CharacterAttackAct::CalcPreColorPower(bool player, const AttackInfo& info, const CharacterObject& c,
                                               bool rate) {
    if (rate) return {70.0f, 70.0f, 70.0f};
    if (info.DebuffParam) return info.DebuffParam->CalcSkillColor();
    const CharacterParam& p = *c.Param;
    ColorRGB buff, debuff;
    for (const auto& b : p.AttackBuffParams) buff = buff + b->CalcSkillColor();
    // Summed by the debuff's own channels. A total of (10, 20, 30) enters the red formula as 30,
    // the green as 10 and the blue as 20.
    for (const auto& d : p.AttackDebuffParams) debuff = debuff + d->CalcSkillColor();
    const ColorRGB weapon = p.WeaponParam ? p.WeaponParam->Status : ColorRGB{};
    const ColorRGB& skill = info.SkillParam.Rate();
    const float factor = info.SkillParam.Factor;
    const ColorRGB& status = p.Status();
    // The debuff channels are turned by one against the attack channel.
    return {DamageCalc::CalcElementAttack(player, status.GetR(), weapon.GetR(), skill.GetR(), factor, buff.GetR(),
                                          debuff.GetB()),
            DamageCalc::CalcElementAttack(player, status.GetG(), weapon.GetG(), skill.GetG(), factor, buff.GetG(),
                                          debuff.GetR()),
            DamageCalc::CalcElementAttack(player, status.GetB(), weapon.GetB(), skill.GetB(), factor, buff.GetB(),
                                          debuff.GetG())};
}

// Reads values that DamageCalc shares between attacks, so the result depends on when it is called:
// after the hit it describes and before the next calculation. The character and the first flag
// have no influence.
ColorRGB CharacterAttackAct::CalcColorPower(bool, const CharacterObject&, bool rate) {
    if (rate) return {70.0f, 70.0f, 70.0f};
    return {DamageCalc::FinalAttackR, DamageCalc::FinalAttackG, DamageCalc::FinalAttackB};
}

void CharacterAttackAct::Execute(GameEngine* gameEngine, CharacterObject& c) {
    CharacterAct::Execute(gameEngine, c);
    const float dt = platform::Time::DeltaTime();
    // Keeps falling below zero after the wait, which holds the branch below open for the rest of
    // the act.
    _stayTime -= dt;
    if (_stayTime < 0.0f) {
        // Lowered on first entry, so the skill animation and the chant start once although this
        // branch runs on each later frame. The chant is left out for skills cast from an item and
        // for characters other than the player.
        if (_skillMotion) {
            _skillMotion = false;
            c.PlayAnimation("SkillAttack", 1.0f);
            if (_attackType == AttackType::Skill && !_attackInfo->UseItem && c.PlayerFlg)
                CreateChant(c.GetPosition(), CalcPreColorPower(false, *_attackInfo, c, IsRate()));
        }
        // The curves stand still during the wait, which also delays the hit and the end, as both
        // are timed by the curve's frame.
        _fCurveX.Execute(1.0f);
        _fCurveY.Execute(1.0f);
    }
    // Moves only the model. The character's cell is not written, so lookups by cell do not follow
    // the lunge.
    c.transform()->SetPosition({_fCurveX.GetValue(), c.OffsetY, _fCurveY.GetValue()});
    // A quarter before the effect time. For a plain attack that is 0.24 - 0.25 = -0.01, which
    // frame 0 already passes, so the swing sounds on the first Execute; a skill reaches the mark
    // at 0.25.
    if (!_swing && _fCurveX.Frame >= _effectTime - 0.25f) {
        _swing = true;
        if (_attackType == AttackType::Normal) PlaySe(&SoundDatabase::SwingSe);
    }
    // Stands before the end test, so a long frame that jumps past both moments still lands the
    // blow before the act closes.
    if (!_mid && _fCurveX.Frame >= _effectTime) Hit(gameEngine, c);
    // _end also works as a latch: if Execute is called again after the end, the closing steps and
    // the cost are not repeated.
    if (_end || !_fCurveX.IsEnd()) return;
    _end = true;
    if (c.PlayerFlg) c.PlayAnimation("AttackEnd", 1.0f);
    c.SetPosition(_nowX, _nowY);
    // Cells are looked up afresh, so the closing effect goes to whoever stands there now and no
    // character pointer is kept from the hit to the end.
    for (const TgtPos& cell : _tgtPosList)
        if (CharacterObject* target = gameEngine ? gameEngine->Find(cell.X, cell.Y) : nullptr) EndProcess(*target);
    if (_attackInfo->AttackType == Kind::NormalDrain)
        CustomGameEffectBridge::InstantiateAt("Heal", BasicObject::CalcPosition(c.X, c.Y));
    // Paid once at the close of the act, whether or not a target was met. The default cost is zero
    // in all channels.
    UseSkillCost(c, _attackInfo->UseSkillCost);
}

// Only NormalDebuff shows something here: its damage effect appears at the hit, and the weakening
// effect follows when the attacker has returned.
void CharacterAttackAct::EndProcess(const CharacterObject& target) const {
    if (_attackInfo->AttackType == Kind::NormalDebuff)
        CustomGameEffectBridge::InstantiateAt("Debuff", BasicObject::CalcPosition(target.X, target.Y), DebuffColor);
}

// Called for each target cell, occupied or not, which is why it takes a cell and not a character.
// The tint comes from the expected power, because the damage for that cell has not been dealt yet.
void CharacterAttackAct::CreateTargetEffect(const TgtPos& cell, const CharacterObject& attacker) const {
    const platform::Vector3 at = BasicObject::CalcPosition(cell.X, cell.Y);
    switch (_attackInfo->AttackType) {
        case Kind::Debuff:
        case Kind::Basilla:
        case Kind::Stop:
        case Kind::Slow:
        case Kind::CriticalOccuDebuff:
        case Kind::CriticalPowerDebuff: CustomGameEffectBridge::InstantiateAt("Debuff", at, DebuffColor); return;
        case Kind::NormalPush: {
            // A push decides by its own parameter whether it counts as a rate attack, since IsRate
            // knows only the RateAttack kind.
            const bool rate = _attackInfo->AttackPushParam && _attackInfo->AttackPushParam->RateDamage > 0;
            const ColorRGB tint = ColorCalc::CalcEffectColor(CalcPreColorPower(false, *_attackInfo, attacker, rate));
            // Halves each channel before the conversion, so a tint of (0.8, 0.4, 0.2) goes in as
            // (0.4, 0.2, 0.1).
            CustomGameEffectBridge::InstantiateAt("Push", at,
                                                  ColorRGB(tint.R / 2.0f, tint.G / 2.0f, tint.B / 2.0f).ConvertColor());
            return;
        }
        default: break;
    }
    // A plain attack marks no cell; its effect comes from CreateEffect, on a character that is
    // hit.
    if (_attackType == AttackType::Normal) return;
    const platform::Color tint =
        ColorCalc::CalcEffectColor(CalcPreColorPower(false, *_attackInfo, attacker, IsRate())).ConvertColor();
    CustomGameEffectBridge::InstantiateAt(_attackType == AttackType::Skill ? "Skill" : "EnemySkill", at, tint);
}

void CharacterAttackAct::CreateEffect(const CharacterObject& target, const CharacterObject& attacker, bool rate,
                                      bool immediate) const {
    const platform::Color tint = ColorCalc::CalcEffectColor(CalcColorPower(true, attacker, rate)).ConvertColor();
    if (_attackType == AttackType::Normal) {
        const platform::Vector3 at = BasicObject::CalcPosition(target.X, target.Y);
        // The tint and position are captured by value, so the callback needs no local of this call
        // whenever it runs.
        CustomGameEffectBridge::Instantiate("NormalHit", [tint, at](CustomGameEffectBridge* effect) {
            if (!effect) return;
            effect->SetColor(tint);
            effect->SetPositionWithCameraOffset(at);
        });
        return;
    }
    if (EffectManager* manager = EffectManager::Instance())
        manager->CreateEffect(_attackType == AttackType::Enemy ? "EnemySkillHit" : "SkillHit", tint, target.X,
                              target.Y, immediate);
}

void CharacterAttackAct::Hit(GameEngine* gameEngine, CharacterObject& attacker) {
    const SkillTypeJsonData* record = _attackInfo->SkillTypeData.get();
    AdventureSystem* adventure = gameEngine ? gameEngine->AdventureSystem() : nullptr;
    // One message for the whole attack, sent before any target is handled and therefore without a
    // target name. Records without OneViewLog are left to the per-target line in AttackProcess, so
    // the two do not both write.
    if (record && record->OneViewLog && adventure)
        adventure->AddGameMessage(record->ForceViewDamageLog, &gameEngine->TurnSystem(),
                                  record->GetDetail(MessageTextSystem::Language()).value_or(""),
                                  {attacker.Param->Name, "", "-1", "-1"});
    _mid = true;
    // Farthest first; equal distances keep their order so a seeded run replays.
    const TgtPos from{attacker.X, attacker.Y};
    // CalcLen gives squared distance, which is enough for ordering. From (2, 2), the cells (5, 2),
    // (3, 3) and (2, 3) score 9, 2 and 1 and are handled in that order.
    std::stable_sort(_tgtPosList.begin(), _tgtPosList.end(),
                     [&from](const TgtPos& a, const TgtPos& b) { return CalcLen(from, a) > CalcLen(from, b); });
    // Becomes true for any character found on a target cell, even one the target type then leaves
    // out, and decides whether the hit sounds play.
    bool met = false;
    for (const TgtPos& cell : _tgtPosList) {
        CreateTargetEffect(cell, attacker);
        // Looked up at this cell's turn, not beforehand, so changes made by earlier hits in the
        // loop are already seen.
        CharacterObject* target = gameEngine ? gameEngine->Find(cell.X, cell.Y) : nullptr;
        if (!target) continue;
        met = true;
        switch (_attackInfo->TargetType) {
            case AttackJsonData::TargetType::Enemy:
                if (target->Type != attacker.Type) AttackProcess(*target, attacker, gameEngine);
                break;
            case AttackJsonData::TargetType::Self:
                // Compares identity, not type, so a self attack takes effect only if the
                // attacker's own cell is in the target list.
                if (target == &attacker) AttackProcess(*target, attacker, gameEngine);
                break;
            case AttackJsonData::TargetType::All: AttackProcess(*target, attacker, gameEngine); break;
        }
    }
    // Skills and enemy attacks sound even when they meet nobody, while a plain attack is silent
    // here without a target.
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

// Applies the attack to one character. Kinds with an optional parameter record skip their call on
// the target when that record is null.
void CharacterAttackAct::AttackProcess(CharacterObject& target, CharacterObject& attacker, GameEngine* gameEngine) {
    AttackInfo& info = *_attackInfo;
    // Taken from the two cells, not from the direction the attacker faces, so an attack on several
    // cells gives each target its own direction.
    const Stick direction = CharacterObject::CalcDirection(attacker.X, attacker.Y, target.X, target.Y);
    // Used by the kinds Basilla, Stop and Slow; the other kinds write no line from here.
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
            // Must follow the damage call, because the tint is read from the final attack values
            // in DamageCalc.
            CreateEffect(target, attacker, false, false);
            break;
        case Kind::Debuff: target.Debuff(attacker, info.DebuffParam, gameEngine, direction); break;
        case Kind::Basilla: {
            // Created per target, so characters hit by the same attack do not share one act and
            // its state.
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
            CreateEffect(target, attacker, true, false);
            break;
        case Kind::NormalDrain:
            if (info.AttackDrainParam)
                target.DamageDrain(attacker, *info.AttackDrainParam, info.SkillParam, gameEngine, direction);
            CreateEffect(target, attacker, false, false);
            break;
        case Kind::NormalDebuff:
            if (info.AttackDebuffParam)
                target.DamageDebuff(attacker, info.ItemUniqueId, info.ItemData, *info.AttackDebuffParam,
                                    info.SkillParam, gameEngine, direction);
            CreateEffect(target, attacker, false, false);
            break;
        case Kind::NormalPush:
            if (info.AttackPushParam)
                target.DamagePush(attacker, *info.AttackPushParam, info.SkillParam, gameEngine, direction,
                                  target.Type == CharacterObject::CharacterType::Enemy);
            // The same rate test as in CreateTargetEffect, so the cell effect and the hit effect
            // agree. Only a push asks for an immediate effect.
            CreateEffect(target, attacker, info.AttackPushParam && info.AttackPushParam->RateDamage > 0, true);
            break;
        case Kind::CriticalOccuDebuff: target.CriticalOccuDebuff(attacker, info.DebuffParam, gameEngine, direction); break;
        case Kind::CriticalPowerDebuff:
            target.CriticalPowerDebuff(attacker, info.DebuffParam, gameEngine, direction);
            break;
    }
}

// Called at most once per attack, however many characters were met. Only the damaging kinds other
// than push distinguish enemy from player; the status kinds fall to the shared debuff sound.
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

// Does nothing while the player is still acting, and goes ahead at once if there is no engine or
// player. IsEnd stays false for this class, so handing over to the new act is its only way out.
void CharacterAttackPollAct::Execute(GameEngine* gameEngine, CharacterObject& c) {
    PlayerObject* player = gameEngine ? gameEngine->Player() : nullptr;
    if (player && !player->IsActEnd()) return;
    auto act = std::make_shared<CharacterAttackAct>();
    // Runs Setup anew with the shared record, so the target cells are read again at this moment,
    // and the motion is Enemy whatever type the waiting act was given.
    act->Setup(_nowX, _nowY, AttackType::Enemy, _direction, _attackInfo);
    // Kept last because it puts another act in this one's place; code after it should not rely on
    // this act's members.
    c.SetActiveAct(gameEngine, act);
}
