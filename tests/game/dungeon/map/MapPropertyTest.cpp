/*
 * Generates floors over many seeds and checks rules that each of them must keep, instead of
 * comparing with fixed drawings. Samples come from the shipped master data or from a short list
 * built here, and both go through CheckSamples, which retries a floor until its placement
 * succeeds.
 */
#include <gtest/gtest.h>

#include "game/data/MasterJsonDataExport.h"
#include "game/dungeon/map/MapPlace.h"
#include "tests/game/dungeon/map/MapTestUtil.h"
#include "tests/support/ShippedFloors.h"
#include "platform/asset/SourceAssets.h"

namespace {

constexpr int kFloorAttempts = 300;  // the engine's limit of attempts per floor

using Sample = testsupport::FloorSample;

std::shared_ptr<FloorJsonData> Representative(maptest::Arrange a) {
    auto floor = std::make_shared<FloorJsonData>();
    floor->Arranges.push_back(maptest::MakeArrange(a));
    return floor;
}

// Each sample has one arrangement. Equipment is half the status items in whole numbers, so 8 items
// mean 8 status and 4 equipment.
std::vector<Sample> RepresentativeSamples() {
    auto make = [](int w, int h, int area, int room, int minRoom, int maxRoom, int enemies, int bosses, int items) {
        maptest::Arrange a;
        a.Width = w;
        a.Height = h;
        a.MinAreaSize = area;
        a.MinRoomSize = room;
        a.MinRoom = minRoom;
        a.MaxRoom = maxRoom;
        a.Enemies = enemies;
        a.Bosses = bosses;
        a.StatusItems = items;
        a.EquipItems = items / 2;
        return a;
    };
    return {
        {"default 30x30", Representative(make(30, 30, 6, 4, 1, 12, 10, 0, 8))},
        {"small 16x16", Representative(make(16, 16, 5, 3, 1, 4, 3, 0, 2))},
        {"wide 48x20", Representative(make(48, 20, 6, 4, 2, 8, 12, 1, 6))},
        {"large 60x60", Representative(make(60, 60, 7, 4, 3, 16, 20, 2, 10))},
    };
}

void CheckSamples(const std::vector<Sample>& samples, int seeds) {
    for (const Sample& sample : samples) {
        for (int seed = 1; seed <= seeds; ++seed) {
            // Set once per seed, outside the attempt loop: each attempt goes on with the next
            // draws, whereas seeding inside the loop would repeat the same failure 300 times.
            testsupport::ScopedRandom scope(static_cast<uint32_t>(seed));
            FloorData floor(sample.Floor);
            const std::string label = sample.Label + " seed " + std::to_string(seed);
            bool placed = false;
            for (int attempt = 0; attempt < kFloorAttempts && !placed; ++attempt) {
                MapObject map;
                placed = map.Initialize(nullptr, floor, MapObject::DebugOption{});
                // Checked before the result is used, so the terrain of a rejected attempt must
                // keep the rules too.
                maptest::ExpectFloorInvariants(*map.MapMaker(), label);
                // A fatal failure inside a helper returns from that helper alone, so it has to be
                // asked for here to stop the run.
                if (::testing::Test::HasFatalFailure()) return;
                if (!placed) continue;
                MapPlace& place = *map.MapPlace();
                ASSERT_TRUE(MapPlace::IsArrange(*place.StartChip)) << label;
                ASSERT_TRUE(MapPlace::IsArrange(*place.EndChip)) << label;
                ASSERT_NE(place.StartChip, place.EndChip) << label;
                maptest::ExpectRoomsReachable(map.MapData(), *place.StartChip, label);
                if (::testing::Test::HasFatalFailure()) return;
                for (const MapChip& c : map.MapData().GetMapChips())
                    if (c.Arrange || c.ItemArrange) {
                        ASSERT_TRUE(MapPlace::IsArrange(c)) << label << " marker off the rooms at " << c.X << "," << c.Y;
                    }
            }
            // Not fatal, so the remaining seeds and samples still run.
            EXPECT_TRUE(placed) << label << ": no usable floor in " << kFloorAttempts << " attempts";
        }
    }
}

}  // namespace

TEST(MapProperties, ShippedFloorsOverManySeeds) {
    const auto doc = testsupport::LoadShippedMaster();
    if (!doc) GTEST_SKIP() << "no shipped master data under " << platform::SourceAssetDirectory();
    const auto samples = testsupport::SplitByArrangement(*doc);
    // An empty list would let CheckSamples pass without checking a floor.
    ASSERT_FALSE(samples.empty());
    CheckSamples(samples, 20);
}

TEST(MapProperties, RepresentativeFloorsOverManySeeds) { CheckSamples(RepresentativeSamples(), 60); }
