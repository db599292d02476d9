// Cost of one frame of the logo screen: the game's frame alone (headless) and
// the frame with the desktop draw path into an offscreen window (software
// renderer, shown each frame).
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <functional>

#include "platform/asset/Resources.h"
#include "platform/asset/Template.h"
#include "platform/backend/headless/Headless.h"
#include "platform/backend/sdl/SdlBackend.h"
#include "platform/device/Screen.h"
#include "platform/object/SceneManager.h"
#include "platform/ui/UILayout.h"
#include "platform/asset/SourceAssets.h"

namespace {

// Boots as the game does and waits on the logo screen once its fade is done;
// without the start-up scenes, the desktop test layout stands in.
void LoadScreen(const std::function<void()>& step) {
    platform::Headless::Reset();
    platform::Resources::SetRoot(platform::SourceAssetDirectory());
    if (platform::SceneManager::SceneExists("00_Init")) {
        platform::SceneManager::LoadScene("00_Init");
        for (int i = 0; i < 600 && platform::SceneManager::ActiveSceneName() != "10_Logo"; ++i) step();
        for (int i = 0; i < 60; ++i) step();
        return;
    }
    platform::Resources::SetRoot(platform::SourceAssetDirectory().parent_path() /
                                 "tests/fixtures/desktop");
    platform::UILayout::Build(platform::Resources::Load<platform::Template>("Prefab/UI/DesktopTestUI"),
                              nullptr);
}

void BM_HeadlessFrame(benchmark::State& state) {
    platform::Screen::SetSize(720, 1280);
    LoadScreen([] { platform::Headless::Step(); });
    state.SetLabel(platform::SceneManager::ActiveSceneName());
    for (auto _ : state) platform::Headless::Step();
    platform::Headless::Reset();
}
BENCHMARK(BM_HeadlessFrame)->Unit(benchmark::kMicrosecond);

void BM_OffscreenFrame(benchmark::State& state) {
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    platform::SdlBackend backend;
    platform::SdlWindowOptions options;
    options.offscreen = true;
    if (!backend.Open(options)) {
        state.SkipWithError(backend.Error().c_str());
        return;
    }
    LoadScreen([&] { backend.Step(1.0f / 60.0f); });
    state.SetLabel(platform::SceneManager::ActiveSceneName());
    for (auto _ : state) backend.Step(1.0f / 60.0f);
    platform::Headless::Reset();
}
BENCHMARK(BM_OffscreenFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
