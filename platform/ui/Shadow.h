#pragma once
#include "platform/math/Color.h"
#include "platform/object/Component.h"
#include "platform/math/Vector2.h"

namespace platform {

// A copy of the graphic drawn behind it, offset and recoloured.
class Shadow : public Component {
public:
    Color effectColor{0, 0, 0, 0.5f};
    Vector2 effectDistance{1.0f, -1.0f};
    bool useGraphicAlpha = true;
};

// Copies in the four diagonal directions: an outline of the given distance.
class Outline final : public Shadow {};

}  // namespace platform
