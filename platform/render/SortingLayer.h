#pragma once
// Sorting layers in their fixed drawing order; within a layer the order value
// decides. An unknown name sorts with "Default".
#include <array>
#include <string_view>

namespace platform {

class SortingLayer {
public:
    static constexpr std::array<std::string_view, 4> Names{"Default", "Alpha", "Item", "MapMask"};

    static int Index(std::string_view name) {
        for (size_t i = 0; i < Names.size(); ++i)
            if (Names[i] == name) return static_cast<int>(i);
        return 0;
    }
};

}  // namespace platform
