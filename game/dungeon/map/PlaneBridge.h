#pragma once
#include <memory>

#include "game/core/CustomBehaviour.h"
#include "platform/math/Color.h"
#include "platform/render/Material.h"

// One coloured fog plane, drawn on the "Alpha" sorting layer.
class PlaneBridge : public CustomBehaviour {
public:
    void SetColor(const platform::Color& c);
    platform::Material* GetMaterial() const { return _material.get(); }

protected:
    void Awake() override;

private:
    std::shared_ptr<platform::Material> _material;
};
