#pragma once
// Routes the primary pointer to UI elements, once per frame after the input
// sample and before the updates. The element hit is the topmost active
// graphic that catches the pointer: later siblings above earlier ones, canvases
// by sorting order. Each event kind goes to the nearest object, from the hit
// upward, with a handler for it. A click needs down and up on the same click
// handler without a drag; moving more than the drag threshold while held
// starts a drag on the nearest drag handler (a scroll view above a button).
// While the primary pointer is down, every other finger presses and clicks
// on its own (a button tapped while a thumb holds the direction pad).
#include <vector>

#include "platform/object/GameObject.h"
#include "platform/object/Ref.h"
#include "platform/math/Vector2.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/PointerEvents.h"

namespace platform {

class RectTransform;

class EventSystem {
public:
    static constexpr float DragThreshold = 10.0f;

    // Graphics that catch the pointer at the point, topmost first.
    static std::vector<Graphic*> RaycastAll(const Vector2& screenPoint);
    // Whether any pointer-catching element lies under the point.
    static bool IsPointerOverUI(const Vector2& screenPoint);
    // The frame step (installed as a frame hook).
    static void Process();
    // Forgets the pointer's press and hover (tests, scene changes).
    static void Reset();

    // Every graphic of active canvases in drawing order (first drawn first).
    static std::vector<Graphic*> GraphicsInDrawOrder();
    // The centre of a rectangle in screen pixels, where a test puts the pointer.
    static Vector2 ScreenCenterOf(const RectTransform& rect);
};

}  // namespace platform
