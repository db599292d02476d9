/*
 * Prepares an enemy's model so that one material write recolours it, and changes shader or active
 * state only when the wish changes. OnCreate makes the shared material and runs the list of each
 * present renderer through ShareColorMaterial; after that SetColor touches only the shared
 * material.
 */
#include "game/dungeon/engine/enemies/EnemyModelBridge.h"

#include "game/core/CustomResourceSystem.h"

void EnemyModelBridge::InstantiateName(const std::string& name, std::function<void(EnemyModelBridge*)> onComplete) {
    if (CustomResourceSystem::Instance() == nullptr || name.empty()) {
        if (onComplete) onComplete(nullptr);
        return;
    }
    CustomResourceSystem::Instantiate<EnemyModelBridge>(PrefabRoot + name, std::move(onComplete));
}

void EnemyModelBridge::ShareColorMaterial(std::vector<std::shared_ptr<platform::Material>>& materials,
                                          bool firstRenderer, const std::shared_ptr<platform::Material>& colorMaterial,
                                          const std::string& shader) {
    for (std::shared_ptr<platform::Material>& slot : materials) {
        // This copy keeps the old material, and with it the name reference, alive after the slot
        // is replaced below.
        const std::shared_ptr<platform::Material> read = slot;
        if (!read) continue;
        read->SetShaderName(shader);
        const std::string& name = read->Name();
        // The search starts at index 1, so "body_color" matches while a bare "_color" does not.
        if (!firstRenderer && name.find("_color", 1) != std::string::npos) slot = colorMaterial;
        if (name.find("outline") == std::string::npos) read->SetColor(platform::Color::White());
    }
}

void EnemyModelBridge::OnCreate() {
    _shaderName = _constantShader;
    _colorMaterial = std::make_shared<platform::Material>(_shaderName);
    _colorMaterial->SetName("EnemyColor");
    bool first = true;
    for (const auto& model : _models) {
        if (platform::MeshRenderer* renderer = model.get()) {
            // first changes only after a renderer that exists, so an empty reference doesn't use
            // up the first one's exemption.
            ShareColorMaterial(renderer->materials, first, _colorMaterial, _shaderName);
            first = false;
        }
    }
}

void EnemyModelBridge::SetColor(const platform::Color& c) {
    if (_colorMaterial) _colorMaterial->SetColor(c);
}

platform::Color EnemyModelBridge::GetColor() {
    return _colorMaterial ? _colorMaterial->color() : platform::Color::White();
}

void EnemyModelBridge::SetVisible(bool flg) {
    // _preVisible starts false, which agrees with the _constantShader that OnCreate has set.
    if (flg != _preVisible) {
        const char* shader = flg ? _constantShaderNonMask : _constantShader;
        for (const auto& model : _models)
            if (platform::MeshRenderer* renderer = model.get())
                for (const auto& m : renderer->materials)
                    if (m) m->SetShaderName(shader);
    }
    _preVisible = flg;
}

void EnemyModelBridge::SetActive(bool flg) {
    if (flg == _preActive) return;
    _preActive = flg;
    gameObject()->SetActive(flg);
}

PLATFORM_REGISTER_COMPONENT(EnemyModelBridge, "EnemyModelBridge") {
    type.Base<ModelBridge>().Field("_models", &EnemyModelBridge::_models);
}
