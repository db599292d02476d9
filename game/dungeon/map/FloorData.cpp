/*
 * Prepares one floor from its data record, drawing one of the listed arrangements at random. A
 * missing record or arrangement is replaced by a default one, so both pointers are set once
 * construction ends.
 */
#include "game/dungeon/map/FloorData.h"

#include "game/data/ColorCalc.h"
#include "platform/object/Random.h"

FloorData::FloorData(std::shared_ptr<::FloorJsonData> floorJsonData) : _floorJsonData(std::move(floorJsonData)) {
    if (!_floorJsonData) _floorJsonData = std::make_shared<::FloorJsonData>();
    const auto& arranges = _floorJsonData->Arranges;
    if (!arranges.empty()) _arrangeJsonData = arranges[platform::Random::Range(0, static_cast<int>(arranges.size()))];
    // Covers an empty list as well as a null entry.
    if (!_arrangeJsonData) _arrangeJsonData = std::make_shared<::ArrangeJsonData>();
    if (!_floorJsonData->FloorScript.empty()) _script = _floorJsonData->FloorScript;
    _viewColor = ColorCalc::CalcFloorColor(_floorJsonData->Color);
}
