#pragma once
// Keeps the renderer on its object on a named drawing layer and order, set
// again every frame so nothing else can move it.
#include <string>

#include "platform/asset/ComponentRegistry.h"
#include "platform/object/Component.h"
#include "platform/object/Ref.h"
#include "platform/render/Renderer.h"

class SortingLayer : public platform::Component {
    PLATFORM_REGISTRABLE(SortingLayer);

public:
    std::string layerName = "Default";
    int orderInLayer = 0;

protected:
    void Awake() override;
    void Update() override;

private:
    platform::Ref<platform::Renderer> _renderer;
};
