#pragma once
#include "platform/math/Color.h"

namespace platform {
class RectTransform;
}

// Layout and colour helpers of the widgets.
class ComponentUtil {
public:
    // Gives the child the parent's height (its width stays) and moves it
    // vertically to the parent's world position (x and z stay).
    static void SetFitRectTransform(platform::RectTransform* parent, platform::RectTransform* child);
    // The released and pressed looks of buttons.
    static platform::Color NormalColor() { return platform::Color(1, 1, 1, 1); }
    static platform::Color DarkColor() { return platform::Color(0.5f, 0.5f, 0.5f, 1); }
};
