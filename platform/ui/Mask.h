#pragma once
#include "platform/object/Component.h"

namespace platform {

// Clips the drawing and the pointer of its children to its rectangle, drawing
// its own graphic or not. Switching it off and on is how callers refresh the
// clipped drawing; the state is all the drawing side reads.
class Mask final : public Component {
public:
    bool showMaskGraphic = true;
};

}  // namespace platform
