/*
 * Carries out the standing, walking and being-hit acts of a character. Setup stores the cells and
 * timing and rearms the act; Execute, called frame by frame, runs Start first and then moves the
 * character. The walking and hit acts set _end when their motion is over, and the drawn position
 * is settled on a cell at that point.
 */
#include "game/core/SoundManager.h"
#include "game/dungeon/engine/BasicObject.h"
#include "game/dungeon/engine/CharacterDamageAct.h"
#include "game/dungeon/engine/CharacterMoveAct.h"
#include "game/dungeon/engine/CharacterNewtralAct.h"
#include "game/dungeon/engine/CharacterObject.h"
#include "platform/object/Time.h"

using Stick = InputController::StickDirection;

// Puts the character back on its logical cell, clearing any leftover of an earlier motion.
void CharacterNewtralAct::Start(GameEngine*, CharacterObject& c) { c.SetPosition(c.X, c.Y); }

void CharacterNewtralAct::Execute(GameEngine* gameEngine, CharacterObject& c) {
    CharacterAct::Execute(gameEngine, c);
    if (c.PlayerFlg) c.PlayAnimation("Stay", 2.0f);
}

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
    // The act object can be set up again; without this Start would be skipped on its second use.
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
    // Clamped so the last frame lands exactly on the target: with a length of 0.2 and a time of
    // 0.25, t is 1, not 1.25.
    if (_time >= length) {
        _time = length;
        _end = true;
    }
    // A zero length counts as finished at once and avoids dividing by zero.
    const float t = length > 0.0f ? _time / length : 1.0f;
    c.transform()->SetPosition({_nowPos[0] + (_tgtPos[0] - _nowPos[0]) * t, c.OffsetY,
                                _nowPos[1] + (_tgtPos[1] - _nowPos[1]) * t});
    // The logical cell changes at the end of the step; until then just the drawn position moves.
    if (_end) c.SetPositionLogic(_tgtX, _tgtY);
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
    // An enemy is knocked 0.6 of a cell, others 0.2. An enemy on cell (3, 2) with a step of (1, 0)
    // swings out to x 3.6 and back to 3.
    const float share = enemy ? 0.6f : 0.2f;
    const float px = start.x + static_cast<float>(dx) * share, py = start.z + static_cast<float>(dy) * share;
    using Mode = FunctionCurve::InterpolateMode;
    _fCurveX.Clear();
    _fCurveY.Clear();
    if (StillDeath()) {
        _fCurveX.Power = _fCurveY.Power = 1.0f;
        _fCurveX.AddKey({Mode::Linear, 0.0f, start.x});
        _fCurveX.AddKey({Mode::Linear, 1.4f, start.x});
        _fCurveY.AddKey({Mode::Linear, 0.0f, start.z});
        _fCurveY.AddKey({Mode::Linear, 1.4f, start.z});
    } else {
        _fCurveX.Power = _fCurveY.Power = 3.0f;
        _fCurveX.AddKey({Mode::Decel, 0.0f, start.x});
        _fCurveX.AddKey({Mode::Linear, 0.2f, px});
        _fCurveX.AddKey({Mode::Linear, 0.4f, start.x});
        // Holds x in place a little longer than y. Execute takes the end of the act from the x
        // curve, so this key sets its length.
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
    // The _end check lets this block run once per Setup, so Dead is not called again on later
    // frames. The character is back on its cell before Dead runs.
    if (_fCurveX.IsEnd() && !_end) {
        _end = true;
        c.SetPosition(_nowX, _nowY);
        if (_death) c.Dead(gameEngine);
    }
}
