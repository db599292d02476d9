#pragma once
#include <memory>

#include "platform/asset/Sprite.h"
#include "platform/ui/Graphic.h"

namespace platform {

// A sprite (or a plain tinted rectangle when none), drawn whole or sliced
// along the sprite's borders.
class Image final : public Graphic {
public:
    enum class Type { Simple, Sliced, Tiled, Filled };

    std::shared_ptr<Sprite> sprite;
    Type type = Type::Simple;
    bool preserveAspect = false;

    // Sizes the rectangle to the sprite's pixel size.
    void SetNativeSize();
};

}  // namespace platform
