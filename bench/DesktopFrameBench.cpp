// Cost of one frame of a title-like screen: the game's frame alone (headless)
// and the frame with the desktop draw path into an offscreen window (software
// renderer). Uses the start-up scene when the assets have one, else the
// desktop test layout.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>

#include "platform/asset/Resources.h"
#include "platform/asset/Template.h"
#include "platform/backend/headless/Headless.h"
#include "platform/backend/sdl/SdlBackend.h"
#include "platform/device/Screen.h"
#include "platform/object/SceneManager.h"
#include "platform/ui/UILayout.h"

namespace {

// The logo scene when it exists; otherwise the test layout of the desktop back end.
void LoadScreen() {
    platform::Headless::Reset();
    platform::Resources::SetRoot(QM_SOURCE_ASSET_DIR);
    for (const char* scene : {"10_Logo", "00_Init"}) {
        if (platform::SceneManager::SceneExists(scene)) {
            platform::SceneManager::LoadScene(scene);
            platform::Headless::StepFrames(3);
            return;
        }
    }
    platform::Resources::SetRoot(std::filesystem::path(QM_SOURCE_ASSET_DIR).parent_path() / "tests/fixtures/desktop");
    platform::UILayout::Build(platform::Resources::Load<platform::Template>("Prefab/UI/DesktopTestUI"), nullptr);
}

void BM_HeadlessFrame(benchmark::State& state) {
    platform::Screen::SetSize(720, 1280);
    LoadScreen();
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
    LoadScreen();
    for (auto _ : state) backend.Step(1.0f / 60.0f);
    platform::Headless::Reset();
}
BENCHMARK(BM_OffscreenFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
