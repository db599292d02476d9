#pragma once
// Render layers by name. An object draws on one layer; a camera draws the
// layers of its culling mask. The table is fixed: templates name layers, and
// an unknown name is refused when the template loads.
#include <array>
#include <cstdint>
#include <string_view>

namespace platform {

class LayerMask {
public:
    static constexpr std::array<std::string_view, 5> Names{"Default", "UI", "SkyDome", "Blur", "Bloom"};
    static constexpr uint32_t Everything = 0xFFFFFFFFu;

    // -1 for an unknown name.
    static int NameToLayer(std::string_view name) {
        for (size_t i = 0; i < Names.size(); ++i)
            if (Names[i] == name) return static_cast<int>(i);
        return -1;
    }
    // The mask of one layer; 0 for an unknown name.
    static uint32_t GetMask(std::string_view name) {
        const int layer = NameToLayer(name);
        return layer < 0 ? 0u : (1u << layer);
    }
    static bool Contains(uint32_t mask, int layer) { return layer >= 0 && layer < 32 && ((mask >> layer) & 1u) != 0; }
};

}  // namespace platform
