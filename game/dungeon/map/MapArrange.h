#pragma once

#include <cstdint>

// A placement marker on a cell: what stands there (character layer) or lies
// there (item layer). Each marked cell owns its own marker.
class MapArrange {
public:
    enum class ArrangeType : uint8_t { Start = 0, End = 1, Enemy = 2, Boss = 3, Item = 4 };

    MapArrange() = default;

    void SetArrangeType(ArrangeType type) { Type = type; }
    void SetArrangeValue(int value) { Value = value; }

    ArrangeType Type = ArrangeType::Start;
    int Value = 0;
};
