// The window playing the largest shipped floor: the dungeon scene with its
// battle screens, drawn into an offscreen window of 720 x 1280 by the software
// renderer and shown every frame, standing and walking; beside them one copy
// of a full-screen picture on the same renderer (what no frame can go below),
// and a floor change in the window. Frame times are given as their median
// and 99th percentile in milliseconds. The floor change also lists each of
// its frames split into update, draw and what follows the draw (deferred
// destroys, presenting); with QM_SCREENSHOT_DIR set, its last floor is saved
// as a picture.
#include <benchmark/benchmark.h>

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <time.h>
#include <vector>

#include "game/dungeon/engine/characters/PlayerObject.h"
#include "game/dungeon/engine/run/GameEngine.h"
#include "game/dungeon/map/FloorData.h"
#include "game/dungeon/map/MapObject.h"
#include "platform/backend/sdl/SdlBackend.h"
#include "platform/object/FrameLoop.h"
#include "platform/object/Random.h"
#include "tests/support/GameLaunch.h"
#include "tests/support/ScriptedPlayer.h"

namespace {

using testsupport::GameLaunch;
using testsupport::ScriptedPlayer;
using Clock = std::chrono::steady_clock;
constexpr float kFrame = 1.0f / 60.0f;

// The largest floor record of the shipped dungeons, cut to its largest arrangement.
std::shared_ptr<FloorJsonData> LargestFloor() {
    std::shared_ptr<FloorJsonData> best;
    int bestCells = -1;
    for (const auto& d : MasterData::Instance()->DungeonDatabase().Dungeons())
        for (const auto& f : d ? d->Floors : std::vector<std::shared_ptr<FloorJsonData>>{})
            for (const auto& a : f ? f->Arranges : std::vector<std::shared_ptr<ArrangeJsonData>>{})
                if (a && a->MapWidth.Max * a->MapHeight.Max > bestCells) {
                    bestCells = a->MapWidth.Max * a->MapHeight.Max;
                    best = std::make_shared<FloorJsonData>(*f);
                    best->Arranges = {a};
                }
    return best;
}

// When the last frame's drawing began and ended: hooks of the draw phase
// added before and after the back end's own.
Clock::time_point gDrawStart, gDrawEnd;

struct Window {
    platform::SdlBackend backend;
    GameLaunch launch;
    GameEngine* engine = nullptr;
    std::string error;
    int drawStartHook = 0, drawEndHook = 0;

    ~Window() {
        platform::FrameLoop::RemoveHook(drawStartHook);
        platform::FrameLoop::RemoveHook(drawEndHook);
    }

    bool Frames(int n) {
        for (int i = 0; i < n; ++i)
            if (!backend.Step(kFrame)) return false;
        return true;
    }
    bool ToPlay(int maxFrames) {
        for (int i = 0; i < maxFrames; ++i) {
            if (!backend.Step(kFrame)) return false;
            engine = ScriptedPlayer::Engine();
            if (engine != nullptr && engine->CurrentState() == GameEngine::State::GameMain) return true;
        }
        return false;
    }
    // The title, the first story dungeon's run, then the largest floor in it.
    bool Open() {
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        setenv("SDL_RENDER_DRIVER", "software", 0);
        platform::SdlWindowOptions options;
        options.offscreen = true;
        drawStartHook = platform::FrameLoop::AddHook(platform::FrameLoop::Hook::Draw, [] { gDrawStart = Clock::now(); });
        if (!backend.Open(options)) {
            error = backend.Error();
            return false;
        }
        drawEndHook = platform::FrameLoop::AddHook(platform::FrameLoop::Hook::Draw, [] { gDrawEnd = Clock::now(); });
        platform::Random::InitState(5);
        if (!launch.ToTitle()) return error = "no title", false;
        LocalSaveSystem::Instance()->Data().AdventureData.AllSkip = true;
        if (!GameLaunch::StartRun(GameLaunch::StoryDungeon(0)) || !ToPlay(3000)) return error = "no run", false;
        engine->FloorChange(std::make_shared<FloorData>(LargestFloor()));
        if (!Frames(2) || !ToPlay(3000)) return error = "no floor change", false;
        // Let the fade, the light and the fog settle.
        return Frames(90);
    }
    void Label(benchmark::State& state) const {
        std::string label;
        if (MapObject* map = engine->MapObject())
            label = std::to_string(map->MapData().Width()) + "x" + std::to_string(map->MapData().Height()) + " floor";
        state.SetLabel(label);
    }
};

// The drawing thread's processor time: on a loaded machine it leaves out
// the time other processes held the core, so runs compare more steadily.
double ThreadSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// Median and 99th percentile of the frames, in milliseconds (`prefix` names the clock).
void Percentiles(benchmark::State& state, std::vector<double> seconds, const std::string& prefix = "") {
    if (seconds.empty()) return;
    std::sort(seconds.begin(), seconds.end());
    auto at = [&](double q) { return seconds[std::min(seconds.size() - 1, static_cast<size_t>(q * seconds.size()))]; };
    state.counters[prefix + "median_ms"] = at(0.5) * 1000.0;
    state.counters[prefix + "p99_ms"] = at(0.99) * 1000.0;
    if (prefix.empty()) state.counters["worst_ms"] = seconds.back() * 1000.0;
}

void BM_DesktopFullScreenCopy(benchmark::State& state) {
    Window w;
    if (!w.Open()) return state.SkipWithError(w.error.c_str());
    SDL_Renderer* renderer = w.backend.Window().Renderer();
    int width = 0, height = 0;
    SDL_GetRendererOutputSize(renderer, &width, &height);
    SDL_Texture* picture =
        SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, width, height);
    std::vector<Uint32> pixels(static_cast<size_t>(width) * height, 0xff336699u);
    SDL_UpdateTexture(picture, nullptr, pixels.data(), width * 4);
    std::vector<double> frames, cpu;
    for (auto _ : state) {
        const auto start = Clock::now();
        const double cpuStart = ThreadSeconds();
        SDL_RenderCopy(renderer, picture, nullptr, nullptr);
        w.backend.Window().Present();
        cpu.push_back(ThreadSeconds() - cpuStart);
        frames.push_back(std::chrono::duration<double>(Clock::now() - start).count());
        state.SetIterationTime(frames.back());
    }
    SDL_DestroyTexture(picture);
    Percentiles(state, frames);
    Percentiles(state, cpu, "cpu_");
    state.SetLabel(std::to_string(width) + "x" + std::to_string(height));
}
BENCHMARK(BM_DesktopFullScreenCopy)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(300);

void BM_DesktopFloorStanding(benchmark::State& state) {
    Window w;
    if (!w.Open()) return state.SkipWithError(w.error.c_str());
    std::vector<double> frames, cpu;
    for (auto _ : state) {
        const auto start = Clock::now();
        const double cpuStart = ThreadSeconds();
        w.backend.Step(kFrame);
        cpu.push_back(ThreadSeconds() - cpuStart);
        frames.push_back(std::chrono::duration<double>(Clock::now() - start).count());
        state.SetIterationTime(frames.back());
    }
    Percentiles(state, frames);
    Percentiles(state, cpu, "cpu_");
    w.Label(state);
}
BENCHMARK(BM_DesktopFloorStanding)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(300);

// The scripted player walks and fights on the floor (its thinking not timed).
// It stays there: it declines the way down and its life is topped up between
// frames, so no frame is a floor change or the fall screen.
void BM_DesktopFloorWalking(benchmark::State& state) {
    Window w;
    if (!w.Open()) return state.SkipWithError(w.error.c_str());
    ScriptedPlayer::Policy policy;
    policy.FrameTime = kFrame;
    policy.Answers["NextFloor"] = false;
    ScriptedPlayer player(policy);
    const FloorData* floor = w.engine->ActiveFloorData();
    // With QM_SCREENSHOT_DIR set, every 60th frame of the walk is saved, to compare pictures between builds.
    const char* shots = std::getenv("QM_SCREENSHOT_DIR");
    int frame = 0;
    std::vector<double> frames, cpu;
    for (auto _ : state) {
        if (ScriptedPlayer::Engine() != w.engine || w.engine->CurrentState() != GameEngine::State::GameMain ||
            w.engine->ActiveFloorData() != floor) {
            state.SkipWithError("the walk left the floor");
            break;
        }
        if (PlayerObject* p = w.engine->Player()) p->SetLife(w.engine, p->Param->LifeMax, false);
        const platform::InputState input = player.NextInput();
        const bool shot = shots != nullptr && frame++ % 60 == 0;
        if (shot) w.backend.CaptureNextFrame();
        const auto start = Clock::now();
        const double cpuStart = ThreadSeconds();
        w.backend.StepWith(kFrame, input);
        cpu.push_back(ThreadSeconds() - cpuStart);
        frames.push_back(std::chrono::duration<double>(Clock::now() - start).count());
        state.SetIterationTime(frames.back());
        if (shot) w.backend.SaveCapturedFrame(std::string(shots) + "/walk_" + std::to_string(frame - 1) + ".png");
    }
    Percentiles(state, frames);
    Percentiles(state, cpu, "cpu_");
    w.Label(state);
}
BENCHMARK(BM_DesktopFloorWalking)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(600);

// From the floor change until the new floor plays: every frame of the fades
// and the set-up between them. The frames of the last change are listed.
void BM_DesktopFloorChange(benchmark::State& state) {
    Window w;
    if (!w.Open()) return state.SkipWithError(w.error.c_str());
    const auto record = LargestFloor();
    struct Frame {
        double total, update, draw, after;
        int engineState;
    };
    std::vector<double> frames;
    std::vector<Frame> last;
    auto ms = [](Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); };
    for (auto _ : state) {
        w.engine->FloorChange(std::make_shared<FloorData>(record));
        last.clear();
        double spent = 0.0;
        for (int i = 0; i < 3000; ++i) {
            const auto start = Clock::now();
            w.backend.Step(kFrame);
            const auto end = Clock::now();
            frames.push_back(std::chrono::duration<double>(end - start).count());
            spent += frames.back();
            GameEngine* engine = ScriptedPlayer::Engine();
            last.push_back({ms(end - start), ms(gDrawStart - start), ms(gDrawEnd - gDrawStart), ms(end - gDrawEnd),
                            engine != nullptr ? static_cast<int>(engine->CurrentState()) : -1});
            if (i > 1 && engine != nullptr && engine->CurrentState() == GameEngine::State::GameMain) break;
        }
        state.SetIterationTime(spent);
        w.engine = ScriptedPlayer::Engine();
    }
    state.counters["frames"] = static_cast<double>(frames.size()) / static_cast<double>(state.iterations());
    Percentiles(state, frames);
    w.Label(state);
    // The floor as the last change left it, a second later, for a person to look at.
    if (const char* dir = std::getenv("QM_SCREENSHOT_DIR")) {
        w.Frames(60);
        w.backend.CaptureNextFrame();
        w.Frames(1);
        w.backend.SaveCapturedFrame(std::string(dir) + "/floor_after_change.png");
    }
    std::fprintf(stderr, "floor change, last of %d: frame total_ms update_ms draw_ms after_draw_ms engine_state\n",
                 static_cast<int>(state.iterations()));
    for (size_t i = 0; i < last.size(); ++i)
        std::fprintf(stderr, "%4zu %7.2f %7.2f %7.2f %7.2f %3d\n", i, last[i].total, last[i].update, last[i].draw,
                     last[i].after, last[i].engineState);
}
BENCHMARK(BM_DesktopFloorChange)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(5);

}  // namespace
