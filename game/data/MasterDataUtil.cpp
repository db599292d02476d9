#include "game/data/MasterDataUtil.h"

#include <algorithm>

#include "game/data/ColorCalc.h"

std::array<platform::Color, MasterDataUtil::DungeonColorCount> MasterDataUtil::CalcDungeonColor(
    const DungeonJsonData& dungeon) {
    std::array<platform::Color, DungeonColorCount> result{};
    const auto& floors = dungeon.Floors;
    const int n = static_cast<int>(floors.size());
    if (n == 0) return result;

    std::vector<platform::Color> floorColors;
    floorColors.reserve(floors.size());
    for (const auto& floor : floors)
        floorColors.push_back(ColorCalc::CalcFloorColor(floor->Color).ConvertColor());

    for (int k = 0; k < DungeonColorCount; ++k) {
        // Below ten floors each floor fills 10 / n + 1 slots in a row; from ten on
        // floors are sampled at a fixed step from the first.
        int index = n < DungeonColorCount ? k / (DungeonColorCount / n + 1) : k * (n / DungeonColorCount);
        result[k] = floorColors[std::min(index, n - 1)];
    }
    return result;
}
