#pragma once
// What world renderers share: an enabled flag (the component's), a sorting
// layer and an order within it, both settable every frame.
#include <string>
#include <string_view>

#include "platform/object/Component.h"

namespace platform {

class Renderer : public Component {
public:
    const std::string& sortingLayerName() const { return _sortingLayerName; }
    // The layer's place in the drawing order (SortingLayer::Index of the name).
    int sortingLayer() const { return _sortingLayer; }
    int sortingOrder() const { return _sortingOrder; }
    // A write that changes either notes the object's change (World::NoteChange).
    void SetSortingLayerName(std::string_view name);
    void SetSortingOrder(int order);

private:
    std::string _sortingLayerName = "Default";
    int _sortingLayer = 0;
    int _sortingOrder = 0;
};

}  // namespace platform
