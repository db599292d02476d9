/*
 * Loads the wall model for a map pattern and combines two inputs on its materials, the view colour
 * and the light. Each is remembered, so a change of one is multiplied with the latest value of the
 * other.
 */
#include "game/dungeon/map/WallModelBridge.h"

#include "game/core/CustomResourceSystem.h"
#include "platform/object/Transform.h"

using platform::Color;

namespace {

Color Times(const Color& a, const Color& b) {
    return Color(a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a);
}

}  // namespace

std::string WallModelBridge::TemplatePath(DungeonJsonData::MapPattern pattern) {
    switch (pattern) {
        case DungeonJsonData::MapPattern::Ptn2: return "Prefab/Map/vezudov_map_wall02";
        case DungeonJsonData::MapPattern::Ptn3: return "Prefab/Map/vezudov_map_wall03";
        default: return "Prefab/Map/vezudov_map_wall01";
    }
}

void WallModelBridge::Instantiate(DungeonJsonData::MapPattern pattern,
                                  std::function<void(WallModelBridge*)> onComplete) {
    CustomResourceSystem::Instantiate<WallModelBridge>(TemplatePath(pattern), std::move(onComplete));
}

void WallModelBridge::Instantiate(DungeonJsonData::MapPattern pattern, int x, int y) {
    Instantiate(pattern, [x, y](WallModelBridge* model) {
        if (model) model->transform()->SetPosition(platform::Vector3(static_cast<float>(x), 0.3f, static_cast<float>(y)));
    });
}

void WallModelBridge::OnCreate() {
    _shaderName = _constantShaderNonMask;
    TakeOwnMaterials(_constantShaderNonMask, Color::White());
    // The colour part needs two materials: the first gets the alpha shader, the second takes the
    // view colour. Otherwise _color stays empty and SetColor does nothing.
    if (_colorEnable && _materials.size() >= 2) {
        _materials[0]->SetShaderName(_constantShaderWithAlphaNonMask);
        _color = _materials[1];
    }
}

void WallModelBridge::SetColor(const Color& c) {
    if (!_color) return;
    // Kept without the light, so that products do not pile up: colour 0.5 under light 0.8 shows
    // 0.4, and a later light of 0.5 gives 0.25, not 0.2.
    _c = c;
    _color->SetColor(Times(c, _light));
}

void WallModelBridge::SetLight(const Color& c) {
    _light = c;
    if (_color) {
        // Index 0 exists here, because _color is set only when there are at least two materials.
        _materials[0]->SetColor(Times(Color::White(), c));
        _color->SetColor(Times(_c, c));
        return;
    }
    for (const auto& m : _materials) m->SetColor(Times(Color::White(), c));
}

PLATFORM_REGISTER_COMPONENT(WallModelBridge, "WallModelBridge") {
    type.Base<ModelBridge>().Field("_colorEnable", &WallModelBridge::_colorEnable);
}
