/*
 * Supplies floor samples to the benchmarks. LoadSamples splits the shipped master data into one
 * sample per arrangement, and falls back to four fixed sizes when that yields nothing. The fixed
 * ones are built by Arrange, which benchmarks also call directly for special cases.
 */
#pragma once
// The floors the benchmarks run on: every arrangement of the shipped master
// data when it is present, otherwise a fixed set of typical arrangements.
#include <memory>
#include <string>
#include <vector>

#include "game/data/MasterJsonDataExport.h"
#include "tests/support/ShippedFloors.h"

namespace floorbench {

using Sample = testsupport::FloorSample;

// Sizes and counts are given as ranges with equal ends, so only the layout varies with the seed,
// not the floor's size or its number of characters and items.
inline std::shared_ptr<ArrangeJsonData> Arrange(int w, int h, int area, int room, int minRoom, int maxRoom,
                                                int enemies, int bosses, int items) {
    auto a = std::make_shared<ArrangeJsonData>();
    a->MapWidth = {w, w};
    a->MapHeight = {h, h};
    a->MinAreaSize = area;
    a->MinRoomSize = room;
    a->MinRoom = minRoom;
    a->MaxRoom = maxRoom;
    a->CreateRoomRate = 70;
    a->CreateRouteRate = 20;
    a->EnemyCount = {enemies, enemies};
    a->BossCount = {bosses, bosses};
    a->StatusItemCount = {items, items};
    // Integer division: 6 status items bring 3 equipment items, and 1 would bring none.
    a->EquipItemCount = {items / 2, items / 2};
    return a;
}

inline std::vector<Sample> LoadSamples(bool* shipped = nullptr) {
    std::vector<Sample> samples;
    if (const auto doc = testsupport::LoadShippedMaster()) samples = testsupport::SplitByArrangement(*doc);
    // Set before the fallback fills the list, so it tells the caller which source was used.
    if (shipped) *shipped = !samples.empty();
    if (!samples.empty()) return samples;
    struct Typical {
        const char* Label;
        std::shared_ptr<ArrangeJsonData> Arrange;
    };
    const Typical typical[] = {
        {"typical/16x16", Arrange(16, 16, 5, 3, 1, 4, 3, 0, 2)},
        {"typical/30x30", Arrange(30, 30, 6, 4, 1, 12, 10, 0, 8)},
        {"typical/48x20", Arrange(48, 20, 6, 4, 2, 8, 12, 1, 6)},
        {"typical/60x60", Arrange(60, 60, 7, 4, 3, 16, 20, 2, 10)},
    };
    for (const Typical& t : typical) {
        auto floor = std::make_shared<FloorJsonData>();
        floor->Arranges.push_back(t.Arrange);
        // The dungeon stays null here, so a user of these samples has to choose the map pattern
        // itself.
        samples.push_back({t.Label, floor, nullptr});
    }
    return samples;
}

}  // namespace floorbench
