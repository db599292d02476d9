#include "game/data/MasterDataCheck.h"

#include <algorithm>

#include "game/data/DungeonJsonData.h"
#include "game/data/MasterJsonDataExport.h"

namespace {

bool Count(const MinMaxValue& value) { return std::min(value.Min, value.Max) >= 0; }

bool Side(const MinMaxValue& value, int least) {
    return std::min(value.Min, value.Max) >= least && std::max(value.Min, value.Max) <= MasterDataCheck::MaxMapSide;
}

bool Percent(int value) { return value >= 0 && value <= 100; }

}  // namespace

bool MasterDataCheck::IsSound(const ArrangeJsonData& a) {
    return a.MinRoomSize >= 1 && a.MinRoomSize <= a.MinAreaSize - 2 && Side(a.MapWidth, a.MinRoomSize + 2) &&
           Side(a.MapHeight, a.MinRoomSize + 2) && a.MinRoom >= 1 && a.MaxRoom >= 1 && Percent(a.CreateRoomRate) &&
           Percent(a.CreateRouteRate) && Count(a.StatusItemCount) && Count(a.EquipItemCount) &&
           Count(a.SkillItemCount) && Count(a.UseItemCount) && Count(a.CoinItemCount) && Count(a.StoneItemCount) &&
           Count(a.EnemyCount) && Count(a.BossCount);
}

bool MasterDataCheck::IsSound(const MasterJsonDataExport& document) {
    for (const auto& dungeon : document.Dungeons) {
        if (!dungeon) continue;
        for (const auto& floor : dungeon->Floors) {
            if (!floor) continue;
            if (floor->FloorNo < 0) return false;
            for (const auto& arrange : floor->Arranges)
                if (arrange && !IsSound(*arrange)) return false;
        }
    }
    return true;
}
