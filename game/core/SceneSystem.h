#pragma once
// Owns the fade: one resident full-screen fade image, driven over game time
// by resumable routines, plus separate faders made on demand.
#include <functional>
#include <memory>

#include "game/core/FadeImage.h"
#include "game/core/SingletonBehaviour.h"
#include "platform/asset/ComponentRegistry.h"
#include "platform/asset/Template.h"
#include "platform/math/Color.h"
#include "platform/object/Ref.h"
#include "platform/routine/Routine.h"

class SceneSystem : public SingletonBehaviour<SceneSystem> {
    PLATFORM_REGISTRABLE(SceneSystem);

public:
    using OnAction = std::function<void()>;

    void SetColor(const platform::Color& color);
    // Covers the screen over `time` seconds, then calls onAction.
    platform::Routine FadeOut(float time, OnAction onAction);
    // Uncovers it over `time` seconds, then calls onAction.
    platform::Routine FadeIn(float time, OnAction onAction);
    platform::Routine FadeIn(OnAction onAction);

    // A new fade canvas of its own (not kept across scenes); its image.
    FadeImage* InstantiateFade();
    platform::Routine InstantiateFadeIn(float time, platform::Color color, OnAction onAction);
    platform::Routine InstantiateFadeInOut(float time, platform::Color color, OnAction onFadeOut,
                                           OnAction onFinish);

    static float ceil(float v);

    FadeImage* Fade() const { return _fadeImage.get(); }
    float CutoutRange() const { return cutoutRange; }

protected:
    void OnSingletonAwake() override;

private:
    // One pass of a fade: the range starts at `from` (0 or 1) and, once `time`
    // has gone by, ends at the other end. The range moves in whole steps.
    class FadePass {
    public:
        FadePass(float& range, float from, float time);
        // Sets this frame's range; false (range at its end) once the pass is over.
        bool Step();

    private:
        float& _range;
        float _from, _time, _end;
    };

    void WriteRange(float value);

    std::shared_ptr<platform::Template> _fadeCanvasPrefab;
    platform::Ref<FadeImage> _fadeImage;
    float cutoutRange = 0.0f;
};
