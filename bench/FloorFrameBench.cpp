// Per-frame cost of the floor on the largest shipped floor: look settings,
// the floor's update (lighting of every tile, items, fog, room reveal, tile
// fades) and the map camera, headless. Standing still is the common frame;
// walking adds the reveals and the moving light.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "platform/backend/headless/Headless.h"
#include "platform/object/Random.h"
#include "tests/support/FloorScene.h"

namespace {

struct Floor {
    std::unique_ptr<testsupport::FloorScene> Scene;
    std::vector<const MapChip*> Walk;  // walkable cells in grid order
};

Floor Build() {
    platform::Headless::Reset();
    platform::Random::InitState(1);
    Floor f;
    f.Scene = std::make_unique<testsupport::FloorScene>();
    std::shared_ptr<DungeonJsonData> dungeon;
    auto floor = f.Scene->LargestFloor(&dungeon);
    if (!floor || !f.Scene->Build(dungeon, floor)) return f;
    for (const MapChip& c : f.Scene->Map->MapData().GetMapChips())
        if (c.IsWalkable()) f.Walk.push_back(&c);
    // Let the light and the fades settle.
    for (int i = 0; i < 120; ++i) f.Scene->Frame();
    return f;
}

void Label(benchmark::State& state, const Floor& f) {
    const ::MapData& grid = f.Scene->Map->MapData();
    state.SetLabel(std::to_string(grid.Width()) + "x" + std::to_string(grid.Height()) + ", " +
                   std::to_string(f.Scene->Map->TileObjects().size()) + " floor tiles, " +
                   std::to_string(f.Scene->Map->WallObjects().size()) + " wall and tree tiles");
}

void BM_FloorFrameStill(benchmark::State& state) {
    Floor f = Build();
    if (!f.Scene || !f.Scene->Map) {
        state.SkipWithError("no shipped floor");
        return;
    }
    for (auto _ : state) f.Scene->Frame();
    Label(state, f);
}
BENCHMARK(BM_FloorFrameStill)->Unit(benchmark::kMicrosecond);

void BM_FloorFrameWalking(benchmark::State& state) {
    Floor f = Build();
    if (!f.Scene || !f.Scene->Map) {
        state.SkipWithError("no shipped floor");
        return;
    }
    size_t step = 0;
    int frame = 0;
    for (auto _ : state) {
        // A new cell every 8 frames, as a walking character takes them.
        if (++frame % 8 == 0) {
            step = (step + 37) % f.Walk.size();
            f.Scene->MovePlayer(f.Walk[step]->X, f.Walk[step]->Y);
        }
        f.Scene->Frame();
        // The end of the frame frees the masks a street took away (not timed).
        state.PauseTiming();
        platform::Headless::Step();
        state.ResumeTiming();
    }
    Label(state, f);
}
BENCHMARK(BM_FloorFrameWalking)->Unit(benchmark::kMicrosecond);

}  // namespace
