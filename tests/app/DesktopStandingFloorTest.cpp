// A floor the player stands on, in the window: its world is kept and copied
// from frame to frame, and the copy is the picture painted, pixel for pixel.
#include "DesktopScreensFixture.h"

#include <SDL.h>

#include "game/dungeon/engine/run/GameEngine.h"
#include "game/data/LocalSaveSystem.h"
#include "platform/backend/sdl/SdlWorldDrawer.h"
#include "platform/codec/PngWriter.h"
#include "platform/object/GameObject.h"
#include "platform/render/Camera.h"
#include "support/GameLaunch.h"
#include "support/ScriptedPlayer.h"

namespace {

class DesktopStandingFloorTest : public DesktopScreensFixture {};

TEST_F(DesktopStandingFloorTest, AStandingFloorIsCopiedAsItIsPainted) {
    constexpr float kFrame = 1.0f / 60.0f;
    testsupport::GameLaunch launch;
    // Undrawn on the way: the software renderer is slow at this size.
    backend.SetDrawFrames(false);
    ASSERT_TRUE(launch.ToTitle());
    LocalSaveSystem::Instance()->Data().AdventureData.AllSkip = true;
    ASSERT_TRUE(testsupport::GameLaunch::StartRun(testsupport::GameLaunch::StoryDungeon(0)));
    GameEngine* engine = nullptr;
    for (int i = 0; i < 3000 && (engine == nullptr || engine->CurrentState() != GameEngine::State::GameMain); ++i) {
        ASSERT_TRUE(backend.Step(kFrame));
        engine = testsupport::ScriptedPlayer::Engine();
    }
    ASSERT_TRUE(engine != nullptr && engine->CurrentState() == GameEngine::State::GameMain);
    // The fade, the light and the fog settle.
    for (int i = 0; i < 90; ++i) ASSERT_TRUE(backend.Step(kFrame));

    backend.SetDrawFrames(true);
    for (int i = 0; i < 5; ++i) ASSERT_TRUE(backend.Step(kFrame));
    ASSERT_TRUE(backend.WorldDrawer().Copied()) << "the standing floor's world is kept";
    const std::optional<platform::SdlPixels> copied = backend.DrawStill();
    ASSERT_TRUE(backend.WorldDrawer().Copied());
    // A camera that draws nothing changes what the frame's key holds, not its picture.
    auto* idle = platform::GameObject::Create("Idle")->AddComponent<platform::Camera>();
    idle->cullingMask = 0;
    idle->clearFlags = platform::Camera::ClearFlags::Nothing;
    idle->depth = 50;
    const std::optional<platform::SdlPixels> painted = backend.DrawStill();
    ASSERT_FALSE(backend.WorldDrawer().Copied());
    ASSERT_TRUE(copied && painted);
    ASSERT_EQ(copied->rgba.size(), painted->rgba.size());
    size_t differing = 0;
    for (size_t i = 0; i < copied->rgba.size(); ++i) differing += copied->rgba[i] != painted->rgba[i];
    EXPECT_EQ(differing, 0u) << "channels that differ between the copied and the painted floor";
    const std::string path = shots + "/floor_standing_copied.png";
    EXPECT_TRUE(platform::PngWriter::WriteFile(path, copied->rgba.data(), copied->width, copied->height, 4));
    std::printf("screenshot: %s\n", path.c_str());
}

}  // namespace
