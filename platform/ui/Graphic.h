#pragma once
// The base of everything a canvas draws: a tint and whether it catches the
// pointer. A fully transparent graphic still catches it.
#include "platform/math/Color.h"
#include "platform/object/Component.h"
#include "platform/math/Vector2.h"

namespace platform {

class RectTransform;
class Canvas;

class Graphic : public Component {
public:
    Color color = Color::White();
    bool raycastTarget = true;

    RectTransform* rectTransform() const;
    Canvas* canvas() const;
    // The tint times the alpha of the canvas groups above.
    Color DrawColor() const;
    // Whether a screen point hits this graphic (its rectangle, masks above it
    // and canvas groups that block the pointer).
    virtual bool Raycast(const Vector2& screenPoint) const;
};

}  // namespace platform
