#pragma once
// The strip of ten floor colours shown on a dungeon's row in the stage,
// ranking and carry-in lists.
#include <array>

#include "game/data/DungeonJsonData.h"
#include "platform/math/Color.h"

class MasterDataUtil {
public:
    static constexpr int DungeonColorCount = 10;

    // Channels may exceed 1 (up to 420/255). A dungeon without floors gives ten
    // default colours instead of dividing by zero.
    static std::array<platform::Color, DungeonColorCount> CalcDungeonColor(const DungeonJsonData& dungeon);
};
