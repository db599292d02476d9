/*
 * Holds the fixed table of shaders and finds entries by exact name with a linear scan. Find goes
 * through Lookup and adds the error log on a miss. The pointers returned refer to the constant
 * table, so they stay valid and must not be freed.
 */
#include "platform/render/Shader.h"

#include <array>
#include <string>

#include "platform/object/Log.h"

namespace platform {

namespace {

// Each row follows the member order name, masked, alpha. A further row needs the count of 14
// raised too.
constexpr std::array<Shader, 14> kShaders{{
    {"Custom/ConstantShader", true, false},
    {"Custom/ConstantShaderNonMask", false, false},
    {"Custom/ConstantShaderWithAlphaNonMask", false, true},
    {"Custom/FogPlaneShader", false, true},
    {"Custom/FadeShader", false, true},
    {"Sprites/Default", false, true},
    {"Custom/SpritesDefault", false, true},
    {"Unlit", false, true},
    {"Custom/PhotoFilterShader", false, true},
    {"Custom/MirroredShader", false, true},
    {"Filter/Bloom", false, true},
    {"Filter/Combine", false, true},
    {"Filter/TestPost", false, true},
    {"Custom/BlurEffect", false, true},
}};

}  // namespace

const Shader* Shader::Lookup(std::string_view name) {
    for (const Shader& s : kShaders)
        if (s.name == name) return &s;
    return nullptr;
}

const Shader* Shader::Find(std::string_view name) {
    const Shader* s = Lookup(name);
    if (s == nullptr) Log::Error("unknown shader \"" + std::string(name) + "\"");
    return s;
}

}  // namespace platform
