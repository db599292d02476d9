/*
 * Follows the carried items between the owned list, the local save and the stock. Loading asks the
 * local server for the owned items and matches them with the id pairs in the saved BringList;
 * later edits go to the stock and, for some calls, to the save as well. Pairs and LocalPairs read
 * the two sides as (ItemId, MultiId), so a test can see whether they agree. RemoteStock covers a
 * list request that fails, and the last test covers BringItemList, which shares its item objects
 * with the reply.
 */
#include "game/items/model/ItemStock.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ItemTestWorld.h"
#include "game/items/model/BringItemList.h"

namespace {

class Stock : public itemtest::ItemWorld {
protected:
    void SetUp() override {
        // The base set-up has to run first: Own needs the save and the network system created
        // there.
        itemtest::ItemWorld::SetUp();
        // Owned, in server order: Sword#0, Mail#0, Sword#1, Bomb#0.
        Own(1, 0, 2, 10, 0, 0);
        Own(11, 0, 0, 0, 10, 0);
        Own(1, 1, 4, 0, 0, 10);
        Own(71, 0, 0, 0, 0, 0);
    }
    std::vector<std::pair<int, int>> Pairs() const {
        std::vector<std::pair<int, int>> pairs;
        for (const auto& e : _network->ItemStock().Stock()) pairs.emplace_back(e->ItemId, e->MultiId);
        return pairs;
    }
    std::vector<std::pair<int, int>> LocalPairs() const {
        std::vector<std::pair<int, int>> pairs;
        for (const auto& p : Save().BringDatabase.BringList) pairs.emplace_back(p.ItemId, p.MultiId);
        return pairs;
    }
};

TEST_F(Stock, LoadKeepsTheLocalOrderAndSkipsPairsNoLongerOwned) {
    Save().BringDatabase.BringList = {{71, 0}, {1, 1}, {5, 5}, {1, 0}};
    itemtest::RunToEnd(_network->ItemStock().LoadBringDatabase());
    // Mail is owned but not on the saved list, so it is not loaded; {5, 5} is on the list but not
    // owned, so the other three close up.
    EXPECT_EQ(Pairs(), (std::vector<std::pair<int, int>>{{71, 0}, {1, 1}, {1, 0}}));
    EXPECT_EQ(LocalPairs().size(), 4u) << "unmatched pair stays";
    // Get takes a position, not an item id. Position 1 is Sword#1, owned with level 4 and B 10.
    const auto sword = _network->ItemStock().Get(1);
    EXPECT_TRUE(sword->Bring);
    EXPECT_FALSE(sword->Delete);
    EXPECT_EQ(sword->Strong, 4);
    EXPECT_EQ(sword->B, 10);
    EXPECT_EQ(sword->CategoryId, ServerDefine::ItemCategoryId::Item);
    ASSERT_NE(sword->ItemData, nullptr);
    EXPECT_EQ(sword->ItemData->MultiId, 1);
}

TEST_F(Stock, ASecondLoginDoesNotDoubleTheCarriedItems) {
    Save().BringDatabase.BringList = {{1, 0}, {11, 0}};
    itemtest::RunToEnd(_network->ItemStock().LoadBringDatabase());
    // Appending on the second load would give four entries instead of two.
    itemtest::RunToEnd(_network->ItemStock().LoadBringDatabase());
    EXPECT_EQ(Pairs(), (std::vector<std::pair<int, int>>{{1, 0}, {11, 0}}));
}

// Derives from the plain world, since ItemWorld switches local-server mode on in its set-up.
class RemoteStock : public testsupport::WorldTest {};

TEST_F(RemoteStock, AFailedListLeavesTheStockAsItWas) {
    // Without local-server mode and without a web back end the list request
    // cannot be sent: a transport failure, so no callback and no change.
    TemporaryDirectory documents;
    Norvik::FileUtil::SetUserDocumentsPath(documents.Path());
    auto* object = platform::GameObject::Create("Network");
    object->AddComponent<LocalSaveSystem>()->Data().BringDatabase.BringList = {{1, 0}};
    auto* network = object->AddComponent<NetworkSystem>();
    // One entry is there beforehand, so the final count tells the outcomes apart: 0 would mean a
    // cleared stock, 2 an added entry.
    network->ItemStock().AddBring(std::make_shared<ItemDataResponse>());
    bool called = false;
    itemtest::RunToEnd(network->GetItemList([&](bool, std::shared_ptr<ResponseItemData>) { called = true; }));
    itemtest::RunToEnd(network->ItemStock().LoadBringDatabase());
    Norvik::FileUtil::SetUserDocumentsPath("");
    EXPECT_FALSE(called);
    EXPECT_EQ(network->ItemStock().GetCount(), 1);
}

TEST_F(Stock, CarryInListStaysInStep) {
    ItemStock& stock = _network->ItemStock();
    auto item = std::make_shared<ItemDataResponse>();
    item->ItemId = 1;
    item->MultiId = 0;
    stock.AddBringWithLocalSave(item);
    // The same pair may be carried twice; neither the stock nor the save drops duplicates.
    stock.AddBringWithLocalSave(item);
    EXPECT_EQ(stock.GetCount(), 2);
    EXPECT_EQ(LocalPairs(), (std::vector<std::pair<int, int>>{{1, 0}, {1, 0}}));

    // Removing with deleteBring drops only the first matching pair.
    stock.Remove(stock.Get(0), true);
    EXPECT_EQ(stock.GetCount(), 1);
    EXPECT_EQ(LocalPairs(), (std::vector<std::pair<int, int>>{{1, 0}}));
    // With false the saved pair stays, so the save now holds one entry more than the stock.
    stock.Remove(stock.Get(0), false);
    EXPECT_EQ(stock.GetCount(), 0);
    EXPECT_EQ(LocalPairs().size(), 1u);

    stock.SetWeaponEquip(1, 0);
    stock.SetArmorEquip(-1, -1);
    EXPECT_EQ(Save().BringDatabase.WeaponItemId, 1);
    EXPECT_EQ(Save().BringDatabase.WeaponMultiId, 0);
    EXPECT_EQ(Save().BringDatabase.ArmorItemId, -1);
    EXPECT_EQ(Save().BringDatabase.ArmorMultiId, -1);
}

TEST_F(Stock, DeleteRequestMarksEveryEntryOfThePair) {
    ItemStock& stock = _network->ItemStock();
    // Two entries share the pair (71, 0); the third differs in MultiId alone.
    for (int multiId : {0, 0, 1}) {
        auto found = std::make_shared<ItemStock::Item>();
        found->ItemId = 71;
        found->MultiId = multiId;
        stock.Add(found);
    }
    // Marks entries without removing them: three Bombs are still listed below. The pair (99, 0)
    // matches nothing and changes nothing.
    stock.DeleteRequest(71, 0);
    stock.DeleteRequest(99, 0);
    EXPECT_TRUE(stock.Get(0)->Delete);
    EXPECT_TRUE(stock.Get(1)->Delete);
    EXPECT_FALSE(stock.Get(2)->Delete);
    EXPECT_EQ(stock.Get(3), nullptr);
    EXPECT_EQ(stock.Get(-1), nullptr);

    auto unknown = std::make_shared<ItemStock::Item>();
    unknown->ItemId = 999;
    // Id 999 has no record and so no name: the stock holds four entries but lists three names.
    stock.Add(unknown);
    EXPECT_EQ(stock.GetViewList(), (std::vector<std::string>{"Bomb", "Bomb", "Bomb"}));
    stock.Clear();
    EXPECT_EQ(stock.GetCount(), 0);
}

TEST_F(Stock, BringItemList) {
    std::shared_ptr<ResponseItemData> reply = _network->LocalSv().GetItemList();
    ASSERT_EQ(reply->Items.size(), 4u);
    BringItemList source;
    source.Initialize(reply);
    BringItemList without;
    // Copies the list without the Mail. The later entries move up but stay the same objects, as
    // the pointer comparisons show.
    without.Initialize(source, reply->Items[1]);
    EXPECT_EQ(without.GetCount(), 3);
    EXPECT_EQ(without.GetItem(0), reply->Items[0]);
    EXPECT_EQ(without.GetItem(1), reply->Items[2]);
    EXPECT_EQ(source.GetCount(), 4) << "source unchanged";
    EXPECT_EQ(without.GetViewList(), (std::vector<std::string>{"Sword", "Sword", "Bomb"}));

    // Takes ItemId and MultiId, not a position: Sword#1 goes and Sword#0 stays.
    without.RemoveItem(1, 1);
    EXPECT_EQ(without.GetViewList(), (std::vector<std::string>{"Sword", "Bomb"}));
    without.RemoveItem(reply->Items[0]);
    // Removing an item that has already left the list does nothing.
    without.RemoveItem(reply->Items[0]);
    auto stray = std::make_shared<ItemDataResponse>();
    stray->ItemId = 999;
    without.AddItem(stray);
    EXPECT_EQ(without.GetViewList(), (std::vector<std::string>{"Bomb"}));
    EXPECT_EQ(without.GetItem(1), stray);
    EXPECT_EQ(without.GetItem(2), nullptr);
}

}  // namespace
