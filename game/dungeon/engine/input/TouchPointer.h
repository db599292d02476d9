#pragma once
#include "platform/math/Vector2.h"

// Whether a screen point lies on a UI element that takes the pointer.
class TouchPointer {
public:
    static bool IsPointerOnUGUI(platform::Vector2 screenPosition);
};
