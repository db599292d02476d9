/*
 * Fills the item, skill, passive, enemy and dungeon databases from one small JSON document and
 * checks what they answer. Records are loaded first and linked afterwards: items look up their
 * effects and passives by name, then enemies look up their items. The tests cover search order
 * among colliding keys, links that must stay null, random picks from a floor's name lists, a
 * second load, and loading from a moved document. Random picks run on scripted numbers, and the
 * recorded ranges show how often and from how many names was drawn.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>

#include "game/data/DungeonDatabase.h"
#include "game/data/EnemyDatabase.h"
#include "game/data/ItemDatabase.h"
#include "game/data/PassivDatabase.h"
#include "game/data/SkillDatabase.h"
#include "game/dungeon/map/FloorData.h"
#include "support/ScriptedRandom.h"

namespace {

// Collisions on purpose: a weapon and a stone share id 1, a use item is named
// "None", an attack and an analysis share a name, a skill names no effect.
constexpr const char* kDocument = R"({
  "Version": 5, "VersionDate": 42,
  "Weapons": [{"Id": 1, "Name": "Sword", "PassivName": "Keen"},
              {"Id": 2, "Name": "Club", "PassivName": ""}],
  "Armors": [{"Id": 3, "Name": "Mail", "PassivName": "Thorns"}],
  "Coins": [{"Id": 4, "Name": "Coin"}],
  "Stones": [{"Id": 1, "Name": "RedStone"}],
  "Skills": [{"Id": 5, "Name": "Fire", "Skill": "Blast"}, {"Id": 6, "Name": "Dud", "Skill": "Nothing"}],
  "ColorBigs": [{"Id": 7, "Name": "BigRed"}],
  "ColorSmalls": [{"Id": 8, "Name": "SmallRed"}],
  "Uses": [{"Id": 9, "Name": "None", "Skill": "Scan"}, {"Id": 10, "Name": "Herb", "Skill": "Heal"}],
  "SkillAttacks": [{"Id": 100, "Name": "Blast", "Width": 3}],
  "Analyzes": [{"Id": 101, "Name": "Blast"}, {"Id": 102, "Name": "Scan"}],
  "SkillRecovers": [{"Id": 103, "Name": "Heal"}],
  "Criticals": [{"Id": 200, "Name": "Keen"}],
  "DamageHitStops": [{"Id": 201, "Name": "Thorns", "StopRate": 20}],
  "Enemys": [{"Id": 1, "Name": "Slime", "Weapon": "Sword", "Armor": "Sword",
              "EnemyAI": {"Actions": [{}, {"ActionName": "Fire"}, {"ActionName": "Herb"}, {"ActionName": "Ghost"}]}},
             {"Id": 2, "Name": "Bat", "Weapon": "Mail", "Armor": "Mail"},
             {"Id": 3, "Name": "Slime"}],
  "Dungeons": [{"Id": 1, "SystemName": "Forest"}, {"Id": 1, "SystemName": "Cave"}]
})";

// One document loaded into all five databases and linked, built afresh by each test that needs it
// so that no test sees another's changes.
struct Loaded {
    MasterJsonDataExport root;
    ItemDatabase items;
    SkillDatabase skills;
    PassivDatabase passivs;
    EnemyDatabase enemies;
    DungeonDatabase dungeons;

    explicit Loaded(const char* text) {
        nlohmann::json::parse(text).get_to(root);
        items.Load(root);
        skills.Load(root);
        passivs.Load(root);
        enemies.Load(root);
        dungeons.Load(root);
        // Links are found by name in the other database, so these calls must follow the loads.
        // Linked before skills or passives are loaded, the names would find nothing and the links
        // would stay null.
        items.Referense(skills);
        items.Referense2(passivs);
        enemies.Referense(items);
    }
};

// Builds a floor from a single arrangement, so the name lists a test reads can only be the ones it
// passed in. The constructor runs under a scripted random of its own, which ends with this
// function, so anything drawn here can't use up or add to the draws a test counts later.
FloorData FloorWith(const char* arrangeJson) {
    auto floor = std::make_shared<FloorJsonData>();
    auto arrange = std::make_shared<ArrangeJsonData>();
    nlohmann::json::parse(arrangeJson).get_to(*arrange);
    floor->Arranges.push_back(arrange);
    testsupport::ScopedRandom scope(std::make_shared<testsupport::ScriptedRandom>());
    return FloorData(floor);
}

TEST(ItemDatabase, LooksUpInSearchOrder) {
    Loaded db(kDocument);
    EXPECT_EQ(db.items.Find(1)->Name, "Sword");  // weapon before stone
    EXPECT_EQ(db.items.Find(10)->Name, "Herb");
    EXPECT_EQ(db.items.Find(99), nullptr);
    // Item 9 really has the name "None", yet a lookup by that name gives null, as if no item were
    // meant. The full list below still contains it.
    EXPECT_EQ(db.items.FindName("None"), nullptr);
    // Names are compared with their case.
    EXPECT_EQ(db.items.FindName("herb"), nullptr);
    EXPECT_EQ(db.items.FindName("RedStone")->Id, 1);
    // The order is weapons, armours, coins, stones, skills, big colours, small colours, uses,
    // whatever the ids are.
    const std::vector<std::string> all = {"Sword", "Club", "Mail", "Coin", "RedStone", "Fire", "Dud",
                                          "BigRed", "SmallRed", "None", "Herb"};
    EXPECT_EQ(db.items.GetAllList(), all);
    EXPECT_EQ(db.items.GetWeapons().size(), 2u);
}

// Many more records than the tables start with, and keys met again in later
// lists: every record is found, and a key given twice finds its first record.
TEST(ItemDatabase, LargeListsFindEveryRecordAndTheFirstOfARepeatedKey) {
    MasterJsonDataExport root;
    constexpr int Count = 700;
    for (int i = 0; i < Count; ++i) {
        auto weapon = std::make_shared<WeaponJsonData>();
        weapon->Id = i * 1024;  // ids apart by a power of two share their low bits
        weapon->Name = "Weapon_" + std::to_string(i) + "_WithAName";
        root.Weapons.push_back(weapon);
        auto stone = std::make_shared<StoneJsonData>();
        // Stones with an even i repeat the weapon's id, and those with i divisible by 3 repeat its
        // name. So stone 2 shares id 2048 but is found as "Stone2", stone 3 is found only by id
        // -3, and stone 6 shares both keys and is reachable by neither.
        stone->Id = i % 2 == 0 ? i * 1024 : -i;
        stone->Name = i % 3 == 0 ? root.Weapons.back()->Name : "Stone" + std::to_string(i);
        root.Stones.push_back(stone);
    }
    ItemDatabase items;
    items.Load(root);
    for (int i = 0; i < Count; ++i) {
        SCOPED_TRACE(i);
        // Compares pointers, not contents: loading from a document that is kept shares its records
        // instead of copying them.
        EXPECT_EQ(items.Find(i * 1024), root.Weapons[i]);
        EXPECT_EQ(items.FindName(root.Weapons[i]->Name), root.Weapons[i]);
        if (i % 2 != 0) {
            EXPECT_EQ(items.Find(-i), root.Stones[i]);
        }
        if (i % 3 != 0) {
            EXPECT_EQ(items.FindName("Stone" + std::to_string(i)), root.Stones[i]);
        }
    }
    // The positive ids are all multiples of 1024, so 1 must miss even though the table is full.
    EXPECT_EQ(items.Find(1), nullptr);
    // For i = 0 the stone took the weapon's name, so "Stone0" was never given out.
    EXPECT_EQ(items.FindName("Stone0"), nullptr);
    // The list keeps records that lookups can't reach: 700 weapons and 700 stones give 1400 names.
    EXPECT_EQ(items.GetAllList().size(), 2u * Count);
}

// Weapons and armours count as Equip, and skills and uses have their own categories. Coins, both
// colour kinds and stones all share Stone.
TEST(ItemDatabase, SubCategoryOfEachKind) {
    Loaded db(kDocument);
    using S = ServerDefine::ItemSubCategoryId;
    struct Case {
        const char* name;
        S want;
    };
    const Case cases[] = {{"Sword", S::Equip}, {"Mail", S::Equip},      {"Fire", S::Skill},
                          {"Herb", S::Use},    {"Coin", S::Stone},      {"SmallRed", S::Stone},
                          {"BigRed", S::Stone}, {"RedStone", S::Stone}};
    for (const Case& c : cases) EXPECT_EQ(ItemDatabase::GetSubCategoryId(db.items.FindName(c.name).get()), c.want) << c.name;
    // A null item is accepted and lands in Stone too, so callers can pass a failed lookup straight
    // in.
    EXPECT_EQ(ItemDatabase::GetSubCategoryId(nullptr), S::Stone);
}

// A link is a name in the record resolved to a pointer. An unknown name, like Dud's "Nothing", or
// an empty one, like Club's, leaves the pointer null and is no error.
TEST(ItemDatabase, LinksEffectsAndPassives) {
    Loaded db(kDocument);
    auto fire = std::dynamic_pointer_cast<SkillJsonData>(db.items.FindName("Fire"));
    ASSERT_NE(fire->Ref_SkillJsonData, nullptr);
    // The attack list is searched before the analysis list.
    EXPECT_EQ(fire->Ref_SkillJsonData->Id, 100);
    EXPECT_EQ(std::dynamic_pointer_cast<SkillJsonData>(db.items.FindName("Dud"))->Ref_SkillJsonData, nullptr);
    EXPECT_EQ(std::dynamic_pointer_cast<UseJsonData>(db.items.FindName("Herb"))->Ref_SkillJsonData->Id, 103);
    EXPECT_EQ(db.items.GetWeapons()[0]->Ref_PassivJsonData->Id, 200);
    EXPECT_EQ(db.items.GetWeapons()[1]->Ref_PassivJsonData, nullptr);
    // The passive is found whichever list it came from, and its kind tells which: Thorns stands
    // under DamageHitStops.
    EXPECT_EQ(db.items.GetArmors()[0]->Ref_PassivJsonData->PassivTypes,
              EquipPassivJsonData::PassivType::DamageHitStop);
    EXPECT_EQ(db.passivs.FindPassiv("Nope"), nullptr);
    EXPECT_EQ(db.skills.FindSkill("None"), nullptr);
}

// A pick draws one index into the floor's name list, looks the name up and returns null if the
// record is missing or of another kind. It does not draw again after a miss, so the number of
// random draws doesn't depend on the data.
TEST(ItemDatabase, RandomPicksDrawOnceAndAcceptOnlyTheirKind) {
    Loaded db(kDocument);
    FloorData floor = FloorWith(R"({"EquipItems":["Mail","Sword","Herb"],"SkillItems":["Herb"],
        "StatusItems":["BigRed","SmallRed"],"CoinItems":["Coin"],"StoneItems":["Ghost"],"UseItems":["Herb"]})");

    // Each value is the index one pick receives: 1 takes "Sword" from the three equipment names, 2
    // takes "Herb", which is refused. Seven picks follow, so the last value is left over.
    auto random = std::make_shared<testsupport::ScriptedRandom>(std::vector<int>{1, 2, 0, 1, 0, 0, 0, 0});
    testsupport::ScopedRandom scope(random);
    EXPECT_EQ(db.items.GetRandomEquipJsonData(floor)->Name, "Sword");
    EXPECT_EQ(db.items.GetRandomEquipJsonData(floor), nullptr);  // a use item is no equipment
    EXPECT_EQ(db.items.GetRandomSkillJsonData(floor), nullptr);
    EXPECT_EQ(db.items.GetRandomStatusJsonData(floor)->Name, "SmallRed");
    EXPECT_EQ(db.items.GetRandomCoinJsonData(floor)->Name, "Coin");
    EXPECT_EQ(db.items.GetRandomStoneJsonData(floor), nullptr);  // no such record
    EXPECT_EQ(db.items.GetRandomUseJsonData(floor)->Name, "Herb");
    // One range per pick, from 0 up to the length of its list, also for the three picks that
    // returned null.
    const std::vector<std::pair<int, int>> draws = {{0, 3}, {0, 3}, {0, 1}, {0, 2}, {0, 1}, {0, 1}, {0, 1}};
    EXPECT_EQ(random->IntDraws, draws);
}

// With no names to choose from, a pick returns null before touching the random source, so an empty
// list must not shift the numbers that later draws get.
TEST(ItemDatabase, EmptyNameListDrawsNothing) {
    Loaded db(kDocument);
    FloorData floor = FloorWith("{}");
    auto random = std::make_shared<testsupport::ScriptedRandom>();
    testsupport::ScopedRandom scope(random);
    EXPECT_EQ(db.items.GetRandomEquipJsonData(floor), nullptr);
    EXPECT_EQ(db.items.GetRandomUseJsonData(floor), nullptr);
    EXPECT_EQ(db.enemies.GetRandomEnemy(floor), nullptr);
    EXPECT_EQ(db.enemies.GetRandomBoss(floor), nullptr);
    EXPECT_TRUE(random->IntDraws.empty());
}

// A load starts from nothing: lists the second document lacks, such as weapons and passives, end
// up empty instead of keeping their old records.
TEST(Databases, SecondLoadReplacesEverything) {
    Loaded db(kDocument);
    MasterJsonDataExport second;
    nlohmann::json::parse(R"({"Version":5,"Coins":[{"Id":50,"Name":"Gold"}],"SkillBuffs":[{"Name":"Up"}],
        "Enemys":[{"Name":"Orc"}],"Dungeons":[{"Id":9,"SystemName":"Tower"}]})")
        .get_to(second);
    db.items.Load(second);
    db.skills.Load(second);
    db.passivs.Load(second);
    db.enemies.Load(second);
    db.dungeons.Load(second);
    EXPECT_EQ(db.items.GetAllList(), std::vector<std::string>{"Gold"});
    EXPECT_EQ(db.items.Find(1), nullptr);
    EXPECT_EQ(db.skills.FindSkill("Blast"), nullptr);
    EXPECT_NE(db.skills.FindSkill("Up"), nullptr);
    EXPECT_EQ(db.passivs.FindPassiv("Keen"), nullptr);
    EXPECT_EQ(db.enemies.GetAllList(), std::vector<std::string>{"Orc"});
    EXPECT_EQ(db.dungeons.Find("Forest"), nullptr);
    EXPECT_EQ(db.dungeons.FindId(9)->SystemName, "Tower");
}

// A document handed over whole is moved into the databases: they hold and
// link the same records as databases sharing it, and the document is emptied.
TEST(Databases, AMovedDocumentLoadsAsASharedOne) {
    Loaded shared(kDocument);
    MasterJsonDataExport root;
    nlohmann::json::parse(kDocument).get_to(root);
    ItemDatabase items;
    SkillDatabase skills;
    PassivDatabase passivs;
    EnemyDatabase enemies;
    DungeonDatabase dungeons;
    // The same root can be moved from five times because each load takes only its own lists and
    // leaves the rest for the next. A load that emptied the whole document would starve those
    // after it.
    items.Load(std::move(root));
    skills.Load(std::move(root));
    passivs.Load(std::move(root));
    enemies.Load(std::move(root));
    dungeons.Load(std::move(root));
    items.Referense(skills);
    items.Referense2(passivs);
    enemies.Referense(items);

    EXPECT_EQ(items.GetAllList(), shared.items.GetAllList());
    // The two sets come from separate parses, so their records are different objects and only
    // names and ids can be compared. Id 1 also shows that the weapon still wins over the stone.
    for (const int id : {1, 3, 4, 5, 7, 8, 9, 10}) EXPECT_EQ(items.Find(id)->Name, shared.items.Find(id)->Name) << id;
    for (const char* name : {"Blast", "Scan", "Heal"})
        EXPECT_EQ(skills.FindSkill(name)->Id, shared.skills.FindSkill(name)->Id) << name;
    for (const char* name : {"Keen", "Thorns"})
        EXPECT_EQ(passivs.FindPassiv(name)->Id, shared.passivs.FindPassiv(name)->Id) << name;
    EXPECT_EQ(enemies.GetAllList(), shared.enemies.GetAllList());
    EXPECT_EQ(enemies.Find("Slime")->EnemyAI.Actions[1]->Ref_ItemData->Name, "Fire");
    EXPECT_EQ(std::dynamic_pointer_cast<UseJsonData>(items.FindName("Herb"))->Ref_SkillJsonData->Id, 103);
    EXPECT_EQ(items.GetWeapons()[0]->Ref_PassivJsonData->Id, 200);
    EXPECT_EQ(dungeons.Dungeons().size(), 2u);
    // Reading root after the moves is the point here: the lists must have been taken out, not
    // copied.
    EXPECT_TRUE(root.Weapons.empty() && root.Uses.empty() && root.SkillAttacks.empty() && root.Criticals.empty() &&
                root.Enemys.empty() && root.Dungeons.empty());
}

// An enemy's weapon and armour names are looked up among all items, but a link is set only if the
// item is of the right kind. Slime names "Sword" for both and gets just the weapon; Bat names
// "Mail" for both and gets just the armour.
TEST(EnemyDatabase, LinksOnlyMatchingKinds) {
    Loaded db(kDocument);
    auto slime = db.enemies.Find("Slime");
    ASSERT_NE(slime, nullptr);
    EXPECT_EQ(slime->Id, 1);  // first of the two slimes
    EXPECT_EQ(slime->Ref_Weapon->Name, "Sword");
    EXPECT_EQ(slime->Ref_Armor, nullptr);  // "Sword" is no armour
    const auto& actions = slime->EnemyAI.Actions;
    ASSERT_EQ(actions.size(), 4u);
    // The first action has no name in the document and takes the default "BasicMove", which is no
    // item, so its link is null just like that of the unknown "Ghost".
    EXPECT_EQ(actions[0]->Ref_ItemData, nullptr);  // BasicMove
    EXPECT_EQ(actions[1]->Ref_ItemData->Name, "Fire");
    EXPECT_EQ(actions[2]->Ref_ItemData->Name, "Herb");
    EXPECT_EQ(actions[3]->Ref_ItemData, nullptr);
    auto bat = db.enemies.Find("Bat");
    EXPECT_EQ(bat->Ref_Weapon, nullptr);
    EXPECT_EQ(bat->Ref_Armor->Name, "Mail");
    // Slime names no skills, so these links stay null.
    for (const auto& ref : {slime->Ref_Skill1, slime->Ref_Skill5}) EXPECT_EQ(ref, nullptr);
    // Lookup by name stops at the first Slime, but the list still names both.
    EXPECT_EQ(db.enemies.GetAllList(), (std::vector<std::string>{"Slime", "Bat", "Slime"}));
}

TEST(EnemyDatabase, RandomPicksDrawFromTheirOwnList) {
    Loaded db(kDocument);
    FloorData floor = FloorWith(R"({"Enemys":["Bat","Slime","Ghost"],"Bosss":["Slime"]})");
    // Index 0 of the three enemies is "Bat", index 2 is "Ghost", which has no record and gives
    // null. The boss list has one name, and of the two Slimes the first, with id 1, is returned.
    auto random = std::make_shared<testsupport::ScriptedRandom>(std::vector<int>{0, 2, 0});
    testsupport::ScopedRandom scope(random);
    EXPECT_EQ(db.enemies.GetRandomEnemy(floor)->Name, "Bat");
    EXPECT_EQ(db.enemies.GetRandomEnemy(floor), nullptr);
    EXPECT_EQ(db.enemies.GetRandomBoss(floor)->Id, 1);
    const std::vector<std::pair<int, int>> draws = {{0, 3}, {0, 3}, {0, 1}};
    EXPECT_EQ(random->IntDraws, draws);
}

// Both dungeons have id 1, so the search by id stops at Forest and Cave can be reached only by its
// name, whose case must match.
TEST(DungeonDatabase, FindsFirstByNameOrId) {
    Loaded db(kDocument);
    EXPECT_EQ(db.dungeons.FindId(1)->SystemName, "Forest");
    EXPECT_EQ(db.dungeons.Find("Cave")->Id, 1);
    EXPECT_EQ(db.dungeons.Find("cave"), nullptr);
    EXPECT_EQ(db.dungeons.FindId(2), nullptr);
    EXPECT_EQ(db.dungeons.Dungeons().size(), 2u);
}

}  // namespace
