#pragma once
// The line from a record's lowest to its highest power over the enhancement
// levels. No state.

class StrongTable {
public:
    StrongTable() = delete;

    // min + ((max - min) / StrongMax) * min(strong, StrongMax), in floats. A
    // level above StrongMax counts as StrongMax; there is no lower limit.
    static float CalcAttackFactor(float min, float max, int strong);
};
