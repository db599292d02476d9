#pragma once
// A status item: changes the holder's status colour.
#include "game/data/StatusJsonData.h"
#include "game/items/model/ItemData.h"

class StatusItem : public ItemData {
public:
    StatusItem() : ItemData(ItemType::Status) {}

    void Initialize(std::shared_ptr<ItemJsonData> itemJsonData, int strong, const ::ColorRGB& color,
                    bool forceNativeColor, int multiId, bool lockFlg) override;

    StatusJsonData::StatusType Type() const { return _type; }
    void SetType(StatusJsonData::StatusType type) { _type = type; }
    // The ColorStatus of a small status item.
    const ::ColorRGB& IncColor() const { return _incColor; }
    void SetIncColor(const ::ColorRGB& color) { _incColor = color; }
    // The ColorStatus of a big status item.
    const ::ColorRGB& SnapColor() const { return _snapColor; }
    void SetSnapColor(const ::ColorRGB& color) { _snapColor = color; }

private:
    StatusJsonData::StatusType _type = StatusJsonData::StatusType::None;
    ::ColorRGB _incColor;
    ::ColorRGB _snapColor;
};
