#include "game/items/model/StrongCalc.h"

#include <algorithm>

#include "game/data/ColorRGB.h"
#include "game/data/ItemJsonData.h"
#include "game/data/MasterData.h"
#include "game/dungeon/map/FloorData.h"

int StrongCalc::Calc(const DungeonJsonData* /*dungeonData*/, const FloorData& floorData,
                     const ItemJsonData& itemData) {
    // Every SystemFactor holds the same fixed values; the built-in one stands
    // in while no MasterData exists.
    static const SystemFactor builtIn;
    MasterData* master = MasterData::Instance();
    const SystemFactor& factors = master ? master->SystemFactor() : builtIn;

    float q = static_cast<float>(floorData.FloorLevel()) / static_cast<float>(factors.FloorItemStrong);
    float drawn = static_cast<float>(itemData.DefaultStrong.RandomValue());
    int v = ColorRGB::Truncate(q + 1.0f + drawn);
    return std::clamp(v, 0, FloorStrongLimit);
}
