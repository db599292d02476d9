// Whole runs of the first story dungeon of the shipped master data, played
// headless through the real run scene, HUD and bag window by the scripted
// player in local-server mode; afterwards the local save is read back.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "game/core/SceneDef.h"
#include "game/dungeon/engine/run/GameEngine.h"
#include "game/dungeon/engine/characters/PlayerObject.h"
#include "game/online/wire/ServerDefine.h"
#include "tests/support/GameLaunch.h"
#include "tests/support/ScriptedPlayer.h"
#include "tests/support/ScriptedRandom.h"

namespace {

using testsupport::GameLaunch;
using testsupport::ScriptedPlayer;

constexpr int HerbId = 1001;
// Upper limit on the frames one run may take, handed to PlayToLeave so that a stuck run still
// ends.
constexpr int RunFrames = 40000;

// What one run left behind.
struct RunRecord {
    // The scene the run asked for when it ended.
    std::string Left;
    bool Death = false;
    ScriptedPlayer::BagContents Bag;
    std::vector<std::string> Events;
    uint64_t Digest = 0;
    int Heals = 0;
    int Floors = 0;
    int Turns = 0;
};

class WholeRun : public ::testing::Test {
protected:
    // From a clean launch: the title, a herb carried in, the run played out.
    RunRecord Play(uint32_t seed, ScriptedPlayer::Policy policy, int initPlayerHp = 0) {
        // Held until Play returns, so the launch, the run and the closing frames all draw from the
        // same seeded source.
        testsupport::ScopedRandom random{seed};
        RunRecord record;
        EXPECT_TRUE(launch.ToTitle());
        auto dungeon = GameLaunch::StoryDungeon(0);
        EXPECT_NE(dungeon, nullptr);
        if (!dungeon) return record;
        // Zero keeps the dungeon's own starting life. Otherwise the record is copied before it is
        // changed, since it is shared master data and a later Play would see the altered value.
        if (initPlayerHp > 0) {
            // A weaker player, carried in by the run's setting.
            dungeon = std::make_shared<DungeonJsonData>(*dungeon);
            dungeon->InitPlayerHp = initPlayerHp;
        }
        launch.CarryIn(HerbId, ServerDefine::ItemSubCategoryId::Use);
        // Read after the herb has been added and before the run starts. The tests rely on this
        // when they take one herb out of the list to get the expected items.
        itemsBefore = GameLaunch::SavedItemIds();
        EXPECT_TRUE(GameLaunch::StartRun(dungeon));
        ScriptedPlayer player(policy);
        record.Left = player.PlayToLeave(RunFrames);
        // Without an engine the record keeps its defaults: no death and 0 turns.
        if (GameEngine* engine = ScriptedPlayer::Engine()) {
            record.Death = engine->IsDeath;
            record.Turns = engine->TurnSystem().UseTurnCount;
        }
        // Bag, events and counters are collected before the extra frames below, so they describe
        // the run as it was on leaving.
        record.Bag = ScriptedPlayer::ReadBag();
        record.Events = player.Events();
        record.Digest = player.Digest();
        record.Heals = player.Heals();
        record.Floors = player.FloorsEntered();
        // The reports are written once the scene is asked for; let the
        // sequencer finish the request.
        for (int i = 0; i < 10; ++i) GameLaunch::Step();
        return record;
    }

    static std::string Tail(const std::vector<std::string>& events) {
        std::string text;
        // Starts 30 events before the end: with 45 events at index 15, with 12 at index 0. The
        // comparison comes first because the size is unsigned and the subtraction would wrap
        // around.
        for (size_t i = events.size() > 30 ? events.size() - 30 : 0; i < events.size(); ++i)
            text += events[i] + "\n";
        return text;
    }

    GameLaunch launch;
    std::vector<int> itemsBefore;
};

TEST_F(WholeRun, TheFirstStoryDungeonIsClearedAndItsFindsAreKept) {
    ScriptedPlayer::Policy policy;
    // Healing already below 95 % of full life makes the player use the herb at a slight wound,
    // which the checks on heals and on the carried items depend on.
    policy.HealBelow = 0.95f;
    const RunRecord run = Play(20261229u, policy);
    ASSERT_FALSE(run.Death) << Tail(run.Events);
    EXPECT_EQ(run.Left, SceneDef::Home) << "the first clear raises the rank\n" << Tail(run.Events);
    EXPECT_EQ(run.Floors, 3);
    EXPECT_GE(run.Heals, 1);
    EXPECT_TRUE(run.Bag.CarriedLeft.empty()) << "the carried herb, first in the bag, goes at the first wound";

    const auto save = GameLaunch::ReadSave();
    ASSERT_TRUE(save);
    std::vector<int> expected = itemsBefore;
    // Erases a single entry, so any other item with the same id remains. The herb has to be in the
    // list, which Play sees to.
    expected.erase(std::find(expected.begin(), expected.end(), HerbId));
    expected.insert(expected.end(), run.Bag.Found.begin(), run.Bag.Found.end());
    std::vector<int> held = GameLaunch::SavedItemIds();
    // Both lists are sorted because only the contents matter here, not the order. Duplicates still
    // count, so a find saved twice would fail.
    std::sort(expected.begin(), expected.end());
    std::sort(held.begin(), held.end());
    EXPECT_EQ(held, expected) << "the herb used up, every find added once";
    EXPECT_FALSE(run.Bag.Found.empty());
    // Stones are not items: they are added to the balances.
    EXPECT_EQ(save->PlayerData.StoneR, run.Bag.StoneR);
    EXPECT_EQ(save->PlayerData.StoneG, run.Bag.StoneG);
    EXPECT_EQ(save->PlayerData.StoneB, run.Bag.StoneB);
    EXPECT_EQ(save->PlayerData.StoneVezudovFree, run.Bag.StoneFree);

    const LocalPlayerJsonData& player = save->PlayerData;
    ASSERT_EQ(player.ScoreTbl.size(), 1u);
    EXPECT_EQ(player.ScoreTbl[0].DungeonId, 1);
    EXPECT_TRUE(player.ScoreTbl[0].IsClear);
    EXPECT_EQ(player.ScoreTbl[0].FloorNo, 3);
    // The saved score must agree with the turn count read from the engine when the run was left.
    EXPECT_EQ(player.ScoreTbl[0].UseTurn, run.Turns);
    ASSERT_EQ(player.ClearTbl.size(), 1u);
    EXPECT_EQ(player.ClearTbl[0].DungeonId, 1);
    EXPECT_EQ(player.TerevanRank, 1);
}

TEST_F(WholeRun, ADeathKeepsNoFindsAndUsesUpTheCarriedHerb) {
    ScriptedPlayer::Policy policy;
    policy.HealBelow = 0.95f;
    // Twelve points of life make the player weak enough to die with this seed, though not before
    // the herb has been used.
    const RunRecord run = Play(7u, policy, 12);
    ASSERT_TRUE(run.Death) << Tail(run.Events);
    EXPECT_EQ(run.Left, SceneDef::StageSelect) << Tail(run.Events);
    EXPECT_GE(run.Heals, 1);
    EXPECT_TRUE(run.Bag.CarriedLeft.empty());

    const auto save = GameLaunch::ReadSave();
    ASSERT_TRUE(save);
    std::vector<int> expected = itemsBefore;
    expected.erase(std::find(expected.begin(), expected.end(), HerbId));
    // Compared without sorting: with no finds added, the remaining items must also keep their
    // order.
    EXPECT_EQ(GameLaunch::SavedItemIds(), expected) << "nothing found is kept";
    const LocalPlayerJsonData& player = save->PlayerData;
    ASSERT_EQ(player.ScoreTbl.size(), 1u);
    // A lost run still leaves a score, but no clear entry and no higher rank.
    EXPECT_FALSE(player.ScoreTbl[0].IsClear);
    EXPECT_EQ(player.ScoreTbl[0].UseTurn, run.Turns);
    EXPECT_TRUE(player.ClearTbl.empty());
    EXPECT_EQ(player.TerevanRank, 0);
}

TEST_F(WholeRun, TheSameSeedAndInputsReplayTheSameRun) {
    ScriptedPlayer::Policy policy;
    const RunRecord first = Play(424242u, policy, 30);
    // Play launches afresh each time, so nothing from the first run carries over into the second.
    const RunRecord second = Play(424242u, policy, 30);
    // Guards the comparison below, which two runs that barely did anything would pass as well.
    ASSERT_GT(first.Events.size(), 10u);
    EXPECT_EQ(first.Events, second.Events);
    EXPECT_EQ(first.Digest, second.Digest);
    // A different seed is a different run, so the digest does see the run.
    const RunRecord other = Play(424243u, policy, 30);
    EXPECT_NE(other.Digest, first.Digest);
}

}  // namespace
