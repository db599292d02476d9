#pragma once
// The clear screen: the background band grows from its left edge while the
// title shrinks into place and fades in. IsEnd once the title's fade has run.
#include <functional>

#include "game/core/CustomUIBridge.h"
#include "game/core/FunctionCurve.h"
#include "platform/asset/ComponentRegistry.h"
#include "platform/object/Ref.h"
#include "platform/ui/Image.h"

class GameClearUIBridge : public CustomUIBridge {
    PLATFORM_REGISTRABLE(GameClearUIBridge);

public:
    static constexpr const char* PrefabPath = "Prefab/UI/GameClearUI";
    static void Instantiate(std::function<void(GameClearUIBridge*)> onComplete);

    bool IsEnd() const { return _clearAlpha.IsEnd(); }
    platform::Image* Background() const { return _background.get(); }
    platform::Image* Title() const { return _clear.get(); }

protected:
    void Awake() override;
    void Update() override;

private:
    void Apply();

    platform::Ref<platform::Image> _background;
    platform::Ref<platform::Image> _clear;
    FunctionCurve _backgroundScale;
    FunctionCurve _backgroundAlpha;
    FunctionCurve _clearScale;
    FunctionCurve _clearAlpha;
};
