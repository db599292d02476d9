/*
 * Checks how a dungeon's floor records become the sequence of floors a run plays through. Loading
 * wraps each record and draws one of its arrangements at once; popping then hands the floors out
 * in order until none is left and the goal is reached. The random source is scripted and records
 * its draws, so the tests can tell both which arrangement was picked and when. It has to be
 * installed before a floor is built.
 */
#include "game/dungeon/map/FloorSystem.h"

#include <gtest/gtest.h>

#include <memory>

#include "game/data/ColorCalc.h"
#include "support/ScriptedRandom.h"

namespace {

// The records count from 0 and hold 2, 1 and 3 arrangements. The scripts cover three forms: a
// name, an empty string and no entry at all.
std::shared_ptr<DungeonJsonData> ThreeFloors() {
    auto dungeon = std::make_shared<DungeonJsonData>();
    nlohmann::json::parse(R"({"Floors":[
        {"FloorNo":0,"FloorLevel":1,"Color":{"R":10,"G":20,"B":30},"FloorScript":"Intro",
         "Arranges":[{"Id":1},{"Id":2}]},
        {"FloorNo":1,"FloorLevel":2,"FloorScript":"","Arranges":[{"Id":3}]},
        {"FloorNo":2,"FloorLevel":3,"Arranges":[{"Id":4},{"Id":5},{"Id":6}]}]})")
        .get_to(*dungeon);
    return dungeon;
}

TEST(FloorSystem, HandsOutFloorsInOrderNumberedFromOne) {
    // One index per floor: 1 picks Id 2 of the first, 0 picks Id 3 of the second and 2 picks Id 6
    // of the third.
    auto random = std::make_shared<testsupport::ScriptedRandom>(std::vector<int>{1, 0, 2});
    testsupport::ScopedRandom scope(random);
    FloorSystem floors;
    auto dungeon = ThreeFloors();
    floors.LoadData(dungeon);
    EXPECT_EQ(floors.DungeonData(), dungeon);
    // One arrangement draw per floor, at load time, over that floor's arrangements.
    const std::vector<std::pair<int, int>> draws = {{0, 2}, {0, 1}, {0, 3}};
    EXPECT_EQ(random->IntDraws, draws);

    // Floors are looked up by the number counted from 1, so 2 finds the second record and 4 is
    // past the end and gives null. Looking one up does not remove it, as all three are still
    // there.
    auto found = floors.FindFloor(2);
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(found->FloorLevel(), 2);
    EXPECT_EQ(floors.GetFloorDatasDebug().size(), 3u);
    EXPECT_EQ(floors.FindFloor(4), nullptr);

    struct Expect {
        int floorNo, arrangeId;
        std::optional<std::string> script;
    };
    // An empty script and a missing one both come out as no script, so callers need only one test.
    const Expect expected[] = {{1, 2, "Intro"}, {2, 3, std::nullopt}, {3, 6, std::nullopt}};
    for (const Expect& e : expected) {
        EXPECT_FALSE(floors.IsGoal());
        auto floor = floors.Pop();
        ASSERT_NE(floor, nullptr);
        EXPECT_EQ(floor->FloorNo(), e.floorNo);
        EXPECT_EQ(floor->ArrangeJsonData()->Id, e.arrangeId);
        EXPECT_EQ(floor->FloorScript(), e.script);
    }
    EXPECT_EQ(floors.Pop(), nullptr);
    // The goal is reached only when the last floor has been popped; popping again gives null.
    EXPECT_TRUE(floors.IsGoal());
    EXPECT_EQ(random->IntDraws.size(), 3u);  // popping draws nothing
}

TEST(FloorData, KeepsTheRecordColourAndShowsTheFloorColour) {
    testsupport::ScopedRandom scope(std::make_shared<testsupport::ScriptedRandom>());
    auto dungeon = ThreeFloors();
    FloorData floor(dungeon->Floors[0]);
    // Compares addresses: Color refers to the record's own colour and is not a copy, while
    // ViewColor holds the computed one.
    EXPECT_EQ(&floor.Color(), &dungeon->Floors[0]->Color);
    ColorRGB shown = ColorCalc::CalcFloorColor(dungeon->Floors[0]->Color);
    EXPECT_EQ(floor.ViewColor().R, shown.R);
    EXPECT_EQ(floor.ViewColor().B, shown.B);
    EXPECT_EQ(floor.FloorJsonData(), dungeon->Floors[0]);
}

TEST(FloorData, FloorWithoutArrangementsGetsAnEmptyOneWithoutDrawing) {
    auto random = std::make_shared<testsupport::ScriptedRandom>();
    testsupport::ScopedRandom scope(random);
    FloorData floor(std::make_shared<FloorJsonData>());
    ASSERT_NE(floor.ArrangeJsonData(), nullptr);
    EXPECT_TRUE(floor.ArrangeJsonData()->Enemys.empty());
    EXPECT_TRUE(random->IntDraws.empty());

    FloorSystem none;
    // A dungeon without floors is at its goal from the start.
    none.LoadData(std::make_shared<DungeonJsonData>());
    EXPECT_TRUE(none.IsGoal());
    EXPECT_EQ(none.Pop(), nullptr);
}

TEST(FloorData, SameRecordMayGiveDifferentArrangements) {
    // Two floors are built from one record. The draws 0 and 1 pick its first and second
    // arrangement, so the choice belongs to the floor and not to the record.
    auto random = std::make_shared<testsupport::ScriptedRandom>(std::vector<int>{0, 1});
    testsupport::ScopedRandom scope(random);
    auto dungeon = ThreeFloors();
    FloorData a(dungeon->Floors[0]);
    FloorData b(dungeon->Floors[0]);
    EXPECT_NE(a.ArrangeJsonData(), b.ArrangeJsonData());
}

}  // namespace
