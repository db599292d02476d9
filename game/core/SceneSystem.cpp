/*
 * Runs screen fades as routines that step a FadePass once per frame and copy its range to a fade
 * image, 0 being uncovered and 1 covered. FadeOut and FadeIn use the resident image made at
 * start-up; the Instantiate routines make a canvas of their own and destroy it at the end. All of
 * them share cutoutRange, which holds the value of whichever pass stepped last. Without an image
 * the timing and the callbacks still run.
 */
#include "game/core/SceneSystem.h"

#include <algorithm>

#include "platform/object/Log.h"
#include "platform/object/Time.h"

PLATFORM_REGISTER_COMPONENT(SceneSystem, "SceneSystem") {
    type.Field("_fadeCanvasPrefab", &SceneSystem::_fadeCanvasPrefab);
}

namespace {

FadeImage* FadeOf(platform::GameObject* canvas) {
    return canvas ? canvas->GetComponentInChildren<FadeImage>(true) : nullptr;
}

}  // namespace

// Limits v to 0..1 and rounds nothing: 1.2 becomes 1, 0.3 stays 0.3.
float SceneSystem::ceil(float v) {
    return std::clamp(v, 0.0f, 1.0f);
}

void SceneSystem::OnSingletonAwake() {
    SingletonBehaviour<SceneSystem>::OnSingletonAwake();
    platform::GameObject* canvas = platform::Instantiate(_fadeCanvasPrefab);
    if (canvas == nullptr) {
        platform::Log::Error("SceneSystem: the fade canvas template is missing");
        return;
    }
    platform::Object::DontDestroyOnLoad(canvas);
    _fadeImage = FadeOf(canvas);
}

void SceneSystem::SetColor(const platform::Color& color) {
    if (_fadeImage) _fadeImage->color = color;
}

void SceneSystem::WriteRange(float value) {
    if (_fadeImage) _fadeImage->SetRange(value);
}

// Keeps a reference to the caller's range, which must outlive the pass.
SceneSystem::FadePass::FadePass(float& range, float from, float time)
    : _range(range), _from(from), _time(time), _end(platform::Time::GameTime() + time) {
    range = from;
}

bool SceneSystem::FadePass::Step() {
    const float now = platform::Time::GameTime();
    if (now > _end) {
        _range = 1.0f - _from;
        return false;
    }
    // The range follows the clock, not a frame count: 0.2 s into a 0.5 s pass, left is 0.6, so the
    // range is 0.4 when starting from 0 and 0.6 when starting from 1.
    const float left = ceil((_end - now) / _time);
    _range = _from == 0.0f ? 1.0f - left : left;
    return true;
}

platform::Routine SceneSystem::FadeOut(float time, OnAction onAction) {
    for (FadePass pass(cutoutRange, 0.0f, time); pass.Step();) {
        WriteRange(cutoutRange);
        co_yield platform::WaitForEndOfFrame{};
    }
    // The last Step sets the end value but leaves the loop before it is drawn, so it is written
    // here, ahead of the callback.
    WriteRange(cutoutRange);
    if (onAction) onAction();
}

platform::Routine SceneSystem::FadeIn(float time, OnAction onAction) {
    for (FadePass pass(cutoutRange, 1.0f, time); pass.Step();) {
        WriteRange(cutoutRange);
        co_yield platform::WaitForEndOfFrame{};
    }
    WriteRange(cutoutRange);
    if (onAction) onAction();
}

platform::Routine SceneSystem::FadeIn(OnAction onAction) {
    co_yield FadeIn(0.5f, std::move(onAction));
}

FadeImage* SceneSystem::InstantiateFade() {
    return FadeOf(platform::Instantiate(_fadeCanvasPrefab));
}

platform::Routine SceneSystem::InstantiateFadeIn(float time, platform::Color color, OnAction onAction) {
    platform::Ref<FadeImage> fader = InstantiateFade();
    if (fader) fader->color = color;
    for (FadePass pass(cutoutRange, 1.0f, time); pass.Step();) {
        if (fader) fader->SetRange(cutoutRange);
        co_yield nullptr;
    }
    if (fader) fader->SetRange(cutoutRange);
    if (onAction) onAction();
    // The image may sit below the canvas, so the root is destroyed to remove the whole fader.
    if (fader) platform::Object::Destroy(fader->gameObject()->Root());
}

// Covers first and uncovers second. Each pass takes the full time, so 0.5 means about one second
// in all; onFadeOut runs between them, at full cover.
platform::Routine SceneSystem::InstantiateFadeInOut(float time, platform::Color color, OnAction onFadeOut,
                                                    OnAction onFinish) {
    platform::Ref<FadeImage> fader = InstantiateFade();
    if (fader) fader->color = color;
    for (FadePass pass(cutoutRange, 0.0f, time); pass.Step();) {
        if (fader) fader->SetRange(cutoutRange);
        co_yield nullptr;
    }
    if (fader) fader->SetRange(cutoutRange);
    if (onFadeOut) onFadeOut();
    for (FadePass pass(cutoutRange, 1.0f, time); pass.Step();) {
        if (fader) fader->SetRange(cutoutRange);
        co_yield nullptr;
    }
    if (fader) fader->SetRange(cutoutRange);
    if (onFinish) onFinish();
    if (fader) platform::Object::Destroy(fader->gameObject()->Root());
}
