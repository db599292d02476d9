// The dungeon simulator's listings over shipped records, the simulator and
// the floor tools opened by name and driven through their controls.
#include <gtest/gtest.h>

#include <map>

#include "game/data/MasterData.h"
#include "game/data/MessageTextSystem.h"
#include "game/devtools/dungeon/DungeonMakeCheckerMain.h"
#include "game/devtools/dungeon/DungeonSimulatorMain.h"
#include "game/devtools/dungeon/MapMain.h"
#include "game/devtools/dungeon/PathFinderTest.h"
#include "game/dungeon/engine/enemies/EnemyObject.h"
#include "game/dungeon/engine/objects/ItemManager.h"
#include "game/dungeon/engine/objects/ItemObject.h"
#include "game/dungeon/map/MapData.h"
#include "game/dungeon/map/MapObject.h"
#include "game/dungeon/map/MapPlace.h"
#include "support/ScriptedRandom.h"
#include "tests/game/devtools/DevSceneFixture.h"

namespace devtools_test {
namespace {

using platform::GuiKind;
using Sim = DungeonSimulatorMain;

// Every component of that type in the loaded scenes.
template <class T>
size_t CountOf() {
    size_t n = 0;
    // The vector serves as a stack: each popped object adds its own components and puts its
    // children on top, so the whole tree below the roots is walked without recursion. The visiting
    // order does not matter, since only the total is returned.
    std::vector<platform::GameObject*> open = platform::World::Roots();
    while (!open.empty()) {
        platform::GameObject* o = open.back();
        open.pop_back();
        // An object that carries the component twice counts twice.
        n += o->GetComponents<T>().size();
        for (platform::GameObject* child : o->Children()) open.push_back(child);
    }
    return n;
}

// Adds access to the master data, which becomes ready some frames after a scene is opened. A test
// opens its scene first, then waits by MasterReady or by a state of the tool itself, and then
// reads Master().
class DungeonTools : public DevSceneFixture {
protected:
    bool MasterReady(int limit = 600) {
        // Exists() is asked first, so that Instance() is dereferenced only once there is one to
        // ask.
        return driver.RunUntil([] { return MasterData::Exists() && MasterData::Instance()->IsInitialized(); }, limit);
    }
    // Dereferences without a check: call it only after the master data has been waited for.
    static MasterData& Master() { return *MasterData::Instance(); }
};

// A record's name in the master data and the listing expected for it, line ends included.
struct Case {
    const char* record;
    const char* text;
};

// The listing functions are static and need nothing but a record. The scene is opened to get the
// master data loaded; the simulator's own controls are not used here.
TEST_F(DungeonTools, TheSkillAndPassiveListingsOfShippedRecordsReadAsWritten) {
    ASSERT_TRUE(OpenDirectly("DungeonSimulator"));
    ASSERT_TRUE(MasterReady());
    const std::vector<Case> skills = {
        {"Effect_Analyze", "Analyze\r\n"},
        {"Effect_ArmorBreak",
         "AttackDebuff Type:Defense\r\nDebuffR:20 DebuffG:20 DebuffB:20\r\nEffectTime:3\r\n"
         "Width:1 Height:1 OffsetX:0 OffsetY:0 Target:Enemy\r\n"},
        {"Effect_LifeSteal", "AttackDrain DrainRate:30\r\nWidth:1 Height:1 OffsetX:0 OffsetY:0 Target:Enemy\r\n"},
        {"Effect_Banish", "Basilla Width:1 Height:1 OffsetX:0 OffsetY:0\r\n"},
        {"Effect_PowerUp", "Buff Type:Attack\r\nBuffR:30 BuffG:30 BuffB:30\r\nEffectTime:5\r\n"},
        {"Effect_PrismDew", "Color RecoverR:1.1 RecoverG:1.1 RecoverB:1.1\r\n"},
        {"Effect_Weaken",
         "Debuff Type:Attack Target:Enemy\r\nDebuffR:25 DebuffG:25 DebuffB:25 EffectTime:4\r\n"
         "Width:3 Height:3 OffsetX:0 OffsetY:-2\r\n"},
        {"Effect_Vanish", "Invisible EffectTime:5\r\n"},
        {"Effect_Leap", "Lla\r\n"},
        {"Effect_Haste", "Quick EffectTime:5 Speed:1\r\n"},
        {"Effect_Quake", "RateAttack DamageRate:25\r\nWidth:5 Height:5 OffsetX:0 OffsetY:-3\r\nTarget:Enemy\r\n"},
        {"Effect_Elixir", "RateRecover RecoverRate:50\r\n"},
        {"Effect_Herb", "Recover Type:Abs\r\nRecoverR:0.3 RecoverG:0.3 RecoverB:0.3\r\n"},
        {"Effect_MapReveal", "Remyra\r\n"},
        {"Effect_Slow", "Slow EffectTime:4 Speed:1\r\nWidth:3 Height:3 OffsetX:0 OffsetY:-2\r\nTarget:Enemy\r\n"},
        {"Effect_TimeStop", "Stop EffectTime:2\r\nWidth:5 Height:5 OffsetX:0 OffsetY:-3\r\nTarget:Enemy\r\n"},
        {"Effect_Charge", "Move Direction:Foward\r\nValue:3\r\n"},
        {"Effect_Retreat", "Move Direction:Back\r\nValue:"},
        {"Effect_SideStep", "Move Direction:SideRandom\r\nValue:"},
        {"Effect_Blink", "Move Direction:FullRandom\r\nValue:"},
        {"Effect_ShieldBash",
         "AttackPush RateDamage:0\r\nWidth:1 Height:1 OffsetX:0 OffsetY:0\r\nMoveValue:2\r\nTarget:Enemy\r\n"},
        // A plain attack and the critical kinds add nothing.
        {"Effect_FireBolt", ""},
        {"Effect_Focus", ""},
    };
    // The record's name is streamed into the failures, since the loop's line number alone would
    // not tell which row went wrong.
    for (const Case& c : skills) {
        // The result is held in a local for the whole pass, because ViewSkillDetail receives just
        // the raw pointer.
        auto record = Master().SkillDatabase().FindSkill(c.record);
        ASSERT_TRUE(record) << c.record;
        const std::string text = Sim::ViewSkillDetail(record.get());
        // The move records' values differ; their direction names are the point.
        if (std::string_view(c.text).ends_with("Value:"))
            EXPECT_TRUE(text.starts_with(c.text)) << c.record << ": " << text;
        else
            EXPECT_EQ(text, c.text) << c.record;
    }
    // No record gives an empty listing instead of a crash.
    EXPECT_EQ(Sim::ViewSkillDetail(nullptr), "");
    // The cast to the attack type is needed because ViewAttackDetail takes the attack record
    // itself. The same record gave an empty text in the table above, so its area is visible
    // through this function alone.
    auto fireBolt = std::dynamic_pointer_cast<AttackJsonData>(Master().SkillDatabase().FindSkill("Effect_FireBolt"));
    ASSERT_TRUE(fireBolt);
    EXPECT_EQ(Sim::ViewAttackDetail(*fireBolt), "Width:1 Height:3 OffsetX:0 OffsetY:0 Target:Enemy\r\n");

    const std::vector<Case> passives = {
        {"Passive_AttackHitStop01", "AttackHitStop StopRate:15\r\n"},
        {"Passive_DamageDrain01", "DamageDrain DrainRate:10\r\n"},
        {"Passive_DamageHitStop01", "DamageHitStop StopRate:20\r\n"},
        {"Passive_DefeatLifeRecover01", "DefeatLifeRecover RecoverRate:10\r\n"},
        {"Passive_ExpRgbUp01", "ExpRgbUp RateR:20 RateG:20 RateB:20\r\n"},
        {"Passive_FullHpAttackUp01", "FullHpAttackUp AttackRate:20\r\n"},
        {"Passive_FullHpDefenseUp01", "FullHpDefenseUp DefenseRate:20\r\n"},
        {"Passive_HalfHpAttackUp01", "HalfHpAttackUp Threshold:50 AttackRate:50\r\n"},
        {"Passive_HalfHpDefenseStrong01", "HalfHpDefenseStrong Threshold:30\r\n"},
        {"Passive_SkillCostDown01", "SkillCostDown CostDownR:20 CostDownG:20 CostDonwB:20\r\n"},
        {"Passive_Critical01", ""},
    };
    // Passive_Critical01 is in the table with an empty text: a record that is found but adds no
    // line.
    for (const Case& c : passives) {
        auto record = Master().PassivDatabase().FindPassiv(c.record);
        ASSERT_TRUE(record) << c.record;
        EXPECT_EQ(Sim::ViewEquipPassivDetail(record.get()), c.text) << c.record;
    }
    EXPECT_EQ(Sim::ViewEquipPassivDetail(nullptr), "");
}

// Items are made directly with a chosen strength and colour, so the listing can be compared
// exactly instead of depending on what a generated floor happens to hold.
TEST_F(DungeonTools, TheItemListingsOfShippedEquipmentSkillPiecesAndStatusItemsReadAsWritten) {
    ASSERT_TRUE(OpenDirectly("DungeonSimulator"));
    ASSERT_TRUE(MasterReady());
    // Strength and colour are inputs to CreateItem and also show up in the expected text, so a
    // change to one has to be made in both places of the row.
    struct ItemCase {
        const char* record;
        int strong;
        ColorRGB color;
        const char* text;
    };
    const std::vector<ItemCase> items = {
        {"Weapon_FlameBlade", 3, {70, 15, 15},
         "Flame Blade\r\nStrong:3\r\n WeaponR:70 WeaponG:15 WeaponB15\r\nAttackHitStop StopRate:15\r\n"},
        // No passive: the colour line alone.
        {"Weapon_WoodenSword", 0, {20, 40, 60}, "Wooden Sword\r\nStrong:0\r\n WeaponR:20 WeaponG:40 WeaponB60\r\n"},
        {"Armor_ThornMail", 2, {5, 6, 7},
         "Thorn Mail\r\nStrong:2\r\n ArmorR:5 ArmorG:6 ArmorB7\r\nDamageHitStop StopRate:20\r\n"},
        // A plain attack piece: its colours and cost, nothing of its skill.
        {"Skill_FireBolt", 1, {255, 0, 0},
         "Fire Bolt Piece\r\nStrong:1\r\nBattleR:255 BattleG:0 BattleB:0\r\nCostR:0 CostG:12 CostB:0\r\n"
         "BattleFactor:70\r\n"},
    };
    for (const ItemCase& c : items) {
        auto record = Master().ItemDatabase().FindName(c.record);
        ASSERT_TRUE(record) << c.record;
        // Strength and colour come back in the listing: 3 and {70, 15, 15} for the Flame Blade
        // read "Strong:3" and "WeaponR:70 WeaponG:15 WeaponB15".
        auto item = ItemManager::CreateItem(record, c.strong, c.color, true, false, -1, false);
        ASSERT_TRUE(item) << c.record;
        EXPECT_EQ(Sim::ItemDetailText(item.get()), c.text) << c.record;
    }
    // A use item: its skill's line follows whatever colour lines it has.
    auto herb = ItemManager::CreateItem(Master().ItemDatabase().FindName("Use_Herb"), 0, {}, true, false, -1, false);
    ASSERT_TRUE(herb);
    const std::string herbText = Sim::ItemDetailText(herb.get());
    // The beginning and the end are checked separately, which leaves the colour lines between them
    // open.
    EXPECT_TRUE(herbText.starts_with("Herb\r\nStrong:0\r\n")) << herbText;
    EXPECT_TRUE(herbText.ends_with("Recover Type:Abs\r\nRecoverR:0.3 RecoverG:0.3 RecoverB:0.3\r\n")) << herbText;
    // A status item shows the colour it adds; a great crystal adds none, it pulls.
    const std::vector<Case> crystals = {
        {"ColorSmall_White", "Small White Crystal\r\nStrong:0\r\nR:2 G:2 B:2\r\n"},
        {"ColorBig_Red", "Great Red Crystal\r\nStrong:0\r\nR:0 G:0 B:0\r\n"},
    };
    for (const Case& c : crystals) {
        // An empty colour goes in, yet the small white crystal lists 2 for each channel, so these
        // numbers do not come from the colour argument.
        auto crystal = ItemManager::CreateItem(Master().ItemDatabase().FindName(c.record), 0, {}, false, false, -1, false);
        ASSERT_TRUE(crystal) << c.record;
        EXPECT_EQ(Sim::ItemDetailText(crystal.get()), c.text) << c.record;
    }
    EXPECT_EQ(Sim::ItemDetailText(nullptr), "");
}

// Goes through the whole cycle for each story dungeon: choose the dungeon, choose its last floor,
// compare the labels with the built floor, reset. Each round has to end back at the dungeon list,
// because the next one begins by waiting for a button there.
TEST_F(DungeonTools, TheSimulatorListsAShippedFloorOfEachStoryDungeonWithItsItemsAndEnemies) {
    // Declared before the scene is opened, so it is in place for everything the scene does until
    // the test ends.
    testsupport::ScopedRandom random{36u};
    ASSERT_TRUE(OpenDirectly("DungeonSimulator"));
    ASSERT_TRUE(MasterReady());
    auto* sim = platform::FindObjectOfType<DungeonSimulatorMain>();
    ASSERT_NE(sim, nullptr);
    const auto dungeons = Master().DungeonDatabase().Dungeons();
    int story = 0;
    for (const auto& dungeon : dungeons) {
        // Searching backwards from position 0 can match only at the start, so this keeps the names
        // that begin with "Dungeon" and skips the rest.
        if (dungeon->SystemName.rfind("Dungeon", 0) != 0) continue;
        ++story;
        // The button carries the name in the current language, so the label is looked up the same
        // way here rather than written out.
        const std::string name = dungeon->GetName(MessageTextSystem::Language()).value_or("");
        ASSERT_TRUE(UntilDrawn(name)) << name;
        EXPECT_EQ(Control(name)->scale, 2.0f);
        const auto area = Control("", GuiKind::Area);
        ASSERT_NE(area, nullptr);
        EXPECT_EQ(area->rect, (platform::GuiRect{0, 100, 600, 1000})) << "the list area at twice the size";
        ASSERT_TRUE(Press(name));
        EXPECT_EQ(sim->CurrentState(), Sim::State::FloorSelect);
        std::vector<std::string> floors;
        // Floor numbers are stored from zero and shown from one: FloorNo 0 has the button "1".
        for (const auto& floor : dungeon->Floors) floors.push_back(std::to_string(floor->FloorNo + 1));
        // Press has already run the frame that handles the click. One more frame makes the
        // recorded pass one that was drawn wholly in the new state.
        driver.Frame();
        // The buttons are compared as a list, so their order counts too. "Reset" is drawn after
        // the floors and has to be taken off the end first.
        std::vector<std::string> shown = Labels(GuiKind::Button);
        shown.pop_back();  // "Reset"
        EXPECT_EQ(shown, floors) << name;

        // A second press while the floor is being built makes no second floor.
        platform::Gui::Press(floors.back());
        // Both presses go straight to the Gui, ahead of the single frame that follows. The
        // fixture's Press would run a frame after the first one.
        platform::Gui::Press(floors.back());
        driver.Frame();
        ASSERT_TRUE(driver.RunUntil([&] { return sim->CurrentState() == Sim::State::ItemView; }, 300)) << name;
        ASSERT_NE(sim->Floor(), nullptr);
        // A separate wait, since the item view can be reached before the enemies are there.
        ASSERT_TRUE(driver.RunUntil([&] { return !sim->Enemies().empty(); }, 300)) << name;
        driver.Frames(3);
        // A floor built by the second press would show up here as a second MapObject.
        EXPECT_EQ(CountOf<MapObject>(), 1u) << name;

        // One label per placed item, then one per enemy, each from its builder.
        std::vector<std::string> expected;
        // The expected labels come from the same builders that the listing tests compare with
        // fixed texts. What is checked here is that each object has its label, in the right order.
        for (ItemObject* item : sim->Floor()->MapPlace()->ItemManager().Items())
            expected.push_back(Sim::ItemDetailText(item->GetItemData().get()));
        // Taken before the enemy texts are appended, so that the later check speaks of items
        // alone.
        const size_t itemCount = expected.size();
        const auto place = sim->Floor()->MapPlace();
        // One enemy for each enemy cell and each boss cell: three of the former and one of the
        // latter would have to give four.
        EXPECT_EQ(sim->Enemies().size(), place->EnemyChips().size() + place->BossChips().size()) << name;
        for (EnemyObject* enemy : sim->Enemies()) {
            const std::string text = Sim::EnemyDetailText(*enemy);
            EXPECT_TRUE(text.starts_with(enemy->Params().Name + "\r\nR:")) << text;
            EXPECT_NE(text.find("\r\nDropR:"), std::string::npos) << text;
            expected.push_back(text);
            // Every enemy stands on an enemy or boss cell.
            bool onCell = false;
            // Walks the two cell lists in turn; one match in either is enough to set the flag.
            for (const auto* cells : {&place->EnemyChips(), &place->BossChips()})
                for (const MapChip* cell : *cells) onCell |= cell->X == enemy->X && cell->Y == enemy->Y;
            EXPECT_TRUE(onCell) << enemy->Params().Name;
        }
        EXPECT_GT(itemCount, 0u) << name;
        // Compares the full list, so a missing, doubled or misplaced label fails, as does an enemy
        // listed before an item.
        EXPECT_EQ(Labels(GuiKind::Label), expected) << name;

        ASSERT_TRUE(Press("Reset"));
        // The objects are counted one frame after the frame that handled the press.
        driver.Frame();
        EXPECT_EQ(sim->CurrentState(), Sim::State::DungeonSelect);
        EXPECT_TRUE(sim->Enemies().empty());
        EXPECT_TRUE(CountOf<MapObject>() == 0);
        EXPECT_TRUE(CountOf<EnemyObject>() == 0);
    }
    // Guards the loop above: if the name filter matched nothing, its checks would pass without
    // having run.
    EXPECT_EQ(story, 4);
}

// The checker runs by itself once its scene is open; the test waits for the end and compares its
// counters with the master data.
TEST_F(DungeonTools, TheCheckerGeneratesEveryFloorOfEveryDungeonThreeTimesAndLeavesNothingBehind) {
    testsupport::ScopedRandom random{106u};
    ASSERT_TRUE(OpenDirectly("DungeonMakeChecker"));
    auto* checker = platform::FindObjectOfType<DungeonMakeCheckerMain>();
    ASSERT_NE(checker, nullptr);
    // The limit is far higher than elsewhere because the whole run, three builds of each floor,
    // has to fit into it.
    ASSERT_TRUE(driver.RunUntil([&] { return checker->CurrentState() == DungeonMakeCheckerMain::State::Finish; },
                                20000));
    int floors = 0;
    // The total is taken from the data, so added floors need no change here. Two dungeons of 5 and
    // 10 floors would make 15, and 45 builds expected below.
    for (const auto& dungeon : Master().DungeonDatabase().Dungeons()) floors += static_cast<int>(dungeon->Floors.size());
    ASSERT_GT(floors, 0);
    EXPECT_EQ(checker->BuiltCount(), 3 * floors);
    EXPECT_LT(checker->FailedCount(), checker->BuiltCount()) << "most floors generate at the first attempt";
    // Leaves the last floor two frames to go before the count.
    driver.Frames(2);
    EXPECT_TRUE(CountOf<MapObject>() == 0);
}

// The first half presses each button with too few dungeons and expects no floor. The second half
// lengthens the dungeon list and takes the stages in order, checking the cells in between.
TEST_F(DungeonTools, TheStepGeneratorDoesNothingWithoutItsFixedFloorsAndStepsThroughTheStagesWithThem) {
    testsupport::ScopedRandom random{7u};
    ASSERT_TRUE(OpenDirectly("MapMain"));
    auto* tool = platform::FindObjectOfType<MapMain>();
    ASSERT_NE(tool, nullptr);
    ASSERT_TRUE(driver.RunUntil([&] { return tool->IsStarted(); }, 600));
    // The shipped data has fewer dungeons than the fixed places name.
    ASSERT_LT(Master().DungeonDatabase().Dungeons().size(), 8u);
    // Press fails for a button that was not drawn, so this also proves that the controls are there
    // while the tool has no floor.
    for (const char* button : {"Reload", "AreaDivide", "AreaToRoom", "CreateRoute", "EraseOutline", "BatCreate"}) {
        ASSERT_TRUE(Press(button)) << button;
        EXPECT_EQ(Control(button)->scale, 2.0f);
    }
    // Building a floor takes frames, so some are run before concluding that none was started.
    driver.Frames(5);
    EXPECT_EQ(tool->Floor(), nullptr);
    EXPECT_TRUE(CountOf<MapObject>() == 0);

    // Fourteen dungeons: the shipped ones again and again.
    auto dungeons = Master().DungeonDatabase().Dungeons();
    // A copy is needed because the list grows while it is being filled from the shipped part. With
    // five shipped dungeons, place 5 would take number 0 and place 13 number 3.
    const auto shipped = dungeons;
    while (dungeons.size() < 14) dungeons.push_back(shipped[dungeons.size() % shipped.size()]);
    // This replaces the list in the master data itself, which is where the tool looks its dungeons
    // up.
    Master().DungeonDatabase().SetDungeons(dungeons);
    ASSERT_TRUE(Press("Reload"));
    ASSERT_TRUE(driver.RunUntil([&] { return tool->Floor() != nullptr; }, 300));
    // Kept for the stage checks and later as the mark by which a new floor is told from this one.
    MapObject* map = tool->Floor();
    ASSERT_NE(map->MapMaker(), nullptr);
    // Counts on the floor that Reload made, held by reference through `map`. It must not be called
    // after BatCreate, which puts another floor in its place.
    const auto countType = [&](MapChip::ChipType type) {
        int n = 0;
        const MapData& cells = map->MapData();
        for (int x = 0; x < cells.Width(); ++x)
            for (int y = 0; y < cells.Height(); ++y) n += cells.GetMapChip(x, y).Type == type;
        return n;
    };
    EXPECT_EQ(countType(MapChip::ChipType::Room), 0) << "sized only";
    ASSERT_TRUE(Press("AreaDivide"));
    ASSERT_TRUE(Press("AreaToRoom"));
    // Rooms are counted after the second stage, because the division into areas alone is not
    // expected to show in the cells.
    EXPECT_GT(countType(MapChip::ChipType::Room), 0);
    ASSERT_TRUE(Press("CreateRoute"));
    ASSERT_TRUE(Press("EraseOutline"));
    EXPECT_GT(countType(MapChip::ChipType::Street), 0);

    ASSERT_TRUE(Press("BatCreate"));
    // Waits for a floor that is neither missing nor the old one. The old pointer is just compared
    // here, never followed.
    ASSERT_TRUE(driver.RunUntil([&] { return tool->Floor() != nullptr && tool->Floor() != map; }, 300));
    ASSERT_NE(tool->Floor()->MapPlace(), nullptr);
    EXPECT_NE(tool->Floor()->MapPlace()->StartChip, nullptr);
    driver.Frames(2);
    EXPECT_EQ(CountOf<MapObject>(), 1u) << "the old floor is gone";
}

// The scene builds its floor and computes the route without any press; the test then checks the
// route's two ends and each step between them.
TEST_F(DungeonTools, ThePathFinderTestRoutesFromTheStartToTheGoalOfItsScenesFloor) {
    testsupport::ScopedRandom random{9u};
    ASSERT_TRUE(OpenDirectly("PathFinderTest"));
    auto* test = platform::FindObjectOfType<PathFinderTest>();
    ASSERT_NE(test, nullptr);
    ASSERT_TRUE(driver.RunUntil([&] { return test->IsComputed(); }, 600));
    auto* map = platform::FindObjectOfType<MapObject>();
    ASSERT_NE(map, nullptr);
    const MapPlace& place = *map->MapPlace();
    // Has to hold before front() and back() are used, which are undefined on an empty route.
    ASSERT_FALSE(test->Route().empty());
    const auto& route = test->Route();
    // The route may run either way, from start to goal or from goal to start, so both are accepted
    // for its first cell.
    const bool startFirst = route.front().X == place.StartChip->X && route.front().Y == place.StartChip->Y;
    const bool goalFirst = route.front().X == place.EndChip->X && route.front().Y == place.EndChip->Y;
    EXPECT_TRUE(startFirst || goalFirst);
    const auto& last = route.back();
    EXPECT_TRUE((last.X == place.EndChip->X && last.Y == place.EndChip->Y) ||
                (last.X == place.StartChip->X && last.Y == place.StartChip->Y));
    // Begins at 1 because each cell is compared with the one before it. From (3, 3) a step to (4,
    // 4) passes, as diagonals are allowed, while a step to (5, 3) fails.
    for (size_t i = 1; i < route.size(); ++i) {
        EXPECT_LE(std::abs(route[i].X - route[i - 1].X), 1);
        EXPECT_LE(std::abs(route[i].Y - route[i - 1].Y), 1);
    }
}

}  // namespace
}  // namespace devtools_test
