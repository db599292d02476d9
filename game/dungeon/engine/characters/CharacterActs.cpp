/*
 * Plays the visible actions of characters: standing, stepping, being hit or pushed, picking up an
 * item, the Lla jump and recovering. Setup stores cells and curves and arms the first frame;
 * Execute calls the base first, which runs Start once, and then advances time and position. The
 * logical cell is settled when a movement ends, and acts may then hand the character to another
 * act, as a push does on death. The shared skill helpers for cut-in, chant, cost and sound are
 * here too.
 */
#include "game/core/SoundManager.h"
#include "game/data/ColorCalc.h"
#include "game/dungeon/engine/effects/CustomGameEffectBridge.h"
#include "game/dungeon/engine/effects/SkillCutinBridge.h"
#include "game/dungeon/engine/run/GameEngine.h"
#include "game/dungeon/engine/objects/BasicObject.h"
#include "game/dungeon/engine/characters/ActUtil.h"
#include "game/dungeon/engine/characters/CharacterDamageAct.h"
#include "game/dungeon/engine/characters/CharacterItemGetAct.h"
#include "game/dungeon/engine/characters/CharacterLlaAct.h"
#include "game/dungeon/engine/characters/CharacterPushAct.h"
#include "game/dungeon/engine/characters/CharacterRecoverAct.h"
#include "game/dungeon/engine/objects/ItemObject.h"
#include "game/dungeon/engine/characters/PlayerObject.h"
#include "game/dungeon/engine/characters/CharacterMoveAct.h"
#include "game/dungeon/engine/characters/CharacterNewtralAct.h"
#include "game/dungeon/engine/characters/CharacterObject.h"
#include "platform/object/Time.h"

using Stick = InputController::StickDirection;

// Puts the character back exactly on its logical cell, clearing any offset a former act left.
void CharacterNewtralAct::Start(GameEngine*, CharacterObject& c) { c.SetPosition(c.X, c.Y); }

void CharacterNewtralAct::Execute(GameEngine* gameEngine, CharacterObject& c) {
    CharacterAct::Execute(gameEngine, c);
    if (c.PlayerFlg) c.PlayAnimation("Stay", 2.0f);
}

// Prepares a step between two cells. The grid's y runs along the world's z axis, so index 1 of
// both position arrays holds z; the height comes from OffsetY during the move.
void CharacterMoveAct::Setup(int nowX, int nowY, int tgtX, int tgtY) {
    const platform::Vector3 now = BasicObject::CalcPosition(nowX, nowY);
    const platform::Vector3 tgt = BasicObject::CalcPosition(tgtX, tgtY);
    _nowPos[0] = now.x;
    _nowPos[1] = now.z;
    _tgtPos[0] = tgt.x;
    _tgtPos[1] = tgt.z;
    _tgtX = tgtX;
    _tgtY = tgtY;
    _end = false;
    _time = 0.0f;
    // Lets the same act object be set up again for another step and still run Start.
    SetFirst();
}

void CharacterMoveAct::Start(GameEngine*, CharacterObject& c) {
    if (c.PlayerFlg) c.PlayAnimation("Walk", 2.0f);
}

void CharacterMoveAct::Execute(GameEngine* gameEngine, CharacterObject& c) {
    CharacterAct::Execute(gameEngine, c);
    // Read every frame: the move-mode switch reaches steps already under way.
    const float length = MoveTime * BiSpeed;
    _time += platform::Time::DeltaTime();
    // Holding the time at the length keeps the ratio at 1 at most, so a long frame cannot carry
    // the character past the target.
    if (_time >= length) {
        _time = length;
        _end = true;
    }
    // A length of 0 counts as arrived at once and avoids dividing by zero.
    const float t = length > 0.0f ? _time / length : 1.0f;
    c.transform()->SetPosition({_nowPos[0] + (_tgtPos[0] - _nowPos[0]) * t, c.OffsetY,
                                _nowPos[1] + (_tgtPos[1] - _nowPos[1]) * t});
    if (!_end) return;
    // This act leaves the logical cell alone until arrival; while the step is under way only the
    // picture moves.
    c.SetPositionLogic(_tgtX, _tgtY);
    // An item on the cell hands the character over to the pick-up.
    if (ActUtil::GoalAndItemGet(gameEngine, c, _tgtX, _tgtY)) _end = false;
}

void CharacterDamageAct::Setup(int nowX, int nowY, bool enemy, Stick direction, bool death, bool critical) {
    _nowX = nowX;
    _nowY = nowY;
    _enemy = enemy;
    _direction = direction;
    _death = death;
    _critical = critical;
    _end = false;
    const platform::Vector3 start = BasicObject::CalcPosition(nowX, nowY);
    const auto [dx, dy] = CharacterObject::DirectionStep(direction);
    // How far the hit throws the character from its cell, as a share of the direction step:
    // enemies move three times as far as others.
    const float share = enemy ? 0.6f : 0.2f;
    const float px = start.x + static_cast<float>(dx) * share, py = start.z + static_cast<float>(dy) * share;
    using Mode = FunctionCurve::InterpolateMode;
    _fCurveX.Clear();
    _fCurveY.Clear();
    // Here the curves stay flat and serve as a timer of 1.4; Execute does not apply their
    // position.
    if (StillDeath()) {
        _fCurveX.Power = _fCurveY.Power = 1.0f;
        _fCurveX.AddKey({Mode::Linear, 0.0f, start.x});
        _fCurveX.AddKey({Mode::Linear, 1.4f, start.x});
        _fCurveY.AddKey({Mode::Linear, 0.0f, start.z});
        _fCurveY.AddKey({Mode::Linear, 1.4f, start.z});
    } else {
        // Out to the thrown point by 0.2 and back on the cell by 0.4. The x curve has one more key
        // at 0.45, and since Execute asks the x curve for the end, the character rests briefly
        // before the act finishes.
        _fCurveX.Power = _fCurveY.Power = 3.0f;
        _fCurveX.AddKey({Mode::Decel, 0.0f, start.x});
        _fCurveX.AddKey({Mode::Linear, 0.2f, px});
        _fCurveX.AddKey({Mode::Linear, 0.4f, start.x});
        _fCurveX.AddKey({Mode::Linear, 0.45f, start.x});
        _fCurveY.AddKey({Mode::Decel, 0.0f, start.z});
        _fCurveY.AddKey({Mode::Linear, 0.2f, py});
        _fCurveY.AddKey({Mode::Linear, 0.4f, start.z});
    }
    _fCurveX.Reset();
    _fCurveY.Reset();
    SetFirst();
}

void CharacterDamageAct::Start(GameEngine*, CharacterObject& c) {
    if (_critical)
        if (SoundManager* sound = SoundManager::Instance()) sound->PlayCriticalSe();
    if (StillDeath())
        c.PlayAnimation("Down", 1.0f);
    else
        c.PlayAnimation("Damage", 1.5f);
    c.FaceAgainst(_direction);
}

void CharacterDamageAct::Execute(GameEngine* gameEngine, CharacterObject& c) {
    CharacterAct::Execute(gameEngine, c);
    _fCurveX.Execute(1.0f);
    _fCurveY.Execute(1.0f);
    if (!StillDeath()) c.transform()->SetPosition({_fCurveX.GetValue(), c.OffsetY, _fCurveY.GetValue()});
    // The _end test makes this block run once, so Dead is not called again if Execute goes on
    // being called. The character is put on its cell before it dies.
    if (_fCurveX.IsEnd() && !_end) {
        _end = true;
        c.SetPosition(_nowX, _nowY);
        if (_death) c.Dead(gameEngine);
    }
}

bool CharacterAct::IsSkillCutin(const CharacterObject& c, bool useItem) {
    // BiSpeed multiplies the duration of a step, so at 0.6 or below steps are quick and the cut-in
    // is skipped.
    return !useItem && c.PlayerFlg && CharacterMoveAct::BiSpeed > 0.6f;
}

void CharacterAct::SkillCutin(GameEngine* gameEngine, CharacterObject& c) {
    const CharacterParam& p = *c.Param;
    const platform::Color black{0.0f, 0.0f, 0.0f, 1.0f};
    // An empty weapon or armour slot shows as black. Weapon and armour go through different colour
    // calculations.
    const platform::Color weapon =
        p.WeaponParam ? ColorCalc::CalcWeaponColor(p.WeaponParam->Status).ConvertColor() : black;
    const platform::Color armor = p.ArmorParam ? ColorCalc::CalcGameColor(p.ArmorParam->Status).ConvertColor() : black;
    SkillCutinBridge::Instantiate(gameEngine ? gameEngine->MapCamera() : nullptr, p.Status().ConvertColor(), weapon,
                                  armor, nullptr);
}

void CharacterAct::CreateChant(const platform::Vector3& position, const ColorRGB& power) {
    const platform::Color color = ColorCalc::CalcEffectColor(power).ConvertColor();
    // Position and colour are captured by value, so the callback does not depend on this call
    // still running. The sound is played inside it, so no effect means no sound.
    CustomGameEffectBridge::Instantiate("Chant", [position, color](CustomGameEffectBridge* effect) {
        if (!effect) return;
        PlaySe(&SoundDatabase::SkillChantSe);
        effect->SetColor(color);
        effect->SetPosition(position);
    });
}

void CharacterAct::UseSkillCost(CharacterObject& c, const ColorRGB& cost) {
    ColorRGB& status = c.Param->Status();
    // The reference writes straight into the character's status. A channel of 10 with a cost of 30
    // goes to -20, is clamped to 0 and then lifted to 1.
    status = status - cost;
    status.Clamp();
    CharacterObject::ClampColorStatus(*c.Param);
}

void CharacterAct::PlaySe(SoundDatabase::Clip SoundDatabase::*clip) {
    // The caller names a clip as a member of the database, and it is looked up here, once a sound
    // manager is known to exist.
    if (SoundManager* sound = SoundManager::Instance()) sound->PlaySoundEffect(sound->Database().*clip);
}

void CharacterPushAct::Setup(GameEngine* gameEngine, int playerX, int playerY, int enemyX, int enemyY, int moveValue,
                             bool, Stick, bool death, bool critical) {
    _death = death;
    _critical = critical;
    _end = false;
    _moveSkill = ActUtil::MoveSkil{};
    // Fixes the end cell and moves the occupied mark on the map at once, before the first frame of
    // the animation. All that follows reads the target it leaves, so it has to come first.
    _moveSkill.SetupPushAttack(gameEngine, playerX, playerY, enemyX, enemyY, moveValue);
    // The direction comes from the cells really travelled, not from the caller's argument.
    _direction = CharacterObject::CalcDirection(enemyX, enemyY, _moveSkill.TgtX, _moveSkill.TgtY);
    const platform::Vector3 start = BasicObject::CalcPosition(enemyX, enemyY);
    const platform::Vector3 end = BasicObject::CalcPosition(_moveSkill.TgtX, _moveSkill.TgtY);
    using Mode = FunctionCurve::InterpolateMode;
    _fCurveX.Clear();
    _fCurveY.Clear();
    _fCurveX.Power = _fCurveY.Power = 3.0f;
    _fCurveX.AddKey({Mode::Decel, 0.0f, start.x});
    // Both curves end at MoveTime, so Execute can ask the x curve alone for the end.
    _fCurveX.AddKey({Mode::Linear, MoveTime, end.x});
    _fCurveY.AddKey({Mode::Decel, 0.0f, start.z});
    _fCurveY.AddKey({Mode::Linear, MoveTime, end.z});
    _fCurveX.Reset();
    _fCurveY.Reset();
    SetFirst();
}

void CharacterPushAct::Start(GameEngine*, CharacterObject& c) {
    c.PlayAnimation("Damage", 1.5f);
    c.FaceAgainst(_direction);
}

void CharacterPushAct::Execute(GameEngine* gameEngine, CharacterObject& c) {
    CharacterAct::Execute(gameEngine, c);
    _fCurveX.Execute(1.0f);
    _fCurveY.Execute(1.0f);
    c.transform()->SetPosition({_fCurveX.GetValue(), c.OffsetY, _fCurveY.GetValue()});
    // Until the curve ends only the picture moves; after that _end keeps the arrival from being
    // handled twice.
    if (!_fCurveX.IsEnd() || _end) return;
    _end = true;
    c.SetPosition(_moveSkill.TgtX, _moveSkill.TgtY);
    if (_death) {
        // The push never ends by itself: the death reaction takes over.
        _end = false;
        auto act = std::make_shared<CharacterDamageAct>();
        // The reaction plays on the cell where the push stopped, not where it began, and carries
        // the critical flag on to its own Start.
        act->Setup(_moveSkill.TgtX, _moveSkill.TgtY, true, _direction, true, _critical);
        c.SetActiveAct(gameEngine, act);
    } else if (ActUtil::GoalAndItemGet(gameEngine, c, _moveSkill.TgtX, _moveSkill.TgtY)) {
        _end = false;
    }
}

// Prepares the pick-up and locks input already here, before the first executed frame.
void CharacterItemGetAct::Setup(ItemObject* itemObject) {
    _item = itemObject;
    _time = 0.0f;
    _get = false;
    // A new flag for each pick-up: a late callback of an earlier one holds a weak reference to the
    // old flag and cannot finish this one.
    _finish = std::make_shared<bool>(false);
    InputController::SetCurrentInputLock(true);
    SetFirst();
}

void CharacterItemGetAct::Start(GameEngine*, CharacterObject& c) {
    c.PlayAnimation("ItemGet", 4.0f);
    PlaySe(&SoundDatabase::ItemGet);
}

void CharacterItemGetAct::Execute(GameEngine* gameEngine, CharacterObject& c) {
    CharacterAct::Execute(gameEngine, c);
    _time += platform::Time::DeltaTime();
    // The pick-up is requested once, on the first frame; later frames just add time.
    if (_get) return;
    _get = true;
    auto* player = dynamic_cast<PlayerObject*>(&c);
    ItemObject* item = _item.get();
    if (!player || !item) {
        // Nothing to pick up any more: the act only waits out its time.
        *_finish = true;
        // No pick-up is started on this path, so the lock taken in Setup is released here.
        InputController::SetCurrentInputLock(false);
        return;
    }
    // The callback may arrive after the act is gone; the weak reference then fails to lock and
    // nothing is written.
    std::weak_ptr<bool> finish = _finish;
    player->GetItem(gameEngine, item, [finish] {
        if (auto f = finish.lock()) *f = true;
    });
}

// Builds the height curve: level until 1.0, then up to 100 by 2.0. An enemy is back down at 2.1,
// while others stay up until 2.5, land at 3.5 and rest until 4.0.
void CharacterLlaAct::Start(GameEngine*, CharacterObject& c) {
    using Mode = FunctionCurve::InterpolateMode;
    _fCurve.Clear();
    _fCurve.Power = 3.0f;
    _fCurve.AddKey({Mode::Linear, 0.0f, c.OffsetY});
    _fCurve.AddKey({Mode::Accel, 1.0f, c.OffsetY});
    _fCurve.AddKey({Mode::Linear, 2.0f, 100.0f});
    if (_enemy) {
        _fCurve.AddKey({Mode::Linear, 2.1f, c.OffsetY});
    } else {
        _fCurve.AddKey({Mode::Decel, 2.5f, 100.0f});
        _fCurve.AddKey({Mode::Linear, 3.5f, c.OffsetY});
        _fCurve.AddKey({Mode::Linear, 4.0f, c.OffsetY});
    }
    _fCurve.Reset();
    _angle = 0.0f;
    _speed = 0.0f;
    _started = true;
}

void CharacterLlaAct::Execute(GameEngine* gameEngine, CharacterObject& c) {
    CharacterAct::Execute(gameEngine, c);
    const float dt = platform::Time::DeltaTime();
    _fCurve.Execute(1.0f);
    const float frame = _fCurve.Frame;
    // Both events below compare the curve's own clock and carry a flag, so each happens once even
    // if a long frame skips past its moment.
    if (!_jump && frame > _mid) {
        _jump = true;
        c.LlaJump(gameEngine);
    }
    if (!_effect && frame > 1.0f) {
        _effect = true;
        PlaySe(&SoundDatabase::LlaSe);
        CustomGameEffectBridge::InstantiateAt("Lla", c.GetPosition(), platform::Color{0.08f, 0.45f, 0.35f, 1.0f});
    }
    if (frame < 3.7f) {
        platform::Transform* t = c.transform();
        const platform::Vector3 p = t->Position();
        // Only the height is replaced; x and z are read back from the transform, so a change of
        // place made by LlaJump is kept.
        t->SetPosition({p.x, _fCurve.GetValue(), p.z});
        // The spin speeds up by 360 degrees per second each second: after one second it turns at
        // 360 per second and has covered about 180 degrees.
        _speed += dt * 360.0f;
        _angle += _speed * dt;
        t->SetEulerAngles({0.0f, _angle, 0.0f});
    } else {
        c.DownAnim();
    }
    // An enemy's curve has its last key at 2.1, short of the 3.7 tested above, so the end asks for
    // the landing pose separately.
    if (IsEnd()) c.DownAnim();
}

// Beyond the base's first-frame work this just adds up time; position and status are not touched
// here.
void CharacterRecoverAct::Execute(GameEngine* gameEngine, CharacterObject& c) {
    CharacterAct::Execute(gameEngine, c);
    _time += platform::Time::DeltaTime();
}
