#pragma once
// What world renderers share: an enabled flag (the component's), a sorting
// layer and an order within it, both settable every frame.
#include <string>

#include "platform/object/Component.h"

namespace platform {

class Renderer : public Component {
public:
    std::string sortingLayerName = "Default";
    int sortingOrder = 0;
};

}  // namespace platform
