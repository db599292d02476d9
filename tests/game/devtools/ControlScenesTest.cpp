// The character-control scenes opened by name: the pad's straight directions
// and the arrow keys turn the character, which never leaves its cell.
#include <gtest/gtest.h>

#include <initializer_list>

#include "game/devtools/prototype/ControlScenes.h"
#include "game/dungeon/engine/characters/PlayerObject.h"
#include "game/dungeon/map/MapObject.h"
#include "game/dungeon/map/MapPlace.h"
#include "platform/backend/headless/Headless.h"
#include "platform/input/Input.h"
#include "support/ScriptedRandom.h"
#include "tests/game/devtools/DevSceneFixture.h"

namespace devtools_test {
namespace {

using platform::KeyCode;
using Stick = StickDirection;

class ControlScenes : public DevSceneFixture {
protected:
    // Frames with these keys held, then one with none.
    static void Hold(std::initializer_list<KeyCode> keys, int frames = 3) {
        platform::InputState state;
        // The key's enum value is its index in the state, so several keys can be down in the same
        // frame, which is how the tests make diagonals and opposing pairs.
        for (KeyCode key : keys) state.keys[static_cast<size_t>(key)] = true;
        for (int i = 0; i < frames; ++i) {
            platform::Input::SetState(state);
            platform::Headless::Step();
        }
        platform::Input::SetState({});
        // The empty state stays in force for these twenty frames, so callers read the facing well
        // after release and a turn that did not last would be noticed.
        for (int i = 0; i < 20; ++i) platform::Headless::Step();
    }
    static PlayerObject* ScenePlayer() { return platform::FindObjectOfType<PlayerObject>(); }
};

// The list only refers to its keys and does not own them, so a Turn should not be kept beyond the
// loop that spells it out.
struct Turn {
    std::initializer_list<KeyCode> keys;
    Stick facing;  // afterwards; the facing before stays when nothing acts
};

// The rows depend on their order, because the facing carries over from one to the next. Up with
// Right expects Top, left by the row before, and Down with Left expects Bottom in the same way.
TEST_F(ControlScenes, ThePadsStraightDirectionsTurnTheControlTestsCharacterAndDiagonalsDoNothing) {
    ASSERT_TRUE(OpenDirectly("ControlTest"));
    PlayerObject* player = ScenePlayer();
    ASSERT_NE(player, nullptr);
    // Taken before any key is pressed, so each row is measured against the starting cell and not
    // the previous row.
    const int x = player->X, y = player->Y;
    for (const Turn& t : {Turn{{KeyCode::LeftArrow}, Stick::Left}, Turn{{KeyCode::UpArrow}, Stick::Top},
                          Turn{{KeyCode::UpArrow, KeyCode::RightArrow}, Stick::Top},
                          Turn{{KeyCode::RightArrow}, Stick::Right}, Turn{{KeyCode::DownArrow}, Stick::Bottom},
                          Turn{{KeyCode::DownArrow, KeyCode::LeftArrow}, Stick::Bottom}}) {
        Hold(t.keys);
        EXPECT_EQ(player->Direction, t.facing) << static_cast<int>(t.facing);
        EXPECT_EQ(player->X, x);
        EXPECT_EQ(player->Y, y);
    }
}

// Each opposing pair follows its losing key alone, so the expected facing is a change: Left, then
// Left with Right, must go from Left to Right. A pair that did nothing would fail.
TEST_F(ControlScenes, ThePlayerTestTurnsByTheArrowKeysWithRightWinningOverLeftAndUpLast) {
    ASSERT_TRUE(OpenDirectly("PlayerTest"));
    PlayerObject* player = ScenePlayer();
    ASSERT_NE(player, nullptr);
    for (const Turn& t : {Turn{{KeyCode::LeftArrow}, Stick::Left},
                          Turn{{KeyCode::LeftArrow, KeyCode::RightArrow}, Stick::Right},
                          Turn{{KeyCode::UpArrow}, Stick::Top}, Turn{{KeyCode::DownArrow}, Stick::Bottom},
                          Turn{{KeyCode::DownArrow, KeyCode::UpArrow}, Stick::Top}}) {
        Hold(t.keys, 1);
        EXPECT_EQ(player->Direction, t.facing) << static_cast<int>(t.facing);
    }
}

TEST_F(ControlScenes, TheProtMainCharacterStandsOnTheStartCellOfTheScenesFloorAndTurnsThere) {
    testsupport::ScopedRandom random{107u};
    ASSERT_TRUE(OpenDirectly("ProtMain"));
    ProtMain* scene = nullptr;
    // The lookup repeats each frame, and the null test comes first because the scene object may
    // not exist yet. On success the captured pointer is set and used below.
    ASSERT_TRUE(driver.RunUntil(
        [&] {
            scene = platform::FindObjectOfType<ProtMain>();
            return scene != nullptr && scene->IsPlaced();
        },
        600));
    PlayerObject* player = scene->Player();
    ASSERT_NE(player, nullptr);
    const MapPlace* place = platform::FindObjectOfType<MapObject>()->MapPlace();
    EXPECT_EQ(player->X, place->StartChip->X);
    EXPECT_EQ(player->Y, place->StartChip->Y);
    Hold({KeyCode::RightArrow});
    EXPECT_EQ(player->Direction, Stick::Right);
    // Right is neither of the held keys, so a diagonal that resolved to Up or to Left would show
    // here.
    Hold({KeyCode::UpArrow, KeyCode::LeftArrow});
    EXPECT_EQ(player->Direction, Stick::Right);
    EXPECT_EQ(player->X, place->StartChip->X);
}

TEST_F(ControlScenes, TheInputTestFindsTheInputController) {
    ASSERT_TRUE(OpenDirectly("InputTest"));
    driver.Frames(2);
    EXPECT_NE(InputController::Instance(), nullptr);
}

}  // namespace
}  // namespace devtools_test
