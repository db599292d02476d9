#include "game/core/FunctionCurve.h"

#include <cmath>
#include <limits>

#include "platform/object/Time.h"

void FunctionCurve::Clear() {
    _functionKeys.clear();
    _end = false;
    Frame = 0.0f;
}

void FunctionCurve::Reset() {
    _end = false;
    Frame = 0.0f;
}

void FunctionCurve::Execute(float speed) { SetFrame(Frame + platform::Time::DeltaTime() * speed); }

float FunctionCurve::GetStartFrame() const { return _functionKeys.empty() ? 0.0f : _functionKeys.front().Frame; }

float FunctionCurve::GetEndFrame() const { return _functionKeys.empty() ? 0.0f : _functionKeys.back().Frame; }

void FunctionCurve::SetFrame(float frame) {
    Frame = frame;
    if (_functionKeys.empty()) return;
    const float start = GetStartFrame();
    const float end = GetEndFrame();
    switch (LoopMode) {
        case LoopType::Clamp:
            // Only running past a key sets the end; resting on the last key does not.
            if (Frame > end) {
                Frame = end;
                _end = true;
            }
            if (Frame < start) {
                Frame = start;
                _end = true;
            }
            break;
        case LoopType::Repeat:
            WrapRepeat(start, end);
            break;
        case LoopType::Endless:
            break;
    }
}

void FunctionCurve::WrapRepeat(float start, float end) {
    const float length = end - start;
    if (!(length > 0.0f)) {
        Frame = start;
        return;
    }
    // Whole periods are taken off one at a time, as the curve is normally only a
    // little past its end. A position so far out (or infinite) that a period no
    // longer changes it is folded in one go instead of looping for ever.
    while (Frame >= end) {
        const float next = Frame - length;
        if (!(next < Frame)) return FoldRepeat(start, end, length);
        Frame = next;
    }
    while (Frame < start) {
        const float next = Frame + length;
        if (!(next > Frame)) return FoldRepeat(start, end, length);
        Frame = next;
    }
}

void FunctionCurve::FoldRepeat(float start, float end, float length) {
    float folded = start + std::fmod(Frame - start, length);
    if (folded < start) folded += length;
    Frame = (folded >= start && folded < end) ? folded : start;
}

float FunctionCurve::GetValue() const {
    const std::size_t count = _functionKeys.size();
    if (count == 0) return 0.0f;
    if (count == 1) return _functionKeys[0].Value;

    std::size_t i = 0;
    for (std::size_t k = 0; k + 1 < count; ++k) {
        if (_functionKeys[k].Frame <= Frame) {
            i = k;
        } else {
            break;
        }
    }
    const FunctionKey& from = _functionKeys[i];
    const FunctionKey& to = _functionKeys[i + 1];
    const float span = to.Frame - from.Frame;
    if (span < std::numeric_limits<float>::denorm_min()) return from.Value;

    // Not clamped: outside the keys the first or last segment goes on.
    const float u = (Frame - from.Frame) / span;
    float w;
    switch (from.Interpolate) {
        case InterpolateMode::Linear:
            w = u;
            break;
        case InterpolateMode::Accel:
            w = std::pow(u, Power);
            break;
        case InterpolateMode::Decel:
            w = 1.0f - std::pow(1.0f - u, Power);
            break;
        default:
            return from.Value;
    }
    return (1.0f - w) * from.Value + w * to.Value;
}
