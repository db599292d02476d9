#pragma once
// Status items, large and small, which change the holder's status colour.
#include "game/data/ColorRGB.h"
#include "game/data/ItemJsonData.h"

class StatusJsonData : public ItemJsonData {
public:
    // No record carries it; the status item uses it as its kind.
    enum class StatusType { None = 0, Small = 1, Big = 2 };

protected:
    StatusJsonData() = default;
};
RECORD_FIELDS_BASE_ONLY(StatusJsonData, ItemJsonData)

class ColorBigJsonData : public StatusJsonData {
public:
    ColorBigJsonData() { Type = ItemType::ColorBig; }

    ColorRGB ColorStatus;
};
RECORD_FIELDS_DERIVED(ColorBigJsonData, StatusJsonData, ColorStatus)

class ColorSmallJsonData : public StatusJsonData {
public:
    ColorSmallJsonData() { Type = ItemType::ColorSmall; }

    ColorRGB ColorStatus;
};
RECORD_FIELDS_DERIVED(ColorSmallJsonData, StatusJsonData, ColorStatus)
