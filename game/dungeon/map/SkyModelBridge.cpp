/*
 * Loads the sky model that belongs to a map pattern, selects its shader and scales the colours it
 * is given.
 */
#include "game/dungeon/map/SkyModelBridge.h"

#include "game/core/CustomResourceSystem.h"

std::string SkyModelBridge::TemplatePath(DungeonJsonData::MapPattern pattern) {
    // Ptn2 and Ptn3 have their own sky; any other value falls back to sky01.
    switch (pattern) {
        case DungeonJsonData::MapPattern::Ptn2: return "Prefab/Map/vezudov_map_sky02";
        case DungeonJsonData::MapPattern::Ptn3: return "Prefab/Map/vezudov_map_sky03";
        default: return "Prefab/Map/vezudov_map_sky01";
    }
}

void SkyModelBridge::Instantiate(DungeonJsonData::MapPattern pattern, std::function<void(SkyModelBridge*)> onComplete) {
    CustomResourceSystem::Instantiate<SkyModelBridge>(TemplatePath(pattern), std::move(onComplete));
}

void SkyModelBridge::OnCreate() {
    _shaderName = _constantShaderNonMask;
    ModelBridge::OnCreate();
}

void SkyModelBridge::SetColor(const platform::Color& c) {
    // Alpha is left unscaled: with an offset of 0.5, (0.8, 0.6, 0.4, 1) becomes (0.4, 0.3, 0.2,
    // 1).
    ColorModelBridge::SetColor(platform::Color(c.r * _colorOffset, c.g * _colorOffset, c.b * _colorOffset, c.a));
}

PLATFORM_REGISTER_COMPONENT(SkyModelBridge, "SkyModelBridge") {
    type.Base<ColorModelBridge>();
}
