// A floor change in the window: while the floor card covers the screen the
// floor being built under it is not drawn, and every such frame looks as it
// does with the floor drawn under the card. The card and the new floor are
// kept as pictures (in QM_SCREENSHOT_DIR when set).
#include <gtest/gtest.h>

#include "DesktopScreensFixture.h"

#include <memory>
#include <optional>

#include "game/data/LocalSaveSystem.h"
#include "game/dungeon/engine/run/GameEngine.h"
#include "game/dungeon/map/FloorData.h"
#include "platform/codec/PngWriter.h"
#include "support/GameLaunch.h"
#include "support/ScriptedPlayer.h"

namespace {

using testsupport::GameLaunch;
using testsupport::ScriptedPlayer;

class DesktopFloorCardTest : public DesktopScreensFixture {};

TEST_F(DesktopFloorCardTest, TheCardHidesTheFloorBeingBuiltWithThePictureUnchanged) {
    // Frames run undrawn (the software renderer is slow in a debug build);
    // the change is looked at every few frames.
    backend.SetDrawFrames(false);
    GameLaunch launch;
    ASSERT_TRUE(launch.ToTitle());
    LocalSaveSystem::Instance()->Data().AdventureData.AllSkip = true;
    const auto dungeon = GameLaunch::StoryDungeon(0);
    ASSERT_TRUE(dungeon && !dungeon->Floors.empty());
    ASSERT_TRUE(GameLaunch::StartRun(dungeon));
    auto playing = [] {
        GameEngine* e = ScriptedPlayer::Engine();
        return e != nullptr && e->CurrentState() == GameEngine::State::GameMain;
    };
    for (int i = 0; i < 3000 && !playing(); ++i) ASSERT_TRUE(backend.Step(1.0f / 60.0f));
    ASSERT_TRUE(playing());

    ScriptedPlayer::Engine()->FloorChange(std::make_shared<FloorData>(dungeon->Floors.back()));
    int looks = 0, covered = 0;
    bool kept = false;
    for (int frame = 0; frame < 3000; ++frame) {
        ASSERT_TRUE(backend.Step(1.0f / 60.0f));
        if (frame > 1 && playing()) break;
        if (frame % 4 != 0) continue;
        ++looks;
        const auto shown = backend.DrawStill();
        ASSERT_TRUE(shown);
        if (backend.WorldDrawn()) continue;
        ++covered;
        backend.SetDrawHidden(true);
        const auto everything = backend.DrawStill();
        backend.SetDrawHidden(false);
        ASSERT_TRUE(everything);
        EXPECT_TRUE(shown->rgba == everything->rgba) << "frame " << frame << " differs from the one drawn whole";
        if (!kept && covered == 5) {
            kept = platform::PngWriter::WriteFile(shots + "/floor_card.png", shown->rgba.data(), shown->width,
                                                  shown->height, 4);
            EXPECT_TRUE(kept);
        }
    }
    ASSERT_TRUE(playing()) << "the new floor plays";
    // The card stays up for most of a second while the floor is built.
    EXPECT_GT(covered, 8) << "of " << looks << " looks";
    backend.SetDrawFrames(true);
    for (int i = 0; i < 30; ++i) ASSERT_TRUE(backend.Step(1.0f / 60.0f));
    Shot("floor_after_card.png");
    EXPECT_TRUE(backend.WorldDrawn());
}

}  // namespace
