#pragma once
// The motion effects of the scenario: small components added to a stand image
// or the message window that run on their own and remove themselves when done.
// Commands that wait simply look, each frame, whether the effect is still there.
#include "game/core/Coroutine.h"
#include "game/core/CustomBehaviour.h"
#include "game/core/FunctionCurve.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"
#include "platform/routine/Routine.h"

class CustomAdvEffect : public CustomBehaviour {
protected:
    void Update() override { _coroutine.Update(); }
    // Ends the effect; the component is gone for every later look.
    void Remove();
    // The local position, read and written through the layout rectangle when there is one.
    platform::Vector3 LocalPosition();
    void SetLocalPosition(const platform::Vector3& position);

    Coroutine _coroutine;
};

// Moves and scales the stand image of its object linearly to a target.
class TransformAdvEffect : public CustomAdvEffect {
public:
    // The duration is time / speed; a zero time puts the image there at once.
    void Setup(platform::Vector2 scale, platform::Vector2 position, float time, float speed);

protected:
    void Start() override;
    void Update() override;

private:
    platform::Vector2 _velocityScale;
    platform::Vector2 _velocityPosition;
    platform::Vector2 _targetScale;
    platform::Vector2 _targetPosition;
    float _targetTime = 0.0f;
    float _execTime = 0.0f;
    float _speed = 1.0f;
};

// Shakes its object for a time; the speed scales the amplitude, not the time.
class TiltAdvEffect : public CustomAdvEffect {
public:
    void Setup(float time, float power, float speed);

protected:
    void Start() override;

private:
    platform::Routine Shake();

    float _tiltTime = 0.0f;
    float _tiltPower = 0.0f;
    float _speed = 1.0f;
};

// Offsets its object's height by a curve run at speed times real time.
class FunctionCureveAdvEffect : public CustomAdvEffect {
public:
    void Setup(const FunctionCurve& curve, float speed);

protected:
    void Start() override;

private:
    platform::Routine Offset();

    FunctionCurve _curve;
    float _speed = 1.0f;
};
