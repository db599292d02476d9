/*
 * Drives the look of a floor tile by recolouring two materials, the body and the line, from a
 * stored colour, a light and two fade rates. OnCreate takes the materials from the renderers and
 * gives them their shaders. The setters store their input and clear _settled where a repaint is
 * due, and Execute then advances the fades and writes the colours until both rates reach 1.
 */
#include "game/dungeon/map/FloorModelBridge.h"

#include <algorithm>

#include "game/core/CustomResourceSystem.h"
#include "platform/object/Time.h"
#include "platform/object/Transform.h"

using platform::Color;

namespace {

// Writes only a changed colour; alpha is always 1.
void WriteRgb(platform::Material& m, float r, float g, float b) {
    const Color now = m.color();
    if (now.r == r && now.g == g && now.b == b) return;
    m.SetColor(Color(r, g, b, 1.0f));
}

}  // namespace

std::string FloorModelBridge::TemplatePath(DungeonJsonData::MapPattern pattern) {
    switch (pattern) {
        case DungeonJsonData::MapPattern::Ptn2: return "Prefab/Map/vezudov_map_floor02";
        case DungeonJsonData::MapPattern::Ptn3: return "Prefab/Map/vezudov_map_floor03";
        default: return "Prefab/Map/vezudov_map_floor01";
    }
}

void FloorModelBridge::Instantiate(DungeonJsonData::MapPattern pattern,
                                   std::function<void(FloorModelBridge*)> onComplete) {
    CustomResourceSystem::Instantiate<FloorModelBridge>(TemplatePath(pattern), std::move(onComplete));
}

void FloorModelBridge::Instantiate(DungeonJsonData::MapPattern pattern, int x, int y,
                                   std::function<void(FloorModelBridge*)> onComplete) {
    Instantiate(pattern, [x, y, onComplete = std::move(onComplete)](FloorModelBridge* model) {
        // The cell's y becomes world z. The tile is placed before onComplete runs, and a null
        // model is still passed on to it.
        if (model) model->transform()->SetPosition(platform::Vector3(static_cast<float>(x), 0, static_cast<float>(y)));
        if (onComplete) onComplete(model);
    });
}

void FloorModelBridge::OnCreate() {
    _settled = false;
    if (_floor && _floor->material()) {
        _colorMaterial2 = _floor->material();
        _colorMaterial2->SetShaderName(_constantShaderNonMask);
        _colorMaterial2->SetColor(Color::White());
    }
    if (_line && _line->material()) {
        _colorMaterial = _line->material();
        _colorMaterial->SetShaderName(_constantShaderWithAlphaNonMask);
        _colorMaterial->SetColor(Color::Black());
    }
}

void FloorModelBridge::SetColor(const Color& c) {
    _settled = false;
    // The 1.1 gain can push a channel above 1 (1.0 becomes 1.1); Execute allows for that when it
    // picks k.
    _color = Color(1.1f * c.r, 1.1f * c.g, 1.1f * c.b, c.a);
}

void FloorModelBridge::SetLight(const Color& c) {
    // Writes the line at once, without the minimum light Execute applies, then calls SetOpen so
    // that a closed body takes the new light too.
    _settled = false;
    _light = c;
    if (_colorMaterial)
        _colorMaterial->SetColor(
            Color(_color.r * _rate * c.r, _color.g * _rate * c.g, _color.b * _rate * c.b, 1.0f));
    SetOpen(_open);
}

void FloorModelBridge::SetOpen(bool open) {
    _open = open;
    // Only closing repaints the body. Opening just stores the flag, and Execute does not read it.
    if (!open && _colorMaterial2) {
        _colorMaterial2->SetColor(Color(0.3f * _light.r, 0.3f * _light.g, 0.3f * _light.b, 1.0f * _light.a));
        _settled = false;
    }
}

void FloorModelBridge::SetFov(bool close) {
    // Without this return, a repeated call with the same value would restart the fade.
    if (close == _closeFov) return;
    _closeFov = close;
    _rateFov = 0.0f;
    _settled = false;
}

Color FloorModelBridge::GetColor() {
    return _colorMaterial ? _colorMaterial->color() : Color::White();
}

void FloorModelBridge::Execute() {
    const float step = platform::Time::DeltaTime() * FadeSpeed;
    // Faded in, and nothing was set since: the materials hold what this call would write.
    if (_settled && step >= 0.0f) return;
    _rate = std::min(_rate + step, 1.0f);
    _rateFov = std::min(_rateFov + step, 1.0f);
    // Runs from 0 to 1 while the cell comes into view and from 1 to 0 while it leaves.
    const float view = _closeFov ? 1.0f - _rateFov : _rateFov;

    // The line keeps a floor of light so the floor's colour reads in the dim ambient.
    const float top = std::max({_color.r, _color.g, _color.b});
    float k = 0.9f;
    // For a top of 1.1, k is about 0.727, so a fully faded-in line still shows its brightest
    // channel at 0.8 without light.
    if (top > 1.0f)
        k = 0.8f / top;
    else if (top > 0.8f)
        k = 0.8f;
    if (_colorMaterial)
        WriteRgb(*_colorMaterial, _color.r * _rate * std::max(_light.r, k), _color.g * _rate * std::max(_light.g, k),
                 _color.b * _rate * std::max(_light.b, k));

    // Fully faded in, the body's level is 1.28 in view and 0.68 out of view; the lower limit of
    // 0.3 matches the closed body in SetOpen.
    const float level = std::max(_rate * (0.68f + 0.6f * view), 0.3f);
    if (_colorMaterial2) WriteRgb(*_colorMaterial2, level * _light.r, level * _light.g, level * _light.b);
    _settled = _rate >= 1.0f && _rateFov >= 1.0f;
}

PLATFORM_REGISTER_COMPONENT(FloorModelBridge, "FloorModelBridge") {
    type.Base<ModelBridge>().Field("_floor", &FloorModelBridge::_floor).Field("_line", &FloorModelBridge::_line);
}
