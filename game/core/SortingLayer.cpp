/*
 * Waking looks the renderer up once; each update then copies the two registered fields into it.
 */
#include "game/core/SortingLayer.h"

#include "platform/object/GameObject.h"

void SortingLayer::Awake() { _renderer = gameObject()->GetComponent<platform::Renderer>(); }

void SortingLayer::Update() {
    // Empty when the object had no renderer at wake-up, or it was destroyed since.
    if (!_renderer) return;
    _renderer->SetSortingLayerName(layerName);
    _renderer->SetSortingOrder(orderInLayer);
}

PLATFORM_REGISTER_COMPONENT(SortingLayer, "SortingLayer") {
    type.Field("layerName", &SortingLayer::layerName).Field("orderInLayer", &SortingLayer::orderInLayer);
}
