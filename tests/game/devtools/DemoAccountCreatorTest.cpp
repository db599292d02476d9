// The demo account creator opened by name against the loopback web service:
// every dungeon of the master data in turn, each run ended by the in-run
// retire, each uploaded as a clear, and the rank raised to 2 at the end.
#include <gtest/gtest.h>

#include <set>

#include "game/data/MasterData.h"
#include "game/data/MessageTextSystem.h"
#include "game/devtools/account/DemoAccountCreaterMain.h"
#include "support/ScriptedRandom.h"
#include "tests/game/devtools/DevSceneFixture.h"

namespace devtools_test {
namespace {

using State = DemoAccountCreaterMain::State;
using Answer = testsupport::JourneyDriver::Answer;

// Drives the creator through whole runs. The helpers look the creator up anew on each call instead
// of keeping a pointer, and they are static so that the captureless lambdas can use them.
class DemoAccountCreator : public WebDevSceneFixture {
protected:
    // The launch state is reached through static functions and so can outlive a scene. It is reset
    // on both sides of a test, inside the base fixture's set-up and tear-down, so that no test
    // starts from another's dungeon index.
    void SetUp() override {
        WebDevSceneFixture::SetUp();
        DemoAccountCreaterMain::ResetLaunch();
    }
    void TearDown() override {
        DemoAccountCreaterMain::ResetLaunch();
        WebDevSceneFixture::TearDown();
    }
    static DemoAccountCreaterMain* Creator() { return platform::FindObjectOfType<DemoAccountCreaterMain>(); }
    // With no creator present this is false for every state, so waiting for a state simply
    // continues until one exists.
    static bool In(State state) { return Creator() && Creator()->CurrentState() == state; }
    // Plays the current run to its end as a player who retires at once does.
    bool RetireRun() {
        if (!driver.RunUntil([] { return In(State::GameUpdate); }, 3000)) {
            ADD_FAILURE() << "no run; creator " << (Creator() ? static_cast<int>(Creator()->CurrentState()) : -1)
                          << " in " << platform::SceneManager::ActiveSceneName() << " dialogs "
                          << (driver.Dialogs().empty() ? "" : driver.Dialogs().back());
            return false;
        }
        // The retire of the in-run menu, once the floor is being played.
        if (!driver.RunUntil(
                [] {
                    // Either state counts as being played, so a floor that opens with an adventure
                    // does not have to finish it before the retire.
                    const auto s = Creator()->Engine()->CurrentState();
                    return s == GameEngine::State::GameMain || s == GameEngine::State::AdventureStart;
                },
                3000))
        {
            ADD_FAILURE() << "not played; engine " << static_cast<int>(Creator()->Engine()->CurrentState());
            return false;
        }
        Creator()->Engine()->Retire();
        for (int i = 0; i < 3000; ++i) {
            // Checked before any input, so no further tap is sent once the creator has left
            // GameUpdate. A vanished creator also counts as the end of the run.
            if (!In(State::GameUpdate)) return true;
            // Taps the middle of the screen on every thirtieth pass, at i = 29, 59 and so on, to
            // move along whatever waits for a touch. The other passes just advance a frame, giving
            // at most 100 taps in 3000 passes.
            if (i % 30 == 29) {
                driver.TapAt({platform::Screen::Width() / 2.0f, platform::Screen::Height() / 2.0f});
            } else {
                driver.Frame();
            }
        }
        ADD_FAILURE() << "the run did not end; engine state "
                      << static_cast<int>(Creator()->Engine()->CurrentState());
        return false;
    }
};

TEST_F(DemoAccountCreator, ClearsEveryDungeonOfTheMasterDataThenRaisesTheRankToTwo) {
    testsupport::ScopedRandom random{104u};
    ASSERT_TRUE(OpenDirectly("DemoAccountCreate", 6000));
    ASSERT_TRUE(driver.RunUntil([] { return MasterData::Instance() && MasterData::Instance()->IsInitialized(); }, 600));
    const auto& dungeons = MasterData::Instance()->DungeonDatabase().Dungeons();
    ASSERT_FALSE(dungeons.empty());
    std::set<int> expected;
    // Collected by Id, since the scores name a dungeon by its id while the creator counts by
    // position in this list.
    for (const auto& d : dungeons) expected.insert(d->Id);

    for (size_t i = 0; i < dungeons.size(); ++i) {
        SCOPED_TRACE(i);
        ASSERT_TRUE(RetireRun());
        // RetireRun returns as soon as the run is left, when the index must still name the dungeon
        // just played. This also pins the order to that of the master data.
        ASSERT_EQ(DemoAccountCreaterMain::ActiveDungeonIndex(), static_cast<int>(i));
    }
    ASSERT_TRUE(driver.RunUntil([] { return In(State::Complete); }, 3000));
    driver.Frames(30);

    const auto state = service.State();
    std::set<int> cleared;
    for (const auto& score : state.Scores) {
        // The service can hold scores of other accounts, so only this device's are judged.
        if (score.UniqueId != DeviceUniqueId) continue;
        EXPECT_TRUE(score.IsClear);
        EXPECT_EQ(score.UseTurn, DemoAccountCreaterMain::DemoUseTurn);
        cleared.insert(score.DungeonId);
    }
    // Comparing sets catches both a dungeon without a score and a score for an unknown dungeon;
    // repeated scores for one dungeon would merge.
    EXPECT_EQ(cleared, expected);
    for (const auto& account : state.Accounts) {
        if (account.UniqueId == DeviceUniqueId) {
            EXPECT_EQ(account.TerevanRank, 2);
        }
    }
    // The index stops on the last dungeon instead of running past it: with three dungeons it ends
    // at 2.
    EXPECT_EQ(DemoAccountCreaterMain::ActiveDungeonIndex(), static_cast<int>(dungeons.size()) - 1);
}

}  // namespace
}  // namespace devtools_test

namespace devtools_test {
namespace {

TEST_F(DemoAccountCreator, ARefusedReportIsOfferedAgainAndAFailedLoginIsShown) {
    testsupport::ScopedRandom random{105u};
    loopback::Fault refuse;
    // A forced result code, used for one request only, so the repeat that follows each dialog gets
    // through. The same fault serves both the login and the item report.
    refuse.ForceResCode = 1;
    refuse.Times = 1;
    // Set before the scene opens, because the login happens while it starts up.
    service.SetFault("Login", refuse);
    ASSERT_TRUE(OpenDirectly("DemoAccountCreate", 6000));
    // The refused login says so; after OK it logs in again.
    ASSERT_TRUE(driver.AnswerDialog(MessageTextSystem::NetworkError(), Answer::Ok, 1200));
    ASSERT_TRUE(driver.RunUntil([] { return In(State::GameUpdate); }, 3000));

    // The run's item report refused once: the write is offered again.
    service.SetFault("GetItem", refuse);
    ASSERT_TRUE(RetireRun());
    // The text is the same as for the failed login, but this dialog is a question and is answered
    // with Yes, not Ok.
    ASSERT_TRUE(driver.AnswerDialog(MessageTextSystem::NetworkError(), Answer::Yes, 1200))
        << "dialogs: " << ::testing::PrintToString(driver.Dialogs()) << " creator "
        << (Creator() ? static_cast<int>(Creator()->CurrentState()) : -1) << " scores " << service.State().Scores.size();
    // Reaching GameUpdate with index 1 means the creator has moved on to the second dungeon, so
    // the first run's upload is over when the scores are read. GameUpdate alone could still be the
    // first run.
    ASSERT_TRUE(driver.RunUntil([] { return In(State::GameUpdate) && DemoAccountCreaterMain::ActiveDungeonIndex() == 1; },
                                3000));
    const auto state = service.State();
    // ASSERT, because the next line reads the first element.
    ASSERT_EQ(state.Scores.size(), 1u) << "the score, accepted once";
    EXPECT_EQ(state.Scores[0].UseTurn, DemoAccountCreaterMain::DemoUseTurn);
}

}  // namespace
}  // namespace devtools_test
