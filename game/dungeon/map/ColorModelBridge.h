#pragma once
#include "game/dungeon/map/ModelBridge.h"

// A model with one colour material; repeated colours are not written again.
class ColorModelBridge : public ModelBridge {
    PLATFORM_REGISTRABLE(ColorModelBridge);

public:
    void SetColor(const platform::Color& c) override;
    platform::Color GetColor() override;

protected:
    std::shared_ptr<platform::Material> _color;
    float _preColorR = -1.0f;
    float _preColorG = -1.0f;
    float _preColorB = -1.0f;
};

// The template names the colour material by the renderer that carries it.
bool SetColorMaterial(std::shared_ptr<platform::Material>& slot, platform::GameObject& target);
