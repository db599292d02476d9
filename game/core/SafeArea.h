#pragma once
// Small components that fit single elements to the screen.
#include "game/core/CustomBehaviour.h"
#include "platform/asset/ComponentRegistry.h"
#include "platform/device/Screen.h"
#include "platform/object/Ref.h"
#include "platform/ui/RectTransform.h"

namespace SafeArea {

// Fits its rectangle to the device's safe area when it wakes (once).
class SafeAreaAdjuster : public CustomBehaviour {
    PLATFORM_REGISTRABLE(SafeAreaAdjuster);

public:
    platform::RectTransform* PanelRectTrans();
    void SetAutoScale(bool flg) { isAutoScale = flg; }

protected:
    void Awake() override;

private:
    platform::Ref<platform::RectTransform> panelRectTrans;
    bool isAutoScale = false;
    platform::PixelRect safeArea;
    int screenSize[2] = {0, 0};
};

}  // namespace SafeArea

// 1.5 times the layout size, never less than 1080 x 1920: backgrounds that
// must overfill any screen.
class FullScreenScale : public CustomBehaviour {
protected:
    void Awake() override;
};

// The layout size with a 2 % tolerance, compensated for the UI scale.
class FullScreenToleSize : public CustomBehaviour {
public:
    void Resize(float scale);

protected:
    void Awake() override;
};

// Lifts its rectangle by 15 units (the dungeon's bottom bars).
class BottomAdjuster : public CustomBehaviour {
protected:
    void Awake() override;
};
