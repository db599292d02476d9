/*
 * Fills a status item from its record. After the base initialisation, the record's dynamic type
 * decides whether the item is small or big, and its colour is worked out from the record's status
 * colour and the given one.
 */
#include "game/items/model/StatusItem.h"

#include "game/data/ColorCalc.h"

void StatusItem::Initialize(std::shared_ptr<ItemJsonData> itemJsonData, int strong, const ::ColorRGB& color,
                            bool forceNativeColor, int multiId, bool lockFlg) {
    ItemData::Initialize(itemJsonData, strong, color, forceNativeColor, multiId, lockFlg);
    const ::ColorRGB* status = nullptr;
    if (const auto* small = dynamic_cast<const ColorSmallJsonData*>(itemJsonData.get())) {
        _type = StatusJsonData::StatusType::Small;
        _incColor = small->ColorStatus;
        status = &small->ColorStatus;
    } else if (const auto* big = dynamic_cast<const ColorBigJsonData*>(itemJsonData.get())) {
        _type = StatusJsonData::StatusType::Big;
        _snapColor = big->ColorStatus;
        status = &big->ColorStatus;
    }
    // A null record, or one of another kind, leaves status null, so the colour stays as the base
    // call left it.
    if (status) SetColor(ColorCalc::StatusColor(*status, color).ConvertColor());
}
