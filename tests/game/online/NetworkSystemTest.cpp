/*
 * Checks that a network system switched to local-server mode answers an item request from the
 * local save, and which values a local login gives an account. The fixture points the user
 * documents path at a temporary folder for each test. Data flows from rows put into the save,
 * through the tables loaded on the first step, to the reply handed to the callback.
 */
#include "game/online/NetworkSystem.h"

#include <gtest/gtest.h>

#include "game/data/FileUtil.h"
#include "game/data/LocalSaveSystem.h"
#include "platform/backend/headless/Headless.h"
#include "platform/object/GameObject.h"
#include "support/KernelTest.h"
#include "support/TemporaryDirectory.h"

namespace {

class LocalItemList : public testsupport::WorldTest {
protected:
    void SetUp() override {
        testsupport::WorldTest::SetUp();
        Norvik::FileUtil::SetUserDocumentsPath(_documents.Path());
    }
    void TearDown() override {
        testsupport::WorldTest::TearDown();
        Norvik::FileUtil::SetUserDocumentsPath("");
    }
    TemporaryDirectory _documents;
};

TEST_F(LocalItemList, ComesFromTheLocalTablesAtOnce) {
    auto* object = platform::GameObject::Create("System");
    // By the checks below, a row holds the item id second, then multi id, category, level,
    // progress and the three colours, so the first row is item 1, copy 0, level 2, progress 9,
    // colours 10, 20, 30.
    object->AddComponent<LocalSaveSystem>()->Data().ItemDatabase.ItemDatas = {{7, 1, 0, 0, 2, 9, 10, 20, 30},
                                                                              {7, 1, 1, 4, 0, 0, 0, 0, 0}};
    auto* network = object->AddComponent<NetworkSystem>();
    network->SetLocalServer();
    platform::Headless::Step();  // Start loads the local tables

    bool success = false;
    std::shared_ptr<ResponseItemData> reply;
    platform::Routine routine = network->GetItemList([&](bool ok, std::shared_ptr<ResponseItemData> r) {
        success = ok;
        reply = std::move(r);
    });
    // MoveNext returning false means the routine has finished, so the callback has already filled
    // success and reply.
    EXPECT_FALSE(routine.MoveNext()) << "ends in its first step";
    EXPECT_TRUE(success);
    ASSERT_NE(reply, nullptr);
    ASSERT_EQ(reply->Items.size(), 2u);
    const ItemDataResponse& first = *reply->Items[0];
    EXPECT_EQ(first.ItemId, 1);
    EXPECT_EQ(first.MultiId, 0);
    EXPECT_EQ(first.Level, 2);
    EXPECT_EQ(first.Progress, 9);
    EXPECT_EQ(first.R, 10);
    EXPECT_EQ(first.B, 30);
    EXPECT_EQ(first.SubCategoryId, 0) << "the save keeps no sub-category";
    EXPECT_FALSE(first.LockFlg);
    EXPECT_EQ(reply->Items[1]->CategoryId, 4);
    EXPECT_EQ(reply->Items[1]->MultiId, 1);
}

TEST_F(LocalItemList, LocalLoginSetsTheLocalSaleFactors) {
    AccountData account;
    account.SetLocalLoginData();
    EXPECT_EQ(account.OpenId, "LocalServer");
    EXPECT_EQ(account.SaleColorFactor, 3);
    EXPECT_EQ(account.SaleNonColorFactor, 1);
    EXPECT_EQ(account.MaxItem, 500);
    EXPECT_EQ(account.ContinueStone, 0);
}

}  // namespace
