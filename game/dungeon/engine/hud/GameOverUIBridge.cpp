/*
 * Loads the game-over screen and fades it in on a single alpha curve. Awake finds both images,
 * fills the curve, applies its first value so that the screen starts transparent, and plays the
 * sound. Update then steps the curve and writes the new alpha.
 */
#include "game/dungeon/engine/hud/GameOverUIBridge.h"

#include "game/core/CustomResourceSystem.h"
#include "game/core/SoundManager.h"
#include "game/dungeon/engine/characters/CharacterAct.h"
#include "platform/ui/UILayout.h"

PLATFORM_REGISTER_COMPONENT(GameOverUIBridge, "GameOverUIBridge") { type.Base<CustomUIBridge>(); }

void GameOverUIBridge::Instantiate(std::function<void(GameOverUIBridge*)> onComplete) {
    // Null tells the caller that no screen could be made.
    if (CustomResourceSystem::Instance() == nullptr) {
        if (onComplete) onComplete(nullptr);
        return;
    }
    CustomResourceSystem::Instantiate<GameOverUIBridge>(PrefabPath, [onComplete](GameOverUIBridge* bridge) {
        if (onComplete) onComplete(bridge);
    });
}

void GameOverUIBridge::Awake() {
    Setup();
    _background = platform::UILayout::Find<platform::Image>(UI(), "SafeArea/GameOverUI/BG");
    _gameOver = platform::UILayout::Find<platform::Image>(UI(), "SafeArea/GameOverUI/GameOver");
    using Mode = FunctionCurve::InterpolateMode;
    _backgroundAlpha.Clear();
    _backgroundAlpha.Power = 1.0f;
    _backgroundAlpha.AddKey({Mode::Linear, 0.0f, 0.0f});
    _backgroundAlpha.AddKey({Mode::Linear, 0.5f, 1.0f});
    // This key repeats the alpha of the one before. It changes nothing on screen but puts the
    // curve's end at 1.1, well after the fade is complete at 0.5.
    _backgroundAlpha.AddKey({Mode::Linear, 1.1f, 1.0f});
    _backgroundAlpha.Reset();
    Apply();
    CharacterAct::PlaySe(&SoundDatabase::GameOverSe);
}

void GameOverUIBridge::Update() {
    _backgroundAlpha.Execute(1.0f);
    Apply();
}

void GameOverUIBridge::Apply() {
    const float alpha = _backgroundAlpha.GetValue();
    for (platform::Image* image : {_background.get(), _gameOver.get()})
        if (image) image->color.a = alpha;
}
