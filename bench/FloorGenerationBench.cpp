// Generating and placing every floor, including the attempts the engine
// throws away, and the worst case of the room-cell search.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "bench/FloorSamples.h"
#include "game/dungeon/map/FloorData.h"
#include "game/dungeon/map/MapMaker.h"
#include "game/dungeon/map/MapPlace.h"
#include "platform/object/Random.h"

namespace {

// Upper limit on the attempts for one floor, so an arrangement that never fits ends as an
// "unplaced" count and not as an endless loop.
constexpr int kFloorAttempts = 300;

// One usable floor: new generators until the placement succeeds.
void GenerateFloor(benchmark::State& state, floorbench::Sample sample) {
    // The seed starts again at 1 whenever the library calls this function and grows by one per
    // iteration, so two calls with equal iteration counts build the same floors.
    uint32_t seed = 1;
    int64_t attempts = 0, floors = 0, failures = 0;
    for (auto _ : state) {
        // Seeding once per floor, outside the attempt loop, matters: a retry goes on with the
        // random sequence, while a reseed there would repeat the attempt that just failed.
        platform::Random::InitState(seed++);
        FloorData floor(sample.Floor);
        bool placed = false;
        for (int attempt = 0; attempt < kFloorAttempts && !placed; ++attempt) {
            MapObject map;
            // Samples without a dungeon, such as the fixed and the crowded ones, use Ptn1 and pass
            // a null dungeon.
            placed = map.Initialize(sample.Dungeon ? sample.Dungeon->Pattern : DungeonJsonData::MapPattern::Ptn1, sample.Dungeon.get(), floor, MapObject::DebugOption{});
            ++attempts;
            benchmark::DoNotOptimize(map.MapData().GetMapChips().data());
        }
        ++floors;
        // Adds 1 only when all 300 attempts failed; a floor placed on the last attempt still
        // counts as placed.
        failures += !placed;
    }
    // The mean over this call's floors: 25 attempts for 10 floors show as 2.5. Failed floors are
    // included with their 300 attempts each.
    state.counters["attempts/floor"] = benchmark::Counter(static_cast<double>(attempts) / static_cast<double>(floors));
    state.counters["unplaced"] = benchmark::Counter(static_cast<double>(failures));
}

// The generator alone, one attempt.
void GenerateOnce(benchmark::State& state, floorbench::Sample sample) {
    uint32_t seed = 1;
    for (auto _ : state) {
        platform::Random::InitState(seed++);
        FloorData floor(sample.Floor);
        MapMaker maker(floor, MapObject::DebugOption{});
        benchmark::DoNotOptimize(maker.MapData().GetMapChips().data());
    }
}

// The search's worst case: every room cell taken, so each of the 1002 calls
// tests 1001 random cells and the fallback and finds nothing.
void WorstPlacementSearch(benchmark::State& state) {
    auto floorRecord = std::make_shared<FloorJsonData>();
    floorRecord->Arranges.push_back(floorbench::Arrange(60, 60, 7, 4, 3, 16, 0, 0, 0));
    platform::Random::InitState(3);
    FloorData floor(floorRecord);
    MapObject map;
    map.Initialize(DungeonJsonData::MapPattern::Ptn1, nullptr, floor, MapObject::DebugOption{});
    MapData& grid = map.MapData();
    // The chips are taken by reference so that the grid itself is filled; copies would leave its
    // room cells free and the search would end early.
    for (MapChip& c : grid.GetMapChips())
        if (c.Type == MapChip::ChipType::Room) c.SetArrange(MapArrange{});
    for (auto _ : state) benchmark::DoNotOptimize(MapPlace::FindRandomMapChipLoop(grid, false));
    // Each call counts its 1001 random cells plus the fallback as one, so 1002 calls give
    // 1,004,004 per iteration. The flag multiplies that by the iterations and divides by the time,
    // which shows cells per second.
    state.counters["cells tested"] = benchmark::Counter(1002.0 * 1002.0, benchmark::Counter::kIsIterationInvariantRate);
}

// Initialising this constant registers the benchmarks before main runs them. The names depend on
// samples loaded at run time, so the usual macro can't list them.
const int kRegistered = [] {
    for (const floorbench::Sample& sample : floorbench::LoadSamples()) {
        // The library keeps copies of the name and of the sample, whose shared pointers hold the
        // records after this loop's vector is gone.
        benchmark::RegisterBenchmark(("GenerateFloor/" + sample.Label).c_str(), GenerateFloor, sample)
            ->Unit(benchmark::kMicrosecond);
        benchmark::RegisterBenchmark(("GenerateOnce/" + sample.Label).c_str(), GenerateOnce, sample)
            ->Unit(benchmark::kMicrosecond);
    }
    // A crowded arrangement, so most floors take several attempts.
    for (const int enemies : {40, 60, 80}) {
        auto crowded = std::make_shared<FloorJsonData>();
        crowded->Arranges.push_back(floorbench::Arrange(24, 24, 5, 3, 1, 4, enemies, 1, 6));
        benchmark::RegisterBenchmark(("GenerateFloor/retries/24x24/" + std::to_string(enemies) + "enemies").c_str(),
                                     GenerateFloor, floorbench::Sample{"retries", crowded, nullptr})
            ->Unit(benchmark::kMicrosecond);
    }
    benchmark::RegisterBenchmark("WorstPlacementSearch/60x60", WorstPlacementSearch)->Unit(benchmark::kMillisecond);
    return 0;
}();

}  // namespace
