/*
 * Shows the step to the next floor together with its warp effect. OnCreate starts with the effect
 * off and the masked shader, SetVisible switches both together, and SetColor tints both.
 */
#include "game/dungeon/map/GoalModelBridge.h"

#include "game/core/CustomResourceSystem.h"
#include "game/dungeon/engine/effects/WarpEffectBridge.h"

void GoalModelBridge::Instantiate(std::function<void(GoalModelBridge*)> onComplete) {
    CustomResourceSystem::Instantiate<GoalModelBridge>("Prefab/Map/vezudov_map_step01", std::move(onComplete));
}

void GoalModelBridge::OnCreate() {
    if (_effect) _effect->gameObject()->SetActive(false);
    _shaderName = _constantShader;
    ModelBridge::OnCreate();
}

void GoalModelBridge::SetVisible(bool flag) {
    if (_effect) _effect->gameObject()->SetActive(flag);
    // The name is stored as well as applied, so _shaderName keeps matching the state shown.
    _shaderName = flag ? _constantShaderNonMask : _constantShader;
    ApplyShader(_shaderName);
}

void GoalModelBridge::SetColor(const platform::Color& c) {
    ColorModelBridge::SetColor(c);
    if (_effect) _effect->SetColor(c);
}

PLATFORM_REGISTER_COMPONENT(GoalModelBridge, "GoalModelBridge") {
    type.Base<ColorModelBridge>().Field("_effect", &GoalModelBridge::_effect);
}
