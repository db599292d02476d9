// The same road against the loopback web service over real HTTP: the account
// lives on the service; a report that times out at the end of the first run
// and a garbage reply later are met as a player would meet them; the road
// ends with a find carried into a run and a death.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <thread>
#include <nlohmann/json.hpp>

#include "JourneyFixture.h"
#include "game/core/Define.h"
#include "game/data/Encrypt.h"
#include "game/data/MessageTextSystem.h"
#include "game/online/wire/ServerAddress.h"
#include "game/online/wire/WebApi.h"
#include "game/dungeon/engine/run/GameEngine.h"
#include "game/screens/HomeUIBridge.h"
#include "game/screens/SeqHome.h"
#include "platform/asset/Resources.h"
#include "platform/asset/TextAsset.h"
#include "support/ScriptedRandom.h"
#include "tools/webservice/LoopbackService.h"

namespace journey {
namespace {

using Scenes = std::vector<std::string>;

class WebJourney : public JourneyFixture {
protected:
    void SetUp() override {
        JourneyFixture::SetUp();
        ASSERT_EQ(Encrypt::LoadPassword(), Encrypt::PasswordStatus::Ready);
        ASSERT_TRUE(service.Start());
        ServerAddress::svAddr = service.BaseAddress();
        ServerAddress::masterDataAddr = service.MasterAddress();
        const int64_t shipped = ShippedMasterVersion();
        ASSERT_GT(shipped, 0);
        service.Edit([shipped](loopback::ServiceState& state) {
            state.BundleVer = shipped;
            state.UpdateVer = Define::AppVer;
            state.NextLoginId = 1;
        });
        driver.SetPaced(true);
    }
    void TearDown() override {
        service.Stop();
        ServerAddress::svAddr.clear();
        ServerAddress::masterDataAddr.clear();
        JourneyFixture::TearDown();
    }
    // The service announces the master data the game ships, so no download runs.
    static int64_t ShippedMasterVersion() {
        auto text = platform::Resources::Load<platform::TextAsset>("DeliveryResource/Param/master");
        if (!text) return 0;
        auto document = nlohmann::json::parse(text->Text(), nullptr, false);
        return document.is_object() ? document.value("VersionDate", int64_t{0}) : 0;
    }
    int Received(const std::string& operation) const {
        int count = 0;
        for (const auto& request : service.Received()) count += request.Operation == operation;
        return count;
    }

    // The first run of a new player, every reply of the service held back
    // `delayMilliseconds`: what the scripted player saw, to the result screen.
    std::vector<std::string> FirstRunEvents(int delayMilliseconds) {
        FreshStores();
        std::error_code ignored;
        for (const auto& entry :
             std::filesystem::directory_iterator(Norvik::FileUtil::PersistentDataPath(), ignored))
            std::filesystem::remove_all(entry.path(), ignored);
        Relaunch();
        const int64_t shipped = ShippedMasterVersion();
        service.Edit([shipped](loopback::ServiceState& state) {
            state = loopback::ServiceState{};
            state.BundleVer = shipped;
            state.UpdateVer = Define::AppVer;
            state.NextLoginId = 1;
        });
        service.ClearFaults();
        loopback::Fault slow;
        slow.DelayMilliseconds = delayMilliseconds;
        for (const char* operation : {"AppInit", "IsAvailableLoginId", "Login", "SetPlayerName", "GetPlayerData",
                                      "GetStone", "GetItemList", "GetDungeonClear", "CheckVersion"})
            service.SetFault(operation, slow);
        testsupport::ScopedRandom random{20261229u};
        driver.ClearScenes();
        FirstStart();
        if (HasFatalFailure()) return {};
        testsupport::ScriptedPlayer::Policy policy;
        policy.Paced = true;
        testsupport::ScriptedPlayer::BagContents bag;
        PlayToResult(policy, bag);
        // The frame an event came in may differ; the events may not.
        std::vector<std::string> events;
        for (const std::string& event : runEvents) events.push_back(event.substr(event.find(' ') + 1));
        return events;
    }

    loopback::LoopbackService service;
};

TEST_F(WebJourney, AFirstClearWhoseScoreReportTimesOutThenAGarbageReplyThenACarryInAndADeath) {
    testsupport::ScopedRandom random{20261228u};
    FirstStart();
    EXPECT_EQ(driver.Scenes(), (Scenes{"00_Init", "10_Logo", "15_Login", "13_NameSetting", "15_Login", "10_Start",
                                       "16_Prologue", "21_Game"}));
    loopback::ServiceState state = service.State();
    ASSERT_EQ(state.Accounts.size(), 1u);
    EXPECT_EQ(state.Accounts[0].Name, "Dizi");
    EXPECT_EQ(platform::Preferences::GetInt(LocalSaveSystem::_loginIdTag, -1), state.Accounts[0].LoginId);

    // The first dungeon cleared; the score report times out (the service
    // holds it past the game's limit and then drops it undone): the network
    // error sends the player back through the logo and the login to the
    // title. The finds were credited before it; the login sends the score
    // again, and the clear is recorded once.
    loopback::Fault slow;
    slow.DelayMilliseconds = (WebApi::TimeOut + 2) * 1000;
    slow.DropConnection = true;
    slow.Times = 1;
    service.SetFault("UploadDungeonScore", slow);
    testsupport::ScriptedPlayer::Policy policy;
    policy.Paced = true;
    testsupport::ScriptedPlayer player(policy);
    for (int i = 0; i < 40000 && !InScene(SceneDef::Logo); ++i) player.Frame();
    runEvents = player.Events();
    ASSERT_TRUE(InScene(SceneDef::Logo)) << player.FinalState();
    EXPECT_TRUE(std::any_of(runEvents.begin(), runEvents.end(), [](const std::string& e) {
        return e.find("dialog ReturnLogin ok") != std::string::npos;
    }));
    ASSERT_TRUE(driver.RunTo(SceneDef::Start)) << platform::SceneManager::ActiveSceneName();
    EXPECT_EQ(Received("UploadDungeonScore"), 2) << "the score that timed out, sent again at the login";
    EXPECT_EQ(Received("GetItem"), 1);
    state = service.State();
    ASSERT_EQ(state.Accounts.size(), 1u);
    EXPECT_FALSE(state.Accounts[0].Items.empty()) << "the finds, credited once";
    ASSERT_EQ(state.Scores.size(), 1u);
    EXPECT_TRUE(state.Scores[0].IsClear);

    // Home; the stage selection's list comes back as garbage: the network
    // error sends the player through the logo and the login to the title.
    driver.ClearScenes();
    TitleToHome();
    loopback::Fault garbage;
    garbage.Reply = loopback::Fault::Body::Garbage;
    service.SetFault("GetDungeonClear", garbage);
    SeqHome* home = IdleIn<SeqHome>(SeqHome::State::MainUpdate);
    ASSERT_NE(home, nullptr);
    ASSERT_TRUE(driver.Tap(home->HomeUI()->UI(), "SafeArea/BHomeUI/FalseBtn/DungeonButton") ||
                driver.Tap(home->HomeUI()->UI(), "SafeArea/BHomeUI/TrueBtn/DungeonButton"));
    ASSERT_TRUE(driver.RunUntil([] { return testsupport::JourneyDriver::OpenDialog() != nullptr; }, 1200));
    service.ClearFaults();
    const int itemLists = Received("GetItemList");
    EXPECT_TRUE(driver.AnswerDialog(MessageTextSystem::NetworkError(), testsupport::JourneyDriver::Answer::Ok))
        << (driver.Dialogs().empty() ? "" : driver.Dialogs().back());
    ASSERT_TRUE(driver.RunTo(SceneDef::Logo));
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    EXPECT_EQ(Received("GetItemList"), itemLists) << "nothing more is asked on the way to the logo";
    TitleToHome();

    // Now the list comes; the first dungeon again, with a find carried in,
    // the version check of the commit answered by the service.
    OpenStageSelect();
    PickStage(0);
    std::vector<int> carried;
    CarryIn(1, &carried);
    EXPECT_EQ(driver.Scenes(), (Scenes{"10_Start", "11_Home", "20_StageSelect", "10_Logo", "15_Login",
                                       "10_Start", "11_Home", "20_StageSelect", "21_BringItem", "21_Game"}));
    EXPECT_EQ(Received("GetDungeonClear"), 2);
    EXPECT_GE(Received("CheckVersion"), 1);
    const auto save = SaveFile();
    ASSERT_TRUE(save);
    ASSERT_EQ(save->BringDatabase.BringList.size(), 1u);
    EXPECT_EQ(save->BringDatabase.BringList[0].ItemId, carried.at(0));
    EXPECT_EQ(service.State().Accounts.size(), 1u) << "the same account after the errors";

    // A death; the service keeps what was carried in and records a lost run.
    const size_t itemsBefore = service.State().Accounts[0].Items.size();
    testsupport::ScriptedPlayer::Policy reckless;
    reckless.Paced = true;
    reckless.Attack = false;
    reckless.PickUp = false;
    reckless.HealBelow = 0.0f;
    reckless.Answers = {{"NextFloor", true}, {"DavevaTitle", false}, {"ContinueTitle", false}, {"MemoryTitle", false}};
    testsupport::ScriptedPlayer::BagContents lost;
    PlayToResult(reckless, lost);
    if (HasFatalFailure()) return;
    ASSERT_TRUE(testsupport::ScriptedPlayer::Engine()->IsDeath);
    ConfirmResult(SceneDef::StageSelect);
    GoHome();
    state = service.State();
    ASSERT_EQ(state.Accounts.size(), 1u);
    EXPECT_EQ(state.Accounts[0].Items.size(), itemsBefore - (lost.CarriedLeft.empty() ? 1u : 0u))
        << "nothing found is added; the carried find stays unless the run used it up";
    ASSERT_FALSE(state.Scores.empty());
    EXPECT_FALSE(state.Scores.back().IsClear);
    ExpectArtAndSoundShipped();
}

TEST_F(WebJourney, ARunReplaysTheSameEventsWhateverFramesTheRepliesTake) {
    // Frames spent waiting for a reply run the screens' particles; they must
    // not move the rules' draws.
    const std::vector<std::string> prompt = FirstRunEvents(0);
    ASSERT_FALSE(prompt.empty());
    const std::vector<std::string> slow = FirstRunEvents(400);
    ASSERT_FALSE(slow.empty());
    EXPECT_EQ(prompt, slow);
}

}  // namespace
}  // namespace journey
