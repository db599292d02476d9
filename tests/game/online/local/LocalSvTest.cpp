// The local server over real local save files in a folder of the test's own.
#include "game/online/local/LocalSv.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <vector>

#include "game/data/FileUtil.h"
#include "game/data/JsonSerializer.h"
#include "game/data/LocalSaveSystem.h"
#include "game/data/MasterData.h"
#include "game/items/model/ItemTestWorld.h"
#include "game/online/NetworkSystem.h"
#include "platform/backend/headless/Headless.h"
#include "platform/object/GameObject.h"
#include "support/TemporaryDirectory.h"

namespace {

constexpr int Sword = 1;  // a weapon of the shared test master data
constexpr int Mail = 11;  // an armour
constexpr int Herb = 72;  // a use item

// Tests call the server through _sv, look at its tables through Player and Items, and call Launch
// again to see what reached the save file.
class LocalServer : public ::testing::Test {
protected:
    void SetUp() override {
        Norvik::FileUtil::SetUserDocumentsPath(_documents.Path());
        Launch();
    }
    void TearDown() override {
        platform::Headless::Reset();
        Norvik::FileUtil::SetUserDocumentsPath("");
    }

    // A start of the game: everything in memory is gone, the tables come
    // from the save file.
    void Launch() {
        // Drops the objects of the previous start, so _network and _sv must be set again below;
        // pointers and references taken from them earlier are no longer valid.
        platform::Headless::Reset();
        auto* object = platform::GameObject::Create("System");
        MasterJsonDataExport document;
        nlohmann::json::parse(itemtest::kMasterDocument).get_to(document);
        // Parsed before Load, since loading takes an item's sub-category from the master data.
        ASSERT_TRUE(object->AddComponent<MasterData>()->parse(document));
        object->AddComponent<LocalSaveSystem>();
        _network = object->AddComponent<NetworkSystem>();
        _network->AccountData().SetLocalLoginData();
        _sv = &_network->LocalSv();
        _sv->Load();
    }

    const PlayerDataTbl& Player() const { return _sv->Database().PlayerData(); }
    const PlayerItemTbl& Items() const { return _sv->Database().PlayerItem(); }

    // Goes through GetItem, so the rows are numbered by the server and written to the save file. A
    // failed ASSERT here leaves only this helper, not the calling test.
    void Grant(std::vector<ItemStruct> items) {
        RequestGetItem request;
        request.Items = std::move(items);
        ASSERT_TRUE(_sv->GetItem(request));
    }
    // Carries no multi id, as the server assigns it. The sub-categories of the sword, 1, and of
    // the herb, 3, equal those in the master data, so their rows look the same before and after a
    // reload.
    static ItemStruct Item(int itemId, int level = 0, int r = 0, int g = 0, int b = 0) {
        const int sub = itemId == Herb ? 3 : 1;
        return {itemId, 0, sub, level, r, g, b};
    }
    template <class Request>
    static Request Named(std::vector<ItemMultiStruct> items) {
        Request request;
        request.Items = std::move(items);
        return request;
    }
    std::vector<int> MultiIds(int itemId) const {
        std::vector<int> ids;
        for (int i = 0; i < Items().Count(); ++i)
            if (Items().Get(i).ItemId == itemId) ids.push_back(Items().Get(i).MultiId);
        return ids;
    }
    std::string SaveFile() const { return _documents.File("LocalData.json"); }

    TemporaryDirectory _documents;
    NetworkSystem* _network = nullptr;
    LocalSv* _sv = nullptr;
};

TEST_F(LocalServer, TableLookupsAndACheckedRowIndex) {
    PlayerItemTbl table;
    // No row gives -1, so the highest number plus one makes the first copy 0.
    EXPECT_EQ(table.GetMaxMultiId(Sword), -1);
    PlayerItemRecord first;
    first.ItemId = Sword;
    first.MultiId = 4;
    first.Level = 1;
    PlayerItemRecord twin = first;
    twin.Level = 2;
    table.Add(first);
    table.Add(twin);
    EXPECT_EQ(table.GetMaxMultiId(Sword), 4);
    ASSERT_NE(table.FindItemRecord(Sword, 4), nullptr);
    EXPECT_EQ(table.FindItemRecord(Sword, 4)->Level, 1) << "the earlier of two rows";
    EXPECT_EQ(table.FindItemRecord(Sword, 5), nullptr);
    for (int index : {-1, 2}) EXPECT_THROW(table.Get(index), std::out_of_range) << index;
    EXPECT_THROW(table.Remove(2), std::out_of_range);
    // Later rows move up: the twin from row 1 is now row 0.
    table.Remove(0);
    EXPECT_EQ(table.Get(0).Level, 2);
}

TEST_F(LocalServer, CopiesNumberAboveTheHighestHeld) {
    Grant({Item(Sword), Item(Sword), Item(Mail)});
    EXPECT_EQ(MultiIds(Sword), (std::vector<int>{0, 1}));
    EXPECT_EQ(MultiIds(Mail), (std::vector<int>{0}));

    // Copy 0 remains, so the highest number is 0 and the next copy gets 1 again.
    ASSERT_TRUE(_sv->UseItem(Named<RequestUseItem>({{Sword, 1}})));
    Grant({Item(Sword)});
    EXPECT_EQ(MultiIds(Sword), (std::vector<int>{0, 1})) << "the highest number freed comes back";

    // Copy 9 is not held and is passed over without failing the request. Copy 1 remains, so the
    // next one gets 2 and the free 0 is not filled.
    ASSERT_TRUE(_sv->UseItem(Named<RequestUseItem>({{Sword, 0}, {Sword, 9}})));
    Grant({Item(Sword)});
    EXPECT_EQ(MultiIds(Sword), (std::vector<int>{1, 2})) << "a lower number freed does not";
}

TEST_F(LocalServer, BalancesNeverGoBelowZero) {
    ASSERT_TRUE(_sv->GetStone(5, 5, 5, 5));
    // Each balance is clamped on its own: 5 - 9 gives 0, 5 - 2 gives 3, 5 - 5 gives 0, and the
    // free stones stay at 5.
    ASSERT_TRUE(_sv->UseStone(9, 2, 5, 0));
    EXPECT_EQ(Player().StoneR, 0);
    EXPECT_EQ(Player().StoneG, 3);
    EXPECT_EQ(Player().StoneB, 0);
    EXPECT_EQ(Player().StoneVezudovFree, 5);

    struct Case {
        int total, inc, terevan, totalAfter;
    };
    // A total that would fall below zero stops there, as 3 - 5 gives 0, while the Terevan rank is
    // replaced by the value sent and may go down, as from 2 to 0.
    const Case ranks[] = {{3, -5, 1, 0}, {0, 4, 2, 4}, {4, -1, 0, 3}};
    for (const Case& c : ranks) {
        RequestUpdateRank set;
        // This first request only brings the total to the case's start: before the third case it
        // is already 4, so the step is 0.
        set.IncTotalRank = c.total - Player().TotalRank;
        ASSERT_TRUE(_sv->UpdateRank(set));
        RequestUpdateRank request;
        request.IncTotalRank = c.inc;
        request.TerevanRank = c.terevan;
        ASSERT_TRUE(_sv->UpdateRank(request));
        EXPECT_EQ(Player().TotalRank, c.totalAfter) << c.total << " + " << c.inc;
        EXPECT_EQ(Player().TerevanRank, c.terevan) << "up or down";
    }
    auto data = _sv->GetPlayerData();
    EXPECT_EQ(data->StoneG, 3);
    EXPECT_EQ(data->TotalRank, 3);
    EXPECT_EQ(data->StoneVezudov, 0);
}

TEST_F(LocalServer, ASaleCreditsTheRemovedRowOnly) {
    // Two rows under the same ids, as an old save may hold.
    Grant({Item(Sword, 1, 100, 50, 50), Item(Herb)});
    // Added to the save data directly, because GetItem would give a second sword the number 1;
    // Load then builds the tables from it.
    LocalSaveSystem::Instance()->Data().ItemDatabase.ItemDatas.push_back({0, Sword, 0, 0, 1, 0, 0, 0, 90});
    _sv->Load();
    ASSERT_EQ(Items().Count(), 3);

    // Both sword rows match {Sword, 0}; the sale takes the later one, whereas FindItemRecord
    // returns the earlier. The mail is not held and is passed over, so the request still succeeds.
    ASSERT_TRUE(_sv->SaleItem(Named<RequestSaleItem>({{Sword, 0}, {Herb, 0}, {Mail, 0}})));
    // The last Sword row (0, 0, 90) at level 1 pays 2 x 3 in blue; the herb one rainbow stone.
    EXPECT_EQ(Player().StoneR, 0);
    EXPECT_EQ(Player().StoneG, 0);
    EXPECT_EQ(Player().StoneB, 6);
    EXPECT_EQ(Player().StoneVezudovFree, 1);
    ASSERT_EQ(Items().Count(), 1);
    EXPECT_EQ(Items().Get(0).R, 100) << "the earlier row stays";
}

TEST_F(LocalServer, EnhancementOfAHeldItemAndOfAMissingOne) {
    Grant({Item(Sword, 0, 10, 10, 10), Item(Mail)});
    ASSERT_TRUE(_sv->GetStone(3, 3, 3, 3));

    RequestStrongItem missing;
    missing.ItemId = Sword;
    missing.MultiId = 7;
    missing.UseStoneR = 1;
    missing.MaterialItemId = Mail;
    missing.MaterialMultiId = 0;
    // The material is held and the stones would suffice; the missing target alone refuses the
    // request, before anything is taken.
    EXPECT_FALSE(_sv->StrongItem(missing));
    EXPECT_EQ(Player().StoneR, 3) << "nothing charged";
    EXPECT_EQ(Items().Count(), 2) << "no material consumed";

    RequestStrongItem request = missing;
    request.MultiId = 0;
    request.Strong = 2;
    request.R = 10;
    request.G = 10;
    request.B = 40;
    request.UseStoneR = 1;
    request.UseStoneB = 5;
    request.UseStoneVezudovFree = 1;
    request.UseStoneVezudov = 9;
    ASSERT_TRUE(_sv->StrongItem(request));
    ASSERT_EQ(Items().Count(), 1);
    EXPECT_EQ(Items().Get(0).Level, 2);
    EXPECT_EQ(Items().Get(0).B, 40);
    EXPECT_EQ(Player().StoneR, 2);
    // Of 3 blue stones 5 are asked: the call succeeds and the balance stops at 0 instead of the
    // request being refused.
    EXPECT_EQ(Player().StoneB, 0);
    EXPECT_EQ(Player().StoneVezudovFree, 2) << "only the free stones are local";
}

// A locked item is neither sold (the whole sale is refused) nor used up as
// material, as the web service answers.
TEST_F(LocalServer, LockedItemsAreNeitherSoldNorUsedAsMaterial) {
    Grant({Item(Sword, 0, 10, 10, 10), Item(Sword, 0, 10, 10, 10), Item(Herb)});
    ASSERT_TRUE(_sv->GetStone(3, 3, 3, 0));
    RequestUpdateItemLock lock;
    lock.ItemId = Sword;
    lock.MultiId = 1;
    lock.LockFlg = true;
    ASSERT_TRUE(_sv->UpdateItemLock(lock));

    // The herb comes first and could be sold by itself, so locks must be checked for the whole
    // list before any row is removed or credited.
    EXPECT_FALSE(_sv->SaleItem(Named<RequestSaleItem>({{Herb, 0}, {Sword, 1}})));
    EXPECT_EQ(Items().Count(), 3) << "nothing sold";
    EXPECT_EQ(Player().StoneVezudovFree, 0) << "nothing credited";

    RequestStrongItem request;
    request.ItemId = Sword;
    request.MultiId = 0;
    request.Strong = 1;
    request.UseStoneR = 1;
    request.MaterialItemId = Sword;
    request.MaterialMultiId = 1;
    EXPECT_FALSE(_sv->StrongItem(request));
    EXPECT_EQ(Items().Count(), 3);
    EXPECT_EQ(Items().Get(0).Level, 0);
    EXPECT_EQ(Player().StoneR, 3);

    lock.LockFlg = false;
    ASSERT_TRUE(_sv->UpdateItemLock(lock));
    // The same request now passes, which shows that the lock alone stopped it; the material row is
    // gone, 3 - 1 = 2.
    EXPECT_TRUE(_sv->StrongItem(request));
    EXPECT_EQ(Items().Count(), 2);
}

TEST_F(LocalServer, RunsCompareWithTheBestClearOfTheSameDungeon) {
    struct Case {
        int dungeon, isClear, turns;
        bool newRecord;
        int recordNo, preRecordNo;
    };
    // The cases build on each other and must stay in order. After the first clear, a new record
    // needs a clear in fewer turns than the best so far: dungeon 1 goes from 30 to 25, and the
    // uncleared run of 5 turns leaves 25 standing.
    const Case runs[] = {
        {1, 0, 10, false, -1, -1},  // not cleared: no record, no clear row
        {1, 1, 30, true, 30, -1},   // the first clear
        {2, 1, 50, true, 50, -1},   // another dungeon has its own best
        {1, 1, 30, false, 30, 30},  // as many turns is no new record
        {1, 2, 25, true, 25, 30},
        {1, 0, 5, false, -1, 25},
        {2, 1, 40, true, 40, 50},
    };
    for (const Case& run : runs) {
        RequestUploadDungeonScore request;
        request.DungeonId = run.dungeon;
        request.IsClear = run.isClear;
        request.UseTurn = run.turns;
        request.WeaponId = Sword;
        auto reply = _sv->UploadDungeonScore(request);
        ASSERT_NE(reply, nullptr);
        EXPECT_EQ(reply->NewRecord, run.newRecord) << run.dungeon << "/" << run.turns;
        EXPECT_EQ(reply->RecordNo, run.recordNo) << run.dungeon << "/" << run.turns;
        EXPECT_EQ(reply->PreRecordNo, run.preRecordNo) << run.dungeon << "/" << run.turns;
        EXPECT_EQ(reply->DungeonId, run.dungeon);
        EXPECT_TRUE(reply->Rankings.empty());
    }
    // Five clears leave one row for each of the two dungeons, while each of the seven runs adds a
    // score row.
    ASSERT_EQ(Player().ClearRecords.size(), 2u);
    EXPECT_EQ(Player().ClearRecords[0].DungeonId, 1);
    EXPECT_TRUE(Player().ClearRecords[0].OpenFlg);
    EXPECT_FALSE(Player().ClearRecords[0].FirstClear);
    ASSERT_EQ(Player().ScoreRecords.size(), 7u);
    EXPECT_FALSE(Player().ScoreRecords[0].IsClear);
    EXPECT_TRUE(Player().ScoreRecords[4].IsClear);
    // Returns the best clear, 25 turns, not the earliest row: the clear in 30 turns and the failed
    // run in 5 are passed over.
    EXPECT_EQ(Player().FirstRecord(1)->UseTurn, 25);
    EXPECT_EQ(Player().FirstRecord(3), nullptr);
}

TEST_F(LocalServer, EverythingSurvivesARestart) {
    Grant({Item(Sword, 2, 10, 20, 30), Item(Herb)});
    ASSERT_TRUE(_sv->GetStone(1, 2, 3, 4));
    RequestUpdateRank rank;
    rank.IncTotalRank = 6;
    rank.TerevanRank = 2;
    ASSERT_TRUE(_sv->UpdateRank(rank));
    RequestUploadDungeonScore score;
    score.DungeonId = 3;
    score.FloorNo = 9;
    score.IsClear = 1;
    score.UseTurn = 77;
    score.WB = 5;
    score.AR = 6;
    score.ArmorId = Mail;
    ASSERT_NE(_sv->UploadDungeonScore(score), nullptr);

    Launch();
    EXPECT_EQ(Player().StoneR, 1);
    EXPECT_EQ(Player().StoneVezudovFree, 4);
    EXPECT_EQ(Player().TotalRank, 6);
    EXPECT_EQ(Player().TerevanRank, 2);
    ASSERT_EQ(Player().ClearRecords.size(), 1u);
    EXPECT_EQ(Player().ClearRecords[0].DungeonId, 3);
    ASSERT_EQ(Player().ScoreRecords.size(), 1u);
    const PlayerScoreRecord& row = Player().ScoreRecords[0];
    EXPECT_EQ(row.FloorNo, 9);
    EXPECT_TRUE(row.IsClear);
    EXPECT_EQ(row.UseTurn, 77);
    EXPECT_EQ(row.WB, 5);
    EXPECT_EQ(row.AR, 6);
    // The request never set a weapon, and an unset one is kept as -1.
    EXPECT_EQ(row.WeaponId, -1);
    EXPECT_EQ(row.ArmorId, Mail);
    ASSERT_EQ(Items().Count(), 2);
    EXPECT_EQ(Items().Get(0).Level, 2);
    EXPECT_EQ(Items().Get(0).B, 30);
    // The save keeps no sub-category: it comes back from the master data.
    EXPECT_EQ(Items().Get(0).SubCategoryId, 1);
    EXPECT_EQ(Items().Get(1).SubCategoryId, 3);
}

TEST_F(LocalServer, AnOldSaveWithoutTheTerevanRankStillLoads) {
    const std::string path = SaveFile();
    auto document = Norvik::JsonSerializer::DeserializeDec<LocalSaveJsonData>(path);
    ASSERT_TRUE(document);
    // Goes through plain JSON because the struct always has the field; only there can the key be
    // removed.
    nlohmann::ordered_json json = *document;
    json["PlayerData"].erase("TerevanRank");
    json["PlayerData"]["TotalRank"] = 4;
    // The conversion must accept the absent key and leave the rank at 0, while the total of 4
    // comes through.
    LocalSaveJsonData old = json.get<LocalSaveJsonData>();
    platform::Bytes bytes;
    ASSERT_TRUE(Norvik::JsonSerializer::SaveToJson(path, old, bytes));
    Launch();
    EXPECT_EQ(Player().TotalRank, 4);
    EXPECT_EQ(Player().TerevanRank, 0);
}

TEST_F(LocalServer, AFailedWriteKeepsTheTablesOfTheLastSave) {
    Grant({Item(Sword)});
    ASSERT_TRUE(_sv->GetStone(2, 0, 0, 0));
    // The temporary file of the next write cannot be made, as if the game
    // died before the new file was complete.
    std::filesystem::create_directory(SaveFile() + ".tmp");
    RequestGetItem more;
    more.Items = {Item(Mail), Item(Mail)};
    // Had these two calls reached the file, it would hold three items and no red stones. Launch
    // discards whatever they left in memory, so the checks judge the file alone.
    EXPECT_FALSE(_sv->GetItem(more));
    EXPECT_FALSE(_sv->UseStone(2, 0, 0, 0));
    std::filesystem::remove(SaveFile() + ".tmp");

    Launch();
    EXPECT_EQ(Player().StoneR, 2);
    ASSERT_EQ(Items().Count(), 1);
    EXPECT_EQ(Items().Get(0).ItemId, Sword);
}

}  // namespace
