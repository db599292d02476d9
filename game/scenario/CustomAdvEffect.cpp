/*
 * Animates the object an effect is attached to, until the effect removes itself. Setup has to come
 * before Start, which turns the given values into velocities or starts the routine that uses them.
 * The transform effect moves in its own Update; the tilt and curve effects run as routines stepped
 * by the base Update.
 */
#include "game/scenario/CustomAdvEffect.h"

#include "game/scenario/CharacterImage.h"
#include "platform/object/Random.h"
#include "platform/object/Time.h"
#include "platform/ui/RectTransform.h"

// Deferred to the end of the frame, so a routine may remove its own effect.
void CustomAdvEffect::Remove() { platform::Object::Destroy(this); }

platform::Vector3 CustomAdvEffect::LocalPosition() {
    if (auto* rect = dynamic_cast<platform::RectTransform*>(transform())) return rect->LocalPosition();
    return transform()->LocalPosition();
}

void CustomAdvEffect::SetLocalPosition(const platform::Vector3& position) {
    if (auto* rect = dynamic_cast<platform::RectTransform*>(transform()))
        rect->SetLocalPosition(position);
    else
        transform()->SetLocalPosition(position);
}

void TransformAdvEffect::Setup(platform::Vector2 scale, platform::Vector2 position, float time, float speed) {
    _targetScale = scale;
    _targetPosition = position;
    _speed = speed;
    // A time of 2 at speed 4 gives 0.25 * 2 = 0.5 seconds.
    _targetTime = (1.0f / speed) * time;
}

void TransformAdvEffect::Start() {
    CharacterImage* image = GetComponent<CharacterImage>();
    if (image == nullptr) return;
    // Avoids dividing by zero below. The effect itself stays until its first Update, which finds
    // the time reached and removes it.
    if (_targetTime == 0.0f) {
        image->SetScale(_targetScale);
        image->SetPosition(_targetPosition);
        return;
    }
    // Distance over duration: 100 units in 0.5 seconds make 200 units per second.
    _velocityPosition = (_targetPosition - image->Position()) * (1.0f / _targetTime);
    _velocityScale = (_targetScale - image->Scale()) * (1.0f / _targetTime);
}

void TransformAdvEffect::Update() {
    CustomAdvEffect::Update();
    CharacterImage* image = GetComponent<CharacterImage>();
    if (image == nullptr) {
        Remove();
        return;
    }
    const float dt = platform::Time::DeltaTime();
    _execTime += dt;
    image->SetScale(image->Scale() + _velocityScale * dt);
    image->SetPosition(image->Position() + _velocityPosition * dt);
    if (_targetTime <= _execTime) {
        // The last frame usually passes the target a little, so the exact values are set to end
        // there.
        image->SetScale(_targetScale);
        image->SetPosition(_targetPosition);
        Remove();
    }
}

void TiltAdvEffect::Setup(float time, float power, float speed) {
    _tiltTime = time;
    _tiltPower = power;
    _speed = speed;
}

void TiltAdvEffect::Start() { _coroutine.Start(Shake()); }

platform::Routine TiltAdvEffect::Shake() {
    float t = 0.0f;
    // Each offset is taken from this starting point, not from the last one, so the shaking cannot
    // wander away.
    const platform::Vector3 p0 = LocalPosition();
    const float amplitude = _tiltPower * _speed;
    while (t < _tiltTime) {
        t += platform::Time::DeltaTime();
        const float a = platform::CosmeticRandom::Range(-amplitude, amplitude);
        const float b = platform::CosmeticRandom::Range(-amplitude, amplitude);
        SetLocalPosition({p0.x + a, p0.y + b, 0.0f});
        co_yield nullptr;
    }
    Remove();
}

void FunctionCureveAdvEffect::Setup(const FunctionCurve& curve, float speed) {
    _curve = curve;
    _speed = speed;
}

void FunctionCureveAdvEffect::Start() { _coroutine.Start(Offset()); }

platform::Routine FunctionCureveAdvEffect::Offset() {
    const platform::Vector3 p0 = LocalPosition();
    for (;;) {
        // Tested before the step, so the curve's last value stays visible for a frame before the
        // effect goes.
        if (_curve.IsEnd()) {
            Remove();
            co_return;
        }
        _curve.SetFrame(_curve.Frame + _speed * platform::Time::DeltaTime());
        // The curve value is added to the starting height, so offsets do not pile up from frame to
        // frame.
        SetLocalPosition({p0.x, p0.y + _curve.GetValue(), p0.z});
        co_yield nullptr;
    }
}
