/*
 * Builds the state that the item tests share and puts its static parts back afterwards.
 * ItemWorld::SetUp works in a fixed order: documents path, master data, save, language, then the
 * network system, which logs in locally. A test then adds owned items through Own, which writes
 * them to the save and has the local server load them, and runs the network's routines with
 * RunToEnd. Random draws come from a script that SetRandom replaces.
 */
#pragma once
// A headless world with master data holding every kind of item record, a
// network system in local-server mode and a local save document.
#include <gtest/gtest.h>

#include <deque>
#include <memory>
#include <nlohmann/json.hpp>
#include <utility>
#include <vector>

#include "game/core/Coroutine.h"
#include "game/data/FileUtil.h"
#include "game/data/LocalSaveSystem.h"
#include "game/data/MasterData.h"
#include "game/data/MessageTextSystem.h"
#include "game/online/NetworkSystem.h"
#include "platform/object/GameObject.h"
#include "platform/object/Random.h"
#include "support/ScriptedRandom.h"
#include "support/KernelTest.h"
#include "support/TemporaryDirectory.h"

namespace itemtest {

// Ids: weapons 1-4, armours 11-12, coin 21, stones 31-32, skill pieces 41-45,
// big status 51, small status 61-65, use items 71-75.
constexpr const char* kMasterDocument = R"({
  "Version": 5, "VersionDate": 1,
  "Weapons": [
    {"Id": 1, "Name": "Sword", "Path": "weapon_sword_01", "StrongMin": 30, "StrongMax": 130,
     "ViewNameClass": {"Jp": "剣", "En": "Sword"}, "DetailClass": {"Jp": "よく切れる"}},
    {"Id": 2, "Name": "Club", "Path": "", "StrongMin": 0, "StrongMax": 100},
    {"Id": 3, "Name": "FixedBlade", "Path": "", "StrongMin": 0, "StrongMax": 100, "AttackStatus": {"R": 0, "G": 0, "B": 1}},
    {"Id": 4, "Name": "Great", "Path": "", "StrongMin": 0, "StrongMax": 600}],
  "Armors": [
    {"Id": 11, "Name": "Mail", "Path": "armor_mail_01", "StrongMin": 20, "StrongMax": 120},
    {"Id": 12, "Name": "Robe", "Path": ""}],
  "Coins": [{"Id": 21, "Name": "Coin", "CoinCount": 10}],
  "Stones": [{"Id": 31, "Name": "RedStone", "StoneR": 3}, {"Id": 32, "Name": "Rainbow", "StoneVezudov": 1}],
  "Skills": [
    {"Id": 41, "Name": "Fire", "Path": "unused_path", "Skill": "Blast", "SkillCostValue": 30},
    {"Id": 42, "Name": "Guard", "Skill": "Shield"},
    {"Id": 43, "Name": "HalfCost", "Skill": "Blast", "SkillCost": {"R": 0.5, "G": 0, "B": 0}, "SkillCostValue": 30},
    {"Id": 44, "Name": "Dash", "Skill": "Step"},
    {"Id": 45, "Name": "Blank", "Skill": "Nothing"}],
  "ColorBigs": [{"Id": 51, "Name": "BigRed", "ColorStatus": {"R": 100, "G": 0, "B": 0}}],
  "ColorSmalls": [
    {"Id": 61, "Name": "Seed", "Path": "item_seed_01", "ColorStatus": {"R": 0, "G": 50, "B": 0}},
    {"Id": 62, "Name": "Flower", "Path": "item_flower_01"},
    {"Id": 63, "Name": "Fruit", "Path": "item_fruit_01"},
    {"Id": 64, "Name": "Plain", "Path": ""},
    {"Id": 65, "Name": "Odd", "Path": "item_odd_01"}],
  "Uses": [
    {"Id": 71, "Name": "Bomb", "Skill": "Blast"},
    {"Id": 72, "Name": "Herb", "Skill": "Heal"},
    {"Id": 73, "Name": "Phoenix", "Skill": "Revive"},
    {"Id": 74, "Name": "Potion", "Path": "item_potion_01", "Skill": "Heal"},
    {"Id": 75, "Name": "Kick", "Skill": "Step"}],
  "SkillAttacks": [{"Id": 100, "Name": "Blast", "StrongMin": 10, "StrongMax": 110, "SkillFactor": 1.5}],
  "SkillBuffs": [{"Id": 101, "Name": "Shield", "BufferType": 2, "StrongMin": 20, "StrongMax": 120}],
  "SkillRecovers": [{"Id": 102, "Name": "Heal", "StrongMin": 0, "StrongMax": 50}],
  "DavevaDrops": [{"Id": 103, "Name": "Revive"}],
  "Moves": [{"Id": 104, "Name": "Step", "StrongMin": 0, "StrongMax": 10}],
  "Enemys": [{"Name": "Slime", "Path": "slime"}, {"Name": "Bat", "Path": "bat"}]
})";

// Runs a routine for a few frames on a runner, as a scene's state machine would.
inline void RunToEnd(platform::Routine routine) {
    // The runner lives for this call alone and ten updates are the limit. A routine that waits
    // longer is left unfinished with no failure reported, so a test has to check the result
    // itself.
    Coroutine runner;
    runner.Start(std::move(routine));
    for (int frame = 0; frame < 10; ++frame) runner.Update();
}

// Base of the item fixtures. An override of SetUp must call this one before using Own or Save,
// because both work on components created here.
class ItemWorld : public testsupport::WorldTest {
protected:
    void SetUp() override {
        testsupport::WorldTest::SetUp();
        // Set before LocalSaveSystem is added, so that the component meets this fixture's own
        // directory from the start.
        Norvik::FileUtil::SetUserDocumentsPath(_documents.Path());
        MasterJsonDataExport document;
        // Malformed JSON throws here, which fails the test before the components below exist.
        nlohmann::json::parse(kMasterDocument).get_to(document);
        auto* object = platform::GameObject::Create("System");
        _master = object->AddComponent<MasterData>();
        // On failure ASSERT_TRUE returns from this SetUp at once, so the save and network
        // components are not created.
        ASSERT_TRUE(_master->parse(document));
        object->AddComponent<LocalSaveSystem>();
        // The save takes the device's language on a first start; the texts below are Japanese.
        MessageTextSystem::SetLanguage(LanguageJsonData::Language::Jp);
        _network = object->AddComponent<NetworkSystem>();
        _network->SetLocalServer();
        // The sale tests count on the factors this login leaves: 3 for colour and 1 for
        // non-colour.
        _network->AccountData().SetLocalLoginData();
    }
    // The documents path and the language are static state that outlives the fixture, so both are
    // set back for the next test.
    void TearDown() override {
        testsupport::WorldTest::TearDown();
        Norvik::FileUtil::SetUserDocumentsPath("");
        MessageTextSystem::SetLanguage(LanguageJsonData::Language::Jp);
    }

    void SetRandom(std::vector<float> floats, std::vector<int> ints = {}) {
        // This method takes floats first, while the script takes ints first; keep the two orders
        // apart when changing either.
        _random.Set(std::make_shared<testsupport::ScriptedRandom>(std::move(ints), std::move(floats)));
    }

    // The local save document (the carry-in list, photos and local tables).
    static LocalSaveJsonData& Save() { return LocalSaveSystem::Instance()->Data(); }

    // The item records in the master document have distinct ids across their kinds, so the number
    // alone identifies one.
    std::shared_ptr<ItemJsonData> Record(int id) const { return _master->ItemDatabase().Find(id); }

    // Adds an owned item to the local server's table (and so to the item list).
    void Own(int itemId, int multiId, int level, int r, int g, int b) {
        // Filled by position: ItemId and MultiId come second and third, the level fifth, the
        // colours last. Own(1, 1, 4, 0, 0, 10) becomes {0, 1, 1, 0, 4, 0, 0, 0, 10}, which the
        // stock test reads back as Strong 4 and B 10.
        Save().ItemDatabase.ItemDatas.push_back({0, itemId, multiId, 0, level, 0, r, g, b});
        // The push changes the save document; this makes the local server take the new row over.
        _network->LocalSv().Load();
    }

    // These two do not own what they point at: both are components of the System object.
    MasterData* _master = nullptr;
    NetworkSystem* _network = nullptr;
    TemporaryDirectory _documents;
    // Starts with an empty script; a test that needs particular draws supplies them through
    // SetRandom.
    testsupport::ScopedRandom _random{std::make_shared<testsupport::ScriptedRandom>()};
};

}  // namespace itemtest
