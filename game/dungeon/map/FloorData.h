#pragma once
// The run-time view of one floor: its record, the arrangement chosen for this
// run, its shown number, its colours and the script that opens it.
#include <memory>
#include <optional>
#include <string>

#include "game/data/ColorRGB.h"
#include "game/data/DungeonJsonData.h"

class FloorData {
public:
    // Draws the floor's arrangement once (the engine's integer draw over the
    // record's Arranges). A record without arrangements gets an empty default
    // one instead of an out-of-range pick, and no number is drawn for it.
    explicit FloorData(std::shared_ptr<::FloorJsonData> floorJsonData);

    const std::shared_ptr<::FloorJsonData>& FloorJsonData() const { return _floorJsonData; }
    const std::shared_ptr<::ArrangeJsonData>& ArrangeJsonData() const { return _arrangeJsonData; }
    // Records count floors from 0; players from 1.
    int FloorNo() const { return _floorJsonData->FloorNo + 1; }
    int FloorLevel() const { return _floorJsonData->FloorLevel; }
    // The record's own colour object, not a copy.
    const ColorRGB& Color() const { return _floorJsonData->Color; }
    const ColorRGB& ViewColor() const { return _viewColor; }
    // Nothing when the record has no script or an empty one.
    const std::optional<std::string>& FloorScript() const { return _script; }

private:
    ColorRGB _viewColor;
    std::optional<std::string> _script;
    std::shared_ptr<::FloorJsonData> _floorJsonData;
    std::shared_ptr<::ArrangeJsonData> _arrangeJsonData;
};
