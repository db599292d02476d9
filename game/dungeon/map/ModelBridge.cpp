/*
 * Gathers a model's materials when it wakes and puts one shader on them. Awake fills the list,
 * then OnCreate passes the shader name to ApplyShader. TakeOwnMaterials instead rebuilds the list
 * from the object's own mesh renderer and also sets a colour.
 */
#include "game/dungeon/map/ModelBridge.h"

#include "game/core/CustomResourceSystem.h"
#include "platform/render/Shader.h"

void ModelBridge::Instantiate(const std::string& path, OnInstantiate onComplete) {
    CustomResourceSystem::Instantiate<ModelBridge>(path, std::move(onComplete));
}

void ModelBridge::Awake() {
    // A list that already holds materials is kept, and the renderers are then not read.
    if (_materials.empty())
        for (const auto& r : _renderers)
            if (r)
                for (const auto& m : r->materials) _materials.push_back(m);
    OnCreate();
}

void ModelBridge::OnCreate() {
    ApplyShader(_shaderName);
}

void ModelBridge::ApplyShader(const std::string& name) {
    // An unknown name is reported by the shader table and leaves the materials as they were.
    if (platform::Shader::Find(name) == nullptr) return;
    for (const auto& m : _materials)
        if (m) m->SetShaderName(name);
}

void ModelBridge::TakeOwnMaterials(const std::string& shader, const platform::Color& color) {
    // Old entries go first, so without a mesh renderer the list ends up empty.
    _materials.clear();
    if (auto* renderer = GetComponent<platform::MeshRenderer>())
        for (const auto& m : renderer->materials)
            if (m) {
                m->SetShaderName(shader);
                m->SetColor(color);
                _materials.push_back(m);
            }
}

PLATFORM_REGISTER_COMPONENT(ModelBridge, "ModelBridge") {
    type.Field("_renderers", &ModelBridge::_renderers);
}
