#pragma once
// A key-frame curve advanced by frame time: fades, motions, camera moves and
// effects all read their value from one of these.
//
//   FunctionCurve fade;
//   fade.AddKey({FunctionCurve::InterpolateMode::Decel, 0.0f, 0.0f});
//   fade.AddKey({FunctionCurve::InterpolateMode::Linear, 0.5f, 1.0f});
//   ... every frame: fade.Execute(1.0f); alpha = fade.GetValue();
#include <vector>

class FunctionCurve {
public:
    enum class InterpolateMode { Linear = 0, Accel = 1, Decel = 2 };
    enum class LoopType { Clamp = 0, Repeat = 1, Endless = 2 };

    // How to go from this key to the next one.
    struct FunctionKey {
        InterpolateMode Interpolate = InterpolateMode::Linear;
        float Frame = 0.0f;
        float Value = 0.0f;
    };

    // Current position on the curve; writing it directly skips the loop mode.
    float Frame = 0.0f;
    // Exponent of Accel and Decel, shared by all keys.
    float Power = 2.0f;
    LoopType LoopMode = LoopType::Clamp;

    // Keys are expected in ascending frame order; they are not sorted.
    void AddKey(const FunctionKey& key) { _functionKeys.push_back(key); }
    void Clear();
    void Reset();

    // Advances by the last frame's scaled duration times speed.
    void Execute(float speed);
    void SetFrame(float frame);
    float GetValue() const;

    // Frame of the first / last key (0 for a curve without keys).
    float GetStartFrame() const;
    float GetEndFrame() const;

    // A clamped curve ran past its keys.
    bool IsEnd() const { return _end; }

private:
    void WrapRepeat(float start, float end);
    void FoldRepeat(float start, float end, float length);

    bool _end = false;
    std::vector<FunctionKey> _functionKeys;
};
