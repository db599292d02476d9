/*
 * Draws a random number from a range record after putting its ends in order.
 */
#include "game/data/MinMaxValue.h"

#include <utility>

#include "platform/object/Random.h"

int MinMaxValue::RandomValue() const {
    int lo = Min;
    int hi = Max;
    // Swaps local copies, leaving the record as read: Min 5 and Max 2 draw from 2 to 5.
    if (lo > hi) std::swap(lo, hi);
    return platform::Random::RangeInclusive(lo, hi);
}

float MinMaxValueFloat::RandomValue() const {
    float lo = Min;
    float hi = Max;
    if (lo > hi) std::swap(lo, hi);
    return platform::Random::Range(lo, hi);
}
