/*
 * Checks how the addresses of the web operations are put together and how their bases are read
 * from a settings file. An address is a static base string followed by the operation's path, and
 * the static Develop switch chooses between two bases. The first test walks its own table beside
 * the one in ServerAddress and tries both positions of the switch. The second loads a written
 * settings file and then a missing one, looking at what is left in the bases. Since the bases and
 * the switch are shared by the whole program, the fixture sets the bases before a test and resets
 * everything afterwards.
 */
#include "game/online/wire/ServerAddress.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "support/TemporaryDirectory.h"

namespace {

class ServerAddressTest : public testing::Test {
protected:
    // The two bases differ in scheme and host, so an address built from the wrong one can't match
    // by accident. Both end in a slash, because the join adds none.
    void SetUp() override {
        ServerAddress::svAddr = "https://service.example/QuillmereApiServer/";
        ServerAddress::testSvAddr = "http://127.0.0.1:8765/QuillmereApiServer/";
    }
    void TearDown() override {
        // Runs even when an ASSERT leaves a test early, so a switch left on can't reach the next
        // test.
        ServerAddress::Develop = false;
        ServerAddress::svAddr.clear();
        ServerAddress::testSvAddr.clear();
    }
};

TEST_F(ServerAddressTest, EveryOperationJoinsItsPathToTheBaseInClassOrder) {
    using Fn = std::string (*)();
    // Rows are compared by position, so a new operation has to be entered here at the same place
    // as in ServerAddress. BuyStone is the only Post. Six paths begin with a slash of their own,
    // and that slash is part of what is expected.
    const struct {
        Fn address;
        const char* name;
        const char* path;
        ServerAddress::Method method;
    } cases[] = {
        {ServerAddress::AppInit, "AppInit", "AppInit", ServerAddress::Method::Get},
        {ServerAddress::IsAvailableLoginId, "IsAvailableLoginId", "Login/IsAvailableLoginId", ServerAddress::Method::Get},
        {ServerAddress::Login, "Login", "Login/Login", ServerAddress::Method::Get},
        {ServerAddress::TestService, "TestService", "Login/Service/TestService", ServerAddress::Method::Get},
        {ServerAddress::GetStone, "GetStone", "Login/Service/GetStone", ServerAddress::Method::Get},
        {ServerAddress::UseStone, "UseStone", "Login/Service/UseStone", ServerAddress::Method::Get},
        {ServerAddress::ExchangeStone, "ExchangeStone", "Login/Service/ExchangeStone", ServerAddress::Method::Get},
        {ServerAddress::GetPlayerData, "GetPlayerData", "Login/Service/GetPlayerData", ServerAddress::Method::Get},
        {ServerAddress::GetItem, "GetItem", "Login/Service/GetItem", ServerAddress::Method::Get},
        {ServerAddress::GetItemList, "GetItemList", "Login/Service/GetItemList", ServerAddress::Method::Get},
        {ServerAddress::UseItem, "UseItem", "Login/Service/UseItem", ServerAddress::Method::Get},
        {ServerAddress::CreateTransferId, "CreateTransferId", "Login/Service/CreateTransferId", ServerAddress::Method::Get},
        {ServerAddress::TransferAccount, "TransferAccount", "Login/Service/TransferAccount", ServerAddress::Method::Get},
        {ServerAddress::GetPresentBoxList, "GetPresentBoxList", "Login/Service/GetPresentBoxList", ServerAddress::Method::Get},
        {ServerAddress::GetPresentBox, "GetPresentBox", "Login/Service/GetPresentBox", ServerAddress::Method::Get},
        {ServerAddress::IsAvailablePresentBox, "IsAvailablePresentBox", "Login/Service/IsAvailablePresentBox", ServerAddress::Method::Get},
        {ServerAddress::UploadPlayResult, "UploadPlayResult", "Login/UploadPlayResult", ServerAddress::Method::Get},
        {ServerAddress::UploadDatabase, "UploadDatabase", "Login/Service/UploadDatabase", ServerAddress::Method::Get},
        {ServerAddress::UpdateRank, "UpdateRank", "Login/Service/UpdateRank", ServerAddress::Method::Get},
        {ServerAddress::UploadDungeonScore, "UploadDungeonScore", "Login/Service/UploadDungeonScore", ServerAddress::Method::Get},
        {ServerAddress::StrongItem, "StrongItem", "Login/Service/StrongItem", ServerAddress::Method::Get},
        {ServerAddress::BuyStone, "BuyStone", "Login/Service/BuyStone", ServerAddress::Method::Post},
        {ServerAddress::GetRankingData, "GetRankingData", "/Login/Service/GetRankingData", ServerAddress::Method::Get},
        {ServerAddress::GetDungeonClear, "GetDungeonClear", "/Login/Service/GetDungeonClear", ServerAddress::Method::Get},
        {ServerAddress::SaleItem, "SaleItem", "/Login/Service/SaleItem", ServerAddress::Method::Get},
        {ServerAddress::GetExchangeItemList, "GetExchangeItemList", "/Login/Service/GetExchangeItemList", ServerAddress::Method::Get},
        {ServerAddress::SetPlayerName, "SetPlayerName", "/Login/Service/SetPlayerName", ServerAddress::Method::Get},
        {ServerAddress::UpdateItemLock, "UpdateItemLock", "/Login/Service/UpdateItemLock", ServerAddress::Method::Get},
        {ServerAddress::CheckVersion, "CheckVersion", "Login/Service/CheckVersion", ServerAddress::Method::Get},
    };
    // Must stop the test on a mismatch, since the loop indexes both tables with one counter and
    // would run past the shorter one.
    ASSERT_EQ(std::size(cases), ServerAddress::Operations().size());
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const auto& c = cases[i];
        SCOPED_TRACE(c.name);
        const ServerAddress::Operation& entry = ServerAddress::Operations()[i];
        EXPECT_STREQ(entry.Name, c.name);
        EXPECT_STREQ(entry.Path, c.path);
        EXPECT_EQ(entry.Method, c.method);
        // Compares pointers: Find has to return the table's own entry, not an equal copy.
        EXPECT_EQ(ServerAddress::Find(c.name), &entry);
        EXPECT_EQ(c.address(), ServerAddress::svAddr + c.path);
        ServerAddress::Develop = true;
        EXPECT_EQ(c.address(), ServerAddress::testSvAddr + c.path) << "the switch moves every address";
        // Switched back before the next row, whose first address is expected on the normal base.
        ServerAddress::Develop = false;
    }
    // Base and path each bring a slash and both stay; the join doesn't tidy them into one.
    EXPECT_EQ(ServerAddress::SaleItem(), "https://service.example/QuillmereApiServer//Login/Service/SaleItem");
    // A lookup needs the whole name; the beginning of "SaleItem" finds nothing.
    EXPECT_EQ(ServerAddress::Find("Sale"), nullptr);
}

TEST_F(ServerAddressTest, BasesComeFromTheDeploymentSettings) {
    TemporaryDirectory folder;
    const std::string path = folder.File("deploy.json");
    // Has no key for the test base, and carries one key that isn't an address at all.
    std::ofstream(path) << R"({"CipherPassPhrase":"x","ServiceAddress":"https://a.example/QuillmereApiServer/"})";
    ASSERT_TRUE(ServerAddress::LoadAddresses(path));
    EXPECT_EQ(ServerAddress::svAddr, "https://a.example/QuillmereApiServer/");
    // SetUp had filled this base, so finding it empty shows that loading overwrites it instead of
    // skipping the missing key.
    EXPECT_EQ(ServerAddress::testSvAddr, "") << "a missing key leaves its base empty";
    EXPECT_TRUE(ServerAddress::HasService());
    ServerAddress::Develop = true;
    // The answer follows the base that Develop selects. The normal base is filled at this point,
    // but the selected test base is empty.
    EXPECT_FALSE(ServerAddress::HasService());

    EXPECT_FALSE(ServerAddress::LoadAddresses(folder.File("none.json")));
    // The earlier load left an address here, so the failed one must have cleared it.
    EXPECT_EQ(ServerAddress::svAddr, "") << "a failed load keeps no stale base";
}

}  // namespace
