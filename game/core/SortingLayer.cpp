/*
 * Looks the renderer up once on waking, then copies both fields to it each frame; with no
 * renderer, Update does nothing.
 */
#include "game/core/SortingLayer.h"

#include "platform/object/GameObject.h"

void SortingLayer::Awake() { _renderer = gameObject()->GetComponent<platform::Renderer>(); }

void SortingLayer::Update() {
    if (!_renderer) return;
    _renderer->sortingLayerName = layerName;
    _renderer->sortingOrder = orderInLayer;
}

PLATFORM_REGISTER_COMPONENT(SortingLayer, "SortingLayer") {
    type.Field("layerName", &SortingLayer::layerName).Field("orderInLayer", &SortingLayer::orderInLayer);
}
