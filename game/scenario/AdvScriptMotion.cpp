/*
 * Starts motion effects on stand images or the message window and holds the script until they end.
 * The shared base reads the common keys and delays Begin until a loading image has arrived;
 * subclasses supply Begin and IsDone. An effect's end is seen by its component being gone from the
 * object, so no callback or timer is kept here. Begin sets _next itself when there is no target or
 * no wait is asked for.
 */
#include "game/scenario/AdvScriptMotion.h"

#include "game/scenario/CustomAdvEffect.h"
#include "game/scenario/MessageWindow.h"
#include "game/scenario/ScriptValues.h"

bool AdvScriptMotionCommand::LoadMotionParam(const AdvScriptParam& param) {
    if (param.Name == "Instance")
        _instanceName = param.Value;
    else if (param.Name == "Wait")
        _wait = ParseFlag(param.Value);
    else if (param.Name == "Speed")
        ScriptValues::ReadSpeed(param.Value, _speed);
    else
        return false;
    return true;
}

CharacterImage* AdvScriptMotionCommand::FindImage(AdventureScreen& screen) const {
    return _instanceName ? screen.FindCharacter(*_instanceName) : nullptr;
}

void AdvScriptMove::LoadParam(const AdvScriptParam& param) {
    // Shared keys are taken first; what is left over is checked for Position.
    if (LoadMotionParam(param)) return;
    if (param.Name == "Position") ScriptValues::ReadPosition(param.Value, _position);
}

void AdvScriptMotionCommand::Init(AdventureScreen& screen, MessageWindow& message, AdventureParam&) {
    // _started stays false here, so Execute calls Init again on later frames. _next is still false
    // too, so even a command with Wait:false holds the script until the image arrives.
    if (_instanceName && screen.IsLoading(*_instanceName)) return;
    _started = true;
    Begin(screen, message);
}

void AdvScriptMotionCommand::Execute(AdventureScreen& screen, MessageWindow& message, AdventureParam& param) {
    if (!_started) {
        Init(screen, message, param);
        return;
    }
    // Begin has already set _next for commands that do not wait, so IsDone is asked just by those
    // that do.
    if (_wait && !_next && IsDone(screen, message)) _next = true;
}

void AdvScriptMove::Begin(AdventureScreen& screen, MessageWindow&) {
    CharacterImage* image = FindImage(screen);
    // Nothing to move: waiting would hold the scenario until the player skips it.
    if (image == nullptr || !_wait) _next = true;
    if (image == nullptr) return;
    image->gameObject()->AddComponent<TransformAdvEffect>()->Setup(
        {0.8f, 0.8f}, {AdventureScreen::PositionX(_position), -200.0f}, 0.2f, _speed);
}

bool AdvScriptMove::IsDone(AdventureScreen& screen, MessageWindow&) {
    CharacterImage* image = FindImage(screen);
    // An image removed during the motion also counts as done, or the script would wait on an
    // effect that can no longer be found.
    return image == nullptr || !image->gameObject()->HasComponent<TransformAdvEffect>();
}

// The target is looked up afresh on each call. If the image disappears during a tilt, IsDone looks
// at the message window instead and ends once that has no tilt effect.
platform::GameObject* AdvScriptTilt::FindTarget(AdventureScreen& screen, MessageWindow& message) const {
    if (CharacterImage* image = FindImage(screen)) return image->gameObject();
    platform::RectTransform* window = message.Window();
    return window != nullptr ? window->gameObject() : nullptr;
}

void AdvScriptTilt::Begin(AdventureScreen& screen, MessageWindow& message) {
    platform::GameObject* target = FindTarget(screen, message);
    if (target == nullptr || !_wait) _next = true;
    if (target == nullptr) return;
    target->AddComponent<TiltAdvEffect>()->Setup(_tiltTime, _tiltPower, _speed);
}

bool AdvScriptTilt::IsDone(AdventureScreen& screen, MessageWindow& message) {
    platform::GameObject* target = FindTarget(screen, message);
    return target == nullptr || !target->HasComponent<TiltAdvEffect>();
}

void AdvScriptCurveCommand::Begin(AdventureScreen& screen, MessageWindow&) {
    // Darkens the other images and lights the named one; without an instance the empty name is
    // passed.
    screen.SetFocus(_instanceName.value_or(std::string()));
    CharacterImage* image = FindImage(screen);
    if (image == nullptr || !_wait) _next = true;
    if (image == nullptr) return;
    image->gameObject()->AddComponent<FunctionCureveAdvEffect>()->Setup(MakeCurve(), _speed);
}

bool AdvScriptCurveCommand::IsDone(AdventureScreen& screen, MessageWindow&) {
    CharacterImage* image = FindImage(screen);
    return image == nullptr || !image->gameObject()->HasComponent<FunctionCureveAdvEffect>();
}

FunctionCurve AdvScriptNod::Curve() {
    using M = FunctionCurve::InterpolateMode;
    FunctionCurve curve;
    curve.Power = 2.0f;
    curve.LoopMode = FunctionCurve::LoopType::Clamp;
    // The keys begin and end at 0, so the nod closes where it began. On the first linear stretch,
    // 0.25 lies halfway between 0 and 0.5 and gives -10.
    curve.AddKey({M::Linear, 0.0f, 0.0f});
    curve.AddKey({M::Linear, 0.5f, -20.0f});
    curve.AddKey({M::Linear, 0.7f, -21.0f});
    curve.AddKey({M::Linear, 1.2f, 0.0f});
    return curve;
}

FunctionCurve AdvScriptJump::Curve() {
    using M = FunctionCurve::InterpolateMode;
    FunctionCurve curve;
    curve.Power = 3.0f;
    curve.LoopMode = FunctionCurve::LoopType::Clamp;
    curve.AddKey({M::Decel, 0.0f, 0.0f});
    curve.AddKey({M::Linear, 0.05f, 23.0f});
    // Peaks at 25, swings past zero to -3 at 0.1, then settles at 0.
    curve.AddKey({M::Accel, 0.06f, 25.0f});
    curve.AddKey({M::Decel, 0.1f, -3.0f});
    curve.AddKey({M::Linear, 0.15f, 0.0f});
    return curve;
}
