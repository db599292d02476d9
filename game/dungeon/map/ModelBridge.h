#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "game/dungeon/map/CustomModelBridge.h"
#include "platform/asset/ComponentRegistry.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"

// The base of every 3D model wrapper: when the model is created it puts the
// game's shader on its materials; the terrain requests do nothing unless a
// model kind gives them a meaning.
class ModelBridge : public CustomModelBridge {
    PLATFORM_REGISTRABLE(ModelBridge);

public:
    using OnInstantiate = std::function<void(ModelBridge*)>;

    static constexpr const char* _constantShaderNonMask = "Custom/ConstantShaderNonMask";
    static constexpr const char* _constantShader = "Custom/ConstantShader";
    static constexpr const char* _constantShaderWithAlphaNonMask = "Custom/ConstantShaderWithAlphaNonMask";

    // Loads the template, creates a copy and passes its model to the callback
    // (none when the template holds none).
    static void Instantiate(const std::string& path, OnInstantiate onComplete);

    void SetColor(const platform::Color&) override {}
    void SetOpen(bool) override {}
    void SetLight(const platform::Color&) override {}
    platform::Color GetColor() override { return platform::Color::White(); }
    virtual void SetFov(bool) {}
    virtual void Execute() {}

    const std::vector<std::shared_ptr<platform::Material>>& Materials() const { return _materials; }
    const std::string& ShaderName() const { return _shaderName; }

protected:
    void Awake() override;
    // Runs once the copy exists: assigns the shader named `_shaderName` to
    // every material of `_materials`.
    virtual void OnCreate();
    // Sets the shader on every material of `_materials`.
    void ApplyShader(const std::string& name);
    // The materials of the object's own mesh renderer, each with the shader and colour.
    void TakeOwnMaterials(const std::string& shader, const platform::Color& color);

    std::vector<std::shared_ptr<platform::Material>> _materials;
    std::string _shaderName = _constantShaderNonMask;

private:
    // Renderers whose materials the template lends to `_materials`.
    std::vector<platform::Ref<platform::MeshRenderer>> _renderers;
};
