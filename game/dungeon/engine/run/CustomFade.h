#pragma once
// The floor title card's fades: fixed pairs of alpha curves (cover and text)
// advanced on frame time, with their completion actions run once.
#include <functional>

#include "game/core/FunctionCurve.h"

class CustomFade {
public:
    using Action = std::function<void()>;
    static constexpr float BackTime = 0.8f;
    static constexpr float TextTime = 0.2f;
    static constexpr float StayTime = 1.0f;

    virtual ~CustomFade() = default;
    // Advances both curves by the frame time, then checks completion.
    virtual void Update();
    virtual void Reset();
    void SetComplete(Action onComplete) { _onComplete = std::move(onComplete); }
    float GetBackAlpha() const { return _backAlpha.GetValue(); }
    float GetTextAlpha() const { return _textAlpha.GetValue(); }

protected:
    void AddBack(float frame, float value) { _backAlpha.AddKey({FunctionCurve::InterpolateMode::Linear, frame, value}); }
    void AddText(float frame, float value) { _textAlpha.AddKey({FunctionCurve::InterpolateMode::Linear, frame, value}); }
    bool BothEnded() const { return _backAlpha.IsEnd() && _textAlpha.IsEnd(); }
    // Runs the completion action the first time only.
    void Complete();

    FunctionCurve _backAlpha;
    FunctionCurve _textAlpha;
    Action _onComplete;
    bool _end = false;
};

// The opening card: cover held, the text comes in, then a stay.
class FadeStart : public CustomFade {
public:
    FadeStart();
    void Update() override;
};

// The card lifts: text out, then the cover.
class FadeIn : public CustomFade {
public:
    FadeIn();
    void Update() override;
};

// The card falls: cover in, then the text; completes once covered, and
// hands over to the fade-in when both curves have ended.
class FadeOut : public CustomFade {
public:
    FadeOut();
    void Update() override;
    void Reset() override;
    void SetFadeIn(Action onFadeIn) { _onFadeIn = std::move(onFadeIn); }

private:
    bool _fadein = false;
    Action _onFadeIn;
    float _completeFrame = BackTime + TextTime;
};
