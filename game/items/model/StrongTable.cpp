/*
 * Interpolates a power linearly: at half of StrongMax, a min of 100 and a max of 200 give 150.
 */
#include "game/items/model/StrongTable.h"

#include <algorithm>

#include "game/data/SystemFactor.h"

float StrongTable::CalcAttackFactor(float min, float max, int strong) {
    const float strongMax = static_cast<float>(SystemFactor::StrongMax);
    const float level = static_cast<float>(std::min(strong, SystemFactor::StrongMax));
    return min + ((max - min) / strongMax) * level;
}
