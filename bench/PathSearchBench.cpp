// One path search on the largest floor: our finder beside libtcod's A* on the
// same grid, start and goal, where both find the same route. Farther goals
// are no comparison: our finder gives up after 200 expansions by rule, while
// libtcod searches on.
#include <benchmark/benchmark.h>
#include <libtcod/fov.h>
#include <libtcod/path.h>

#include <algorithm>
#include <memory>

#include "bench/FloorSamples.h"
#include "game/dungeon/map/FloorData.h"
#include "game/dungeon/map/MapPlace.h"
#include "game/dungeon/map/PathFinder.h"
#include "platform/object/Random.h"

namespace {

struct Scene {
    std::unique_ptr<FloorData> Floor;
    std::unique_ptr<MapObject> Map;
    int Sx = 0, Sy = 0, Gx = 0, Gy = 0;
    size_t RouteLength = 0;
    std::string Label;
};

// The largest shipped floor, placed; the goal is the room cell whose route
// from the start is longest among those the finder reaches in 200 expansions.
Scene& LargestFloor() {
    static Scene scene = [] {
        Scene s;
        auto samples = floorbench::LoadSamples();
        auto area = [](const floorbench::Sample& x) {
            const auto& a = *x.Floor->Arranges.front();
            return static_cast<long>(a.MapWidth.Max) * a.MapHeight.Max;
        };
        const auto& largest = *std::max_element(samples.begin(), samples.end(),
                                                [&](const auto& a, const auto& b) { return area(a) < area(b); });
        s.Label = largest.Label;
        for (uint32_t seed = 1;; ++seed) {
            platform::Random::InitState(seed);
            s.Floor = std::make_unique<FloorData>(largest.Floor);
            s.Map = std::make_unique<MapObject>();
            if (s.Map->Initialize(DungeonJsonData::MapPattern::Ptn1, nullptr, *s.Floor, MapObject::DebugOption{})) break;
        }
        const MapChip& start = *s.Map->MapPlace()->StartChip;
        s.Sx = start.X;
        s.Sy = start.Y;
        PathFinder finder(*s.Map);
        std::vector<PathNode*> route;
        for (const MapChip& c : s.Map->MapData().GetMapChips()) {
            if (c.Type != MapChip::ChipType::Room) continue;
            if (!finder.IsEnablePath(*s.Map, s.Sx, s.Sy, c.X, c.Y)) continue;
            finder.CalcRoute(route, *s.Map, s.Sx, s.Sy, c.X, c.Y);
            if (route.size() > s.RouteLength) {
                s.RouteLength = route.size();
                s.Gx = c.X;
                s.Gy = c.Y;
            }
        }
        return s;
    }();
    return scene;
}

void Ours(benchmark::State& state) {
    Scene& s = LargestFloor();
    PathFinder finder(*s.Map);
    for (auto _ : state)
        benchmark::DoNotOptimize(finder.CalcSearch(*s.Map, s.Sx, s.Sy, s.Gx, s.Gy, s.Gx, s.Gy));
    state.counters["route cells"] = static_cast<double>(s.RouteLength);
    state.SetLabel(s.Label + " " + std::to_string(s.Map->MapData().Width()) + "x" +
                   std::to_string(s.Map->MapData().Height()));
}

void Libtcod(benchmark::State& state) {
    Scene& s = LargestFloor();
    const MapData& grid = s.Map->MapData();
    TCOD_Map* map = TCOD_map_new(grid.Width(), grid.Height());
    for (const MapChip& c : grid.GetMapChips()) TCOD_map_set_properties(map, c.X, c.Y, true, c.IsWalkable());
    // Diagonal steps cost the same as straight ones, as in our eight-neighbour search.
    TCOD_Path* path = TCOD_path_new_using_map(map, 1.0f);
    for (auto _ : state) benchmark::DoNotOptimize(TCOD_path_compute(path, s.Sx, s.Sy, s.Gx, s.Gy));
    state.counters["route cells"] = static_cast<double>(TCOD_path_size(path) + 1);
    TCOD_path_delete(path);
    TCOD_map_delete(map);
}

BENCHMARK(Ours)->Unit(benchmark::kMicrosecond);
BENCHMARK(Libtcod)->Unit(benchmark::kMicrosecond);

}  // namespace
