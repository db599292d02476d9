#pragma once
// Random ranges of the master data. Both ends are included. A range given the
// wrong way round (Min above Max) is read as the span between the two, so a
// mistyped record still draws once and stays within the numbers it names.
#include "platform/codec/JsonRecord.h"

struct MinMaxValue {
    int Min = 0;
    int Max = 0;

    int RandomValue() const;
};

RECORD_FIELDS(MinMaxValue, Min, Max)

struct MinMaxValueFloat {
    float Min = 0.0f;
    float Max = 0.0f;

    float RandomValue() const;
};

RECORD_FIELDS(MinMaxValueFloat, Min, Max)
