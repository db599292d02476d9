#pragma once
// A network system logged in nowhere yet, against the loopback web service on
// a free port: one account (login id 1, unique id 1001, next code 50) and
// the items' test master data. Dialogs the operations open are recorded by
// title and closed at once.
#include <gtest/gtest.h>

#include <memory>
#include <nlohmann/json.hpp>
#include <random>
#include <string>
#include <vector>

#include "game/core/Define.h"
#include "game/data/FileUtil.h"
#include "game/data/LocalSaveSystem.h"
#include "game/data/MasterData.h"
#include "game/online/NetworkSystem.h"
#include "game/online/wire/ServerAddress.h"
#include "platform/object/GameObject.h"
#include "support/TemporaryDirectory.h"
#include "support/WebApiDriver.h"
#include "game/items/model/ItemTestWorld.h"
#include "tools/webservice/LoopbackService.h"

namespace onlinetest {

constexpr const char* Password = "abc-def-ghi-jkl";

class WebNetwork : public testsupport::WebApiFixture {
protected:
    void SetUp() override {
        testsupport::WebApiFixture::SetUp();
        Norvik::FileUtil::SetUserDocumentsPath(_documents.Path());
        ASSERT_TRUE(service.Start());
        ServerAddress::svAddr = service.BaseAddress();
        service.Edit([](loopback::ServiceState& state) {
            std::mt19937 random(7);
            loopback::Account account;
            account.LoginId = 1;
            account.SetPassword(Password, random);
            account.UniqueId = 1001;
            account.OpenId = "P-1001";
            account.Name = "Vuze";
            account.NextCode = 50;
            state.Accounts.push_back(account);
            state.BundleVer = 1;  // the version of the test master data
            state.UpdateVer = Define::AppVer;
            state.NextLoginId = 2;
        });
        auto* object = platform::GameObject::Create("System");
        MasterJsonDataExport document;
        MasterDocument().get_to(document);
        ASSERT_TRUE(object->AddComponent<MasterData>()->parse(document));
        save = object->AddComponent<LocalSaveSystem>();
        network = object->AddComponent<NetworkSystem>();
        platform::Headless::Step();  // Start: a service address is set, so web mode
        ASSERT_FALSE(network->IsLocalServer());
        NetworkSystem::OpenOk = [this](std::string title, std::string, NetworkSystem::OnClick onClick) {
            return Dialog(std::move(title), std::move(onClick));
        };
    }
    // The master data the network system starts with; three dungeons 5, 7, 9.
    static nlohmann::json MasterDocument() {
        nlohmann::json document = nlohmann::json::parse(itemtest::kMasterDocument);
        document["Dungeons"] = nlohmann::json::array({{{"Id", 5}, {"SystemName", "Forest"}, {"TerevanRank", 1}},
                                                      {{"Id", 7}, {"SystemName", "Cave"}, {"TerevanRank", 2}},
                                                      {{"Id", 9}, {"SystemName", "Tower"}, {"TerevanRank", 3}}});
        return document;
    }

    void TearDown() override {
        NetworkSystem::OpenOk = nullptr;
        service.Stop();
        ServerAddress::svAddr.clear();
        Norvik::FileUtil::SetUserDocumentsPath("");
        testsupport::WebApiFixture::TearDown();
    }

    // A dialog the player closes at once.
    platform::Routine Dialog(std::string title, NetworkSystem::OnClick onClick) {
        dialogs.push_back(std::move(title));
        co_yield nullptr;
        if (onClick) onClick();
    }

    void SaveAccount(int loginId, const std::string& password) {
        save->LoginId = loginId;
        save->LoginPassword = password;
    }

    NetworkSystem::LoginState LoginOnce() {
        int calls = 0;
        NetworkSystem::LoginState state = NetworkSystem::LoginState::FailResource;
        platform::Routine routine = network->Login([&](NetworkSystem::LoginState s) {
            state = s;
            ++calls;
        });
        EXPECT_TRUE(Drive(std::move(routine)));
        EXPECT_EQ(calls, 1);
        EXPECT_FALSE(network->IsBusy());
        return state;
    }

    TemporaryDirectory _documents;
    loopback::LoopbackService service;
    LocalSaveSystem* save = nullptr;
    NetworkSystem* network = nullptr;
    std::vector<std::string> dialogs;
};

}  // namespace onlinetest
