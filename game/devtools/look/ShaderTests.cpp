/*
 * Each component changes its mesh's materials once, in Start, through one shared helper, and does
 * nothing when the renderer or a material is absent.
 */
#include "game/devtools/look/ShaderTests.h"

#include "platform/render/MeshRenderer.h"

PLATFORM_REGISTER_COMPONENT(AlphaTest, "AlphaTest") {}
PLATFORM_REGISTER_COMPONENT(ConstantTest, "ConstantTest") {}
PLATFORM_REGISTER_COMPONENT(WarpTest, "WarpTest") {}

namespace {

// Changes the material it is given in place; the shader is chosen by name and the caller
// guarantees that the material exists.
void White(platform::Material& material, const char* shader) {
    material.SetShaderName(shader);
    material.SetColor(platform::Color::White());
}

}  // namespace

void AlphaTest::Start() {
    if (auto* renderer = GetComponent<platform::MeshRenderer>(); renderer && renderer->material())
        White(*renderer->material(), "Custom/ConstantShaderWithAlphaNonMask");
}

void ConstantTest::Start() {
    if (auto* renderer = GetComponent<platform::MeshRenderer>(); renderer && renderer->material())
        White(*renderer->material(), "Custom/ConstantShaderNonMask");
}

void WarpTest::Start() {
    // A material slot may be empty, so each one is tested and the rest are still changed.
    if (auto* renderer = GetComponent<platform::MeshRenderer>())
        for (auto& material : renderer->materials)
            if (material) White(*material, "Custom/ConstantShaderNonMask");
}
