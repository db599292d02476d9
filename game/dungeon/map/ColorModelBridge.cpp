/*
 * Writes a model's colour to the material found on the renderer that the template refers to as
 * "_color". Without that material SetColor does nothing and GetColor answers white.
 */
#include "game/dungeon/map/ColorModelBridge.h"

void ColorModelBridge::SetColor(const platform::Color& c) {
    if (!_color) return;
    // The remembered parts start at -1, so a first colour of black is still written.
    if (c.r == _preColorR && c.g == _preColorG && c.b == _preColorB) return;
    _color->SetColor(c);
    _preColorR = c.r;
    _preColorG = c.g;
    _preColorB = c.b;
}

platform::Color ColorModelBridge::GetColor() {
    return _color ? _color->color() : platform::Color::White();
}

bool SetColorMaterial(std::shared_ptr<platform::Material>& slot, platform::GameObject& target) {
    auto* renderer = target.GetComponent<platform::MeshRenderer>();
    // On failure the slot keeps what it held.
    if (renderer == nullptr || !renderer->material()) return false;
    slot = renderer->material();
    return true;
}

PLATFORM_REGISTER_COMPONENT(ColorModelBridge, "ColorModelBridge") {
    type.Base<ModelBridge>().Reference("_color", [](ColorModelBridge& b, platform::GameObject& g) {
        return SetColorMaterial(b._color, g);
    });
}
