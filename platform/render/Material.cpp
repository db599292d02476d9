/*
 * Keeps a material's values in one map per kind and answers a missing name with a default instead
 * of an error: 0, white, null or an empty list. Colour writes also move the stamp that tells
 * drawing to read the material again.
 */
#include "platform/render/Material.h"

#include <atomic>

namespace platform {

uint64_t Material::NextStamp() {
    static std::atomic<uint64_t> next{0};
    // fetch_add returns the old value, so stamps start at 1. Relaxed order is enough because only
    // uniqueness matters.
    return next.fetch_add(1, std::memory_order_relaxed) + 1;
}

void Material::SetColor(std::string_view name, const Color& value) {
    auto it = _colors.find(name);
    if (it == _colors.end()) {
        _colors.emplace(std::string(name), value);
        _stamp = NextStamp();
        return;
    }
    const bool same = it->second == value;
    it->second = value;
    if (!same) _stamp = NextStamp();
}

float Material::GetFloat(std::string_view name) const {
    auto it = _floats.find(name);
    return it == _floats.end() ? 0.0f : it->second;
}

Color Material::GetColor(std::string_view name) const {
    auto it = _colors.find(name);
    return it == _colors.end() ? Color::White() : it->second;
}

std::shared_ptr<Texture> Material::GetTexture(std::string_view name) const {
    auto it = _textures.find(name);
    return it == _textures.end() ? nullptr : it->second;
}

const std::vector<float>& Material::GetFloatArray(std::string_view name) const {
    // Static, so the returned reference stays valid after the call.
    static const std::vector<float> none;
    auto it = _floatArrays.find(name);
    return it == _floatArrays.end() ? none : it->second;
}

bool Material::HasProperty(std::string_view name) const {
    return _floats.count(name) || _colors.count(name) || _textures.count(name) || _floatArrays.count(name);
}

}  // namespace platform
