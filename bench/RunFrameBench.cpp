// The shipped game, headless, in a run of the first story dungeon: one whole
// frame while the player stands, one while the scripted player plays (its
// thinking not timed), and one floor set-up inside the run (the old floor
// torn down, the new one generated, arranged with player, enemies, items and
// goal, its fog masks made), timed over the frames that do it.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>

#include "game/dungeon/engine/run/GameSingleton.h"
#include "game/dungeon/map/FloorData.h"
#include "game/dungeon/map/MapObject.h"
#include "platform/object/Random.h"
#include "tests/support/GameLaunch.h"
#include "tests/support/ScriptedPlayer.h"

namespace {

using testsupport::GameLaunch;
using testsupport::ScriptedPlayer;
using Clock = std::chrono::steady_clock;

// The title, then the run of the first story dungeon until it plays; the
// floor stories are skipped by the player's setting.
GameEngine* StartPlaying(GameLaunch& launch) {
    platform::Random::InitState(5);
    if (!launch.ToTitle()) return nullptr;
    LocalSaveSystem::Instance()->Data().AdventureData.AllSkip = true;
    if (!GameLaunch::StartRun(GameLaunch::StoryDungeon(0))) return nullptr;
    for (int i = 0; i < 3000; ++i) {
        GameLaunch::Step();
        GameEngine* engine = ScriptedPlayer::Engine();
        if (engine != nullptr && engine->CurrentState() == GameEngine::State::GameMain) return engine;
    }
    return nullptr;
}

void Label(benchmark::State& state, GameEngine& engine) {
    std::string label = "floor " + std::to_string(engine.ActiveFloorData() ? engine.ActiveFloorData()->FloorNo() : 0);
    if (MapObject* map = engine.MapObject())
        label += ", " + std::to_string(map->MapData().Width()) + "x" + std::to_string(map->MapData().Height());
    label += ", " + std::to_string(ScriptedPlayer::Enemies().size()) + " enemies";
    state.SetLabel(label);
}

void BM_RunFrameStanding(benchmark::State& state) {
    GameLaunch launch;
    GameEngine* engine = StartPlaying(launch);
    if (engine == nullptr) {
        state.SkipWithError("the run did not start");
        return;
    }
    for (auto _ : state) GameLaunch::Step();
    Label(state, *engine);
}
BENCHMARK(BM_RunFrameStanding)->Unit(benchmark::kMicrosecond);

void BM_RunFramePlaying(benchmark::State& state) {
    GameLaunch launch;
    GameEngine* engine = StartPlaying(launch);
    if (engine == nullptr) {
        state.SkipWithError("the run did not start");
        return;
    }
    ScriptedPlayer player;
    for (auto _ : state) {
        state.PauseTiming();
        platform::Input::SetState(player.NextInput());
        state.ResumeTiming();
        platform::Headless::Step(player.FrameTime());
    }
    state.counters["attacks"] = player.Attacks();
    if ((engine = ScriptedPlayer::Engine())) Label(state, *engine);
}
// About two minutes of play at the player's frame time.
BENCHMARK(BM_RunFramePlaying)->Unit(benchmark::kMicrosecond)->Iterations(3000);

void BM_FloorSetup(benchmark::State& state) {
    GameLaunch launch;
    GameEngine* engine = StartPlaying(launch);
    if (engine == nullptr) {
        state.SkipWithError("the run did not start");
        return;
    }
    const auto record = engine->DungeonData()->Floors.front();
    double worst = 0.0;
    for (auto _ : state) {
        const void* oldMap = engine->MapObject();
        engine->FloorChange(std::make_shared<FloorData>(record));
        double spent = 0.0;
        bool building = false;
        for (int i = 0; i < 2000 && engine->CurrentState() != GameEngine::State::GameMain; ++i) {
            const auto start = Clock::now();
            GameLaunch::Step();
            const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
            // From the frame the old floor goes until the new one fades in.
            building = building || engine->MapObject() != oldMap;
            if (building && (engine->CurrentState() == GameEngine::State::FadeOut ||
                             engine->CurrentState() == GameEngine::State::FadeIn)) {
                spent += seconds;
                worst = std::max(worst, seconds);
            }
            if (engine->CurrentState() == GameEngine::State::FadeIn) break;
        }
        state.SetIterationTime(spent);
        // Back to play for the next floor change (not timed).
        for (int i = 0; i < 2000 && engine->CurrentState() != GameEngine::State::GameMain; ++i) GameLaunch::Step();
    }
    state.counters["worst_frame_ms"] = worst * 1000.0;
    Label(state, *engine);
}
BENCHMARK(BM_FloorSetup)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(20);

}  // namespace
