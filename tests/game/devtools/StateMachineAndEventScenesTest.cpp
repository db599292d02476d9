// The state machine test scene and the event edition's stage selection,
// each opened by name.
#include <gtest/gtest.h>

#include <any>

#include "game/data/MasterData.h"
#include "game/data/MessageTextSystem.h"
#include "game/devtools/event/SeqE07Scenes.h"
#include "game/devtools/kernel/StateMachineTestMain.h"
#include "tests/game/devtools/DevSceneFixture.h"

namespace devtools_test {
namespace {

using platform::GuiKind;
using State = StateMachineTestMain::State;

// Checks two developer scenes by the order of what they do. The state machine scene keeps a trace
// of each state start with its frame, which is compared relative to the first entry, so the frame
// number at opening does not matter. The stage selection is compared with names built from the
// master data, and a press is followed through the sequencer's parameter into the event game.
class DevScenes : public DevSceneFixture {};

TEST_F(DevScenes, TheStateMachineTestCyclesItsThreeStatesInFiveFramesAndNeverUpdateMain) {
    ASSERT_TRUE(OpenDirectly("StateMachineTest"));
    auto* test = platform::FindObjectOfType<StateMachineTestMain>();
    ASSERT_NE(test, nullptr);
    // Seven starts span ten frames after the first Init, so sixteen frames leave some room for the
    // opening.
    driver.Frames(16);
    const auto& trace = test->Trace();
    ASSERT_GE(trace.size(), 7u);
    // Frames relative to the first Init: Init 1 frame, Login 2, MainTest 2, then a fresh Init.
    const long first = trace[0].Frame;
    // With a first Init in frame 3, the starts fall in frames 3, 4, 6, 8, 9, 11 and 13.
    const std::vector<StateMachineTestMain::Entry> expected = {
        {first, State::Init},       {first + 1, State::Login},  {first + 3, State::MainTest},
        {first + 5, State::Init},   {first + 6, State::Login},  {first + 8, State::MainTest},
        {first + 10, State::Init},
    };
    EXPECT_EQ(std::vector<StateMachineTestMain::Entry>(trace.begin(), trace.begin() + 7), expected);
    // The whole trace is searched, including starts after the seven compared above.
    for (const auto& entry : trace) EXPECT_NE(entry.Started, State::UpdateMain);
}

TEST_F(DevScenes, TheEventStageSelectionOffersTheFifthFourthAndFirstDungeonAndRequestsTheEventGame) {
    ASSERT_TRUE(OpenDirectly(SceneDef::E07_StageSelect));
    ASSERT_TRUE(driver.RunUntil([] { return MasterData::Instance() && MasterData::Instance()->IsInitialized(); }, 600));
    const auto& dungeons = MasterData::Instance()->DungeonDatabase().Dungeons();
    ASSERT_GE(dungeons.size(), 5u);
    std::vector<std::string> expected;
    // The places count from zero, so the fifth dungeon is place 4; this is why five records are
    // required above.
    for (int place : SeqE07StageSelect::MenuDungeons)
        expected.push_back(dungeons[static_cast<size_t>(place)]->GetName(MessageTextSystem::Language()).value_or(""));
    ASSERT_TRUE(UntilDrawn(expected[0]));
    EXPECT_EQ(Labels(GuiKind::Button), expected);
    const auto* area = Control("", GuiKind::Area);
    ASSERT_NE(area, nullptr);
    EXPECT_EQ(area->rect, (platform::GuiRect{0, 100, 270, 400}));
    for (const std::string& name : expected) {
        EXPECT_GE(Control(name)->rect.width, 250.0f);
        EXPECT_GE(Control(name)->rect.height, 50.0f);
    }

    ASSERT_TRUE(Press(expected[1]));
    SequenceManager* sequencer = SequenceManager::Instance();
    ASSERT_NE(sequencer, nullptr);
    // The pointer form of any_cast gives null unless the stored type matches exactly, so an id or
    // a raw pointer would fail here.
    const auto* given = std::any_cast<std::shared_ptr<DungeonJsonData>>(&sequencer->GetParameter());
    ASSERT_NE(given, nullptr) << "the dungeon record itself is the parameter";
    // The second button stands for the fourth dungeon, index 3. Comparing addresses proves it is
    // the same record and not an equal copy.
    EXPECT_EQ(given->get(), dungeons[3].get());
    ASSERT_TRUE(driver.RunTo(SceneDef::E07_Game));
}

TEST(EventSaveRecord, ANewNameEntryHoldsAFreshSave) {
    SeqE07NameEntry entry;
    EXPECT_EQ(entry.SaveData().UniqueId, -1);
    EXPECT_FALSE(entry.SaveData().Initialize);
    EXPECT_FALSE(entry.SaveData().FirstDungeon);
}

}  // namespace
}  // namespace devtools_test
