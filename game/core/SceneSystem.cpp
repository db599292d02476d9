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

platform::Routine SceneSystem::FadeOut(float time, OnAction onAction) {
    cutoutRange = 0.0f;
    const float end = platform::Time::GameTime() + time * (1.0f - ceil(cutoutRange));
    while (platform::Time::GameTime() <= end) {
        cutoutRange = 1.0f - ceil((end - platform::Time::GameTime()) / time);
        WriteRange(cutoutRange);
        co_yield platform::WaitForEndOfFrame{};
    }
    cutoutRange = 1.0f;
    WriteRange(1.0f);
    if (onAction) onAction();
}

platform::Routine SceneSystem::FadeIn(float time, OnAction onAction) {
    cutoutRange = 1.0f;
    const float end = platform::Time::GameTime() + time * ceil(cutoutRange);
    while (platform::Time::GameTime() <= end) {
        cutoutRange = ceil((end - platform::Time::GameTime()) / time);
        WriteRange(cutoutRange);
        co_yield platform::WaitForEndOfFrame{};
    }
    cutoutRange = 0.0f;
    WriteRange(0.0f);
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
    cutoutRange = 1.0f;
    const float end = platform::Time::GameTime() + time * ceil(cutoutRange);
    while (platform::Time::GameTime() <= end) {
        cutoutRange = ceil((end - platform::Time::GameTime()) / time);
        if (fader) fader->SetRange(cutoutRange);
        co_yield nullptr;
    }
    cutoutRange = 0.0f;
    if (fader) fader->SetRange(0.0f);
    if (onAction) onAction();
    if (fader) platform::Object::Destroy(fader->gameObject()->Root());
}

platform::Routine SceneSystem::InstantiateFadeInOut(float time, platform::Color color, OnAction onFadeOut,
                                                    OnAction onFinish) {
    platform::Ref<FadeImage> fader = InstantiateFade();
    if (fader) fader->color = color;
    cutoutRange = 0.0f;
    float end = platform::Time::GameTime() + time * (1.0f - ceil(cutoutRange));
    while (platform::Time::GameTime() <= end) {
        cutoutRange = 1.0f - ceil((end - platform::Time::GameTime()) / time);
        if (fader) fader->SetRange(cutoutRange);
        co_yield nullptr;
    }
    cutoutRange = 1.0f;
    if (fader) fader->SetRange(1.0f);
    if (onFadeOut) onFadeOut();
    end = platform::Time::GameTime() + time * ceil(cutoutRange);
    while (platform::Time::GameTime() <= end) {
        cutoutRange = ceil((end - platform::Time::GameTime()) / time);
        if (fader) fader->SetRange(cutoutRange);
        co_yield nullptr;
    }
    cutoutRange = 0.0f;
    if (fader) fader->SetRange(0.0f);
    if (onFinish) onFinish();
    if (fader) platform::Object::Destroy(fader->gameObject()->Root());
}
