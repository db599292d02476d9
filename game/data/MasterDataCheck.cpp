/*
 * Decides whether parsed master data has numbers the game can work with, before MasterData fills
 * its databases from it. The record lists go through templates that test the fields a record type
 * happens to have; enemies and floor arrangements have checks of their own. The first value out of
 * range rejects the whole document, while null records are passed over.
 */
#include "game/data/MasterDataCheck.h"

#include <algorithm>

#include "game/data/DungeonJsonData.h"
#include "game/data/EnemyJsonData.h"
#include "game/data/MasterJsonDataExport.h"

namespace {

// Tests the smaller end, so a range written backwards, such as Min 5 and Max 2, is judged like 2
// to 5.
bool Count(const MinMaxValue& value) { return std::min(value.Min, value.Max) >= 0; }

bool Side(const MinMaxValue& value, int least) {
    return std::min(value.Min, value.Max) >= least && std::max(value.Min, value.Max) <= MasterDataCheck::MaxMapSide;
}

bool Percent(int value) { return value >= 0 && value <= 100; }

bool Within(int value, int least, int most) { return value >= least && value <= most; }

// An area reaches no further than the widest floor; self skills carry -1.
template <class R>
bool AreaSound(const R& r) {
    // Decided at compile time: a record type that lacks even one of the four fields has no area to
    // check and passes.
    if constexpr (requires { r.Width; r.Height; r.OffsetX; r.OffsetY; }) {
        constexpr int side = MasterDataCheck::MaxMapSide;
        return Within(r.Width, -1, side) && Within(r.Height, -1, side) && Within(r.OffsetX, -side, side) &&
               Within(r.OffsetY, -side, side);
    }
    return true;
}

// Turns, speeds and steps are counted up and added to; a bound keeps that sound.
template <class R>
bool AmountsSound(const R& r) {
    constexpr int most = MasterDataCheck::MaxAmount;
    // Each field is tested on its own, so a type with Speed but no EffectTime still has its Speed
    // checked.
    if constexpr (requires { r.EffectTime; })
        if (!Within(r.EffectTime, 0, most)) return false;
    if constexpr (requires { r.DebuffEffectTime; })
        if (!Within(r.DebuffEffectTime, 0, most)) return false;
    if constexpr (requires { r.Speed; })
        if (!Within(r.Speed, 0, most)) return false;
    if constexpr (requires { r.MoveValue; })
        if (!Within(r.MoveValue, 0, most)) return false;
    return true;
}

template <class R>
bool AllSound(const RecordList<R>& records) {
    // A null entry counts as sound, and so does an empty list.
    return std::all_of(records.begin(), records.end(),
                       [](const auto& r) { return !r || (AreaSound(*r) && AmountsSound(*r)); });
}

// Weights are summed for a lottery; 0 or below takes no part.
bool Weight(int value) { return value <= MasterDataCheck::MaxAmount; }

bool EnemySound(const EnemyJsonData& e) {
    // The bound is twice the widest side in both directions, so negative ranges are allowed.
    if (!Within(e.HomingRange, -2 * MasterDataCheck::MaxMapSide, 2 * MasterDataCheck::MaxMapSide)) return false;
    if (!Weight(e.DropItem1.DropRate) || !Weight(e.DropItem2.DropRate) || !Weight(e.DropItem3.DropRate)) return false;
    return std::all_of(e.EnemyAI.Actions.begin(), e.EnemyAI.Actions.end(),
                       [](const auto& a) { return !a || Weight(a->SelectRate); });
}

template <class... Lists>
bool EveryRecordSound(const Lists&... lists) {
    // The fold stops at the first unsound list; each list keeps its own record type.
    return (AllSound(lists) && ...);
}

}  // namespace

bool MasterDataCheck::IsSound(const ArrangeJsonData& a) {
    // A room needs two cells more than its own size. With MinRoomSize 4, MinAreaSize must be at
    // least 6 and both map sides must lie between 6 and MaxMapSide. A MinRoomSize of 5 with
    // MinAreaSize 6 is refused.
    return a.MinRoomSize >= 1 && a.MinRoomSize <= a.MinAreaSize - 2 && Side(a.MapWidth, a.MinRoomSize + 2) &&
           Side(a.MapHeight, a.MinRoomSize + 2) && a.MinRoom >= 1 && a.MaxRoom >= 1 && Percent(a.CreateRoomRate) &&
           Percent(a.CreateRouteRate) && Count(a.StatusItemCount) && Count(a.EquipItemCount) &&
           Count(a.SkillItemCount) && Count(a.UseItemCount) && Count(a.CoinItemCount) && Count(a.StoneItemCount) &&
           Count(a.EnemyCount) && Count(a.BossCount);
}

bool MasterDataCheck::IsSound(const MasterJsonDataExport& document) {
    const MasterJsonDataExport& d = document;
    // A new list of skill or effect records has to be added here by hand, otherwise its values go
    // unchecked.
    if (!EveryRecordSound(d.SkillAttacks, d.SkillBuffs, d.SkillDebuffs, d.AttackDebuffs, d.AttackDrains,
                          d.AttackPushs, d.Basillas, d.Invisible, d.Quicks, d.Slows, d.Stops, d.RateAttacks, d.Moves,
                          d.CriticalOccuBuffs, d.CriticalOccuDebuffs, d.CriticalPowerBuffs, d.CriticalPowerDebuffs))
        return false;
    for (const auto& enemy : d.Enemys)
        if (enemy && !EnemySound(*enemy)) return false;
    for (const auto& dungeon : document.Dungeons) {
        if (!dungeon) continue;
        for (const auto& floor : dungeon->Floors) {
            if (!floor) continue;
            // Floor 0 is accepted. The number is checked even when the floor has no arrangements.
            if (floor->FloorNo < 0) return false;
            for (const auto& arrange : floor->Arranges)
                if (arrange && !IsSound(*arrange)) return false;
        }
    }
    return true;
}
