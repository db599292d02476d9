/*
 * Loads the clear screen from its prefab and animates it with four curves, two for the band and
 * two for the title. Awake finds the images, fills the curves, shows their first values and plays
 * the sound. From then on Update steps the curves and passes their values to the images through
 * Apply, the same path Awake uses.
 */
#include "game/dungeon/engine/hud/GameClearUIBridge.h"

#include "game/core/CustomResourceSystem.h"
#include "game/core/SoundManager.h"
#include "game/dungeon/engine/characters/CharacterAct.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UILayout.h"

PLATFORM_REGISTER_COMPONENT(GameClearUIBridge, "GameClearUIBridge") { type.Base<CustomUIBridge>(); }

namespace {

using Mode = FunctionCurve::InterpolateMode;

// Refills a curve with straight segments through (frame, value) pairs; the reset comes last, when
// the full set of keys is in.
void Linear(FunctionCurve& curve, std::initializer_list<std::pair<float, float>> keys) {
    curve.Clear();
    curve.Power = 1.0f;
    curve.LoopMode = FunctionCurve::LoopType::Clamp;
    for (const auto& [frame, value] : keys) curve.AddKey({Mode::Linear, frame, value});
    curve.Reset();
}

void SetAlpha(platform::Image* image, float alpha) {
    if (image) image->color.a = alpha;
}

// Replaces x alone and reads y and z back, so the height given by the layout survives.
void SetScaleX(platform::Image* image, float x) {
    if (!image) return;
    platform::Transform* t = image->transform();
    const platform::Vector3 s = t->LocalScale();
    t->SetLocalScale({x, s.y, s.z});
}

template <class T>
void Load(const char* path, std::function<void(T*)> onComplete) {
    // Without a resource system the callback still runs, with null and before Load returns, so the
    // caller gets an answer either way.
    if (CustomResourceSystem::Instance() == nullptr) {
        if (onComplete) onComplete(nullptr);
        return;
    }
    CustomResourceSystem::Instantiate<T>(path, [onComplete](T* bridge) {
        if (onComplete) onComplete(bridge);
    });
}

}  // namespace

void GameClearUIBridge::Instantiate(std::function<void(GameClearUIBridge*)> onComplete) {
    Load<GameClearUIBridge>(PrefabPath, std::move(onComplete));
}

void GameClearUIBridge::Awake() {
    Setup();
    _background = platform::UILayout::Find<platform::Image>(UI(), "SafeArea/ClearUI/BG");
    _clear = platform::UILayout::Find<platform::Image>(UI(), "SafeArea/ClearUI/Clear");
    // The band grows from its left edge.
    if (auto* rect = _background ? dynamic_cast<platform::RectTransform*>(_background->transform()) : nullptr) {
        rect->SetAnchorMin({0.0f, 0.5f});
        rect->SetAnchorMax({0.0f, 0.5f});
        rect->SetPivot({0.0f, 0.5f});
    }
    Linear(_backgroundScale, {{0.0f, 0.0f}, {0.45f, 1.0f}});
    Linear(_backgroundAlpha, {{0.0f, 0.0f}, {0.45f, 1.0f}});
    // The width holds at 1.5 until 0.2, dips to 0.95 at 0.45 and settles at 1.0; halfway down, at
    // 0.325, it is 1.225.
    Linear(_clearScale, {{0.0f, 1.5f}, {0.2f, 1.5f}, {0.45f, 0.95f}, {0.5f, 1.0f}});
    // Full alpha is reached at 0.5. The flat stretch to 1.3 moves the end that IsEnd reads, so the
    // finished title stays up for a while first.
    Linear(_clearAlpha, {{0.0f, 0.0f}, {0.2f, 0.0f}, {0.5f, 1.0f}, {1.3f, 1.0f}});
    Apply();
    CharacterAct::PlaySe(&SoundDatabase::GameClearSe);
}

void GameClearUIBridge::Update() {
    for (FunctionCurve* curve : {&_backgroundScale, &_backgroundAlpha, &_clearScale, &_clearAlpha})
        curve->Execute(1.0f);
    Apply();
}

void GameClearUIBridge::Apply() {
    SetScaleX(_background.get(), _backgroundScale.GetValue());
    SetAlpha(_background.get(), _backgroundAlpha.GetValue());
    SetScaleX(_clear.get(), _clearScale.GetValue());
    SetAlpha(_clear.get(), _clearAlpha.GetValue());
}

