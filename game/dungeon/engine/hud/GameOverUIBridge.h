/*
 * Declares a screen that is made through a static Instantiate, which hands the finished component
 * to a callback. One curve drives both images and also answers IsEnd, so a change to its last key
 * shifts the moment at which the screen counts as done.
 */
#pragma once
// The game-over screen: background and title fade in together. IsEnd once
// the fade has run.
#include <functional>

#include "game/core/CustomUIBridge.h"
#include "game/core/FunctionCurve.h"
#include "platform/asset/ComponentRegistry.h"
#include "platform/object/Ref.h"
#include "platform/ui/Image.h"

class GameOverUIBridge : public CustomUIBridge {
    PLATFORM_REGISTRABLE(GameOverUIBridge);

public:
    static constexpr const char* PrefabPath = "Prefab/UI/GameOverUI";
    static void Instantiate(std::function<void(GameOverUIBridge*)> onComplete);

    bool IsEnd() const { return _backgroundAlpha.IsEnd(); }
    platform::Image* Background() const { return _background.get(); }
    platform::Image* Title() const { return _gameOver.get(); }

protected:
    void Awake() override;
    void Update() override;

private:
    void Apply();

    platform::Ref<platform::Image> _background;
    platform::Ref<platform::Image> _gameOver;
    FunctionCurve _backgroundAlpha;
};
