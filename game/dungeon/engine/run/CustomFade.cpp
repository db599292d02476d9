/*
 * Moves the title card's cover and text along two keyed curves that advance together. The
 * constructors set the keys, and the updates decide when to report. Reset rewinds both curves and
 * re-arms the actions for another use.
 */
#include "game/dungeon/engine/run/CustomFade.h"

void CustomFade::Update() {
    _backAlpha.Execute(1.0f);
    _textAlpha.Execute(1.0f);
}

void CustomFade::Reset() {
    _end = false;
    _backAlpha.Reset();
    _textAlpha.Reset();
}

void CustomFade::Complete() {
    if (_end) return;
    // Marked before the action runs, so a Reset made inside the action is not overwritten.
    _end = true;
    if (_onComplete) _onComplete();
}

FadeStart::FadeStart() {
    AddBack(0.0f, 1.0f);
    AddBack(0.5f, 1.0f);
    AddBack(0.5f + TextTime + StayTime, 1.0f);
    AddText(0.0f, 0.0f);
    AddText(0.5f, 0.0f);
    AddText(0.5f + TextTime, 1.0f);
}

void FadeStart::Update() {
    CustomFade::Update();
    if (BothEnded()) Complete();
}

FadeIn::FadeIn() {
    AddBack(0.0f, 1.0f);
    AddBack(TextTime, 1.0f);
    AddBack(BackTime + TextTime, 0.0f);
    AddText(0.0f, 1.0f);
    AddText(TextTime, 0.0f);
}

void FadeIn::Update() {
    CustomFade::Update();
    if (BothEnded()) Complete();
}

FadeOut::FadeOut() {
    AddBack(0.0f, 0.0f);
    AddBack(BackTime, 1.0f);
    AddBack(BackTime + TextTime + StayTime, 1.0f);
    AddText(0.0f, 0.0f);
    AddText(BackTime, 0.0f);
    AddText(BackTime + TextTime, 1.0f);
}

void FadeOut::Update() {
    CustomFade::Update();
    // Cover and text are both full at 0.8 + 0.2 = 1.0, but the cover curve ends only at 2.0, after
    // the stay.
    if (_backAlpha.Frame >= _completeFrame) Complete();
    if (BothEnded() && !_fadein) {
        _fadein = true;
        if (_onFadeIn) _onFadeIn();
    }
}

void FadeOut::Reset() {
    CustomFade::Reset();
    _fadein = false;
}
