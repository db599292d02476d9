// The developer scene's list and the take-over scene, played through their
// recorded controls against the loopback web service.
#include <gtest/gtest.h>

#include "platform/device/Screen.h"

#include "game/core/DialogManager.h"
#include "game/data/MessageTextSystem.h"
#include "game/devtools/account/SeqTakeOver.h"
#include "game/devtools/launcher/DevelopScenes.h"
#include "tests/game/devtools/DevSceneFixture.h"

namespace devtools_test {
namespace {

using platform::GuiKind;
using Answer = testsupport::JourneyDriver::Answer;

// Plays the developer scene's list and the account take-over through drawn buttons, typed fields
// and dialogs. The take-over tests share one route from the title through the developer scene, and
// then check three sides: what the scene shows, what the service received, and which account the
// app ends up with. Faults and extra accounts are set on the loopback service before the press
// that depends on them.
class TakeOverScene : public WebDevSceneFixture {
protected:
    static constexpr int OtherUniqueId = 200;
    static constexpr const char* OtherCode = "K7Q2M9X4P1Z8";

    // Logged in at the title, then the developer scene and its take-over button.
    void OpenTakeOver() {
        ASSERT_TRUE(LaunchToTitle()) << platform::SceneManager::ActiveSceneName();
        ASSERT_TRUE(Request(SceneDef::DevelopTest));
        ASSERT_TRUE(UntilDrawn(std::string(SceneDef::TakeOver)));
        ASSERT_TRUE(Press(std::string(SceneDef::TakeOver)));
        ASSERT_TRUE(driver.RunTo(SceneDef::TakeOver));
        // Waiting for this button lets the tests press or type as soon as the helper returns.
        ASSERT_TRUE(UntilDrawn("CreateTransferId"));
    }
};

TEST_F(TakeOverScene, TheDeveloperSceneListsEveryDevelopmentSceneAsABigButton) {
    ASSERT_TRUE(OpenDirectly(SceneDef::DevelopTest));
    ASSERT_TRUE(UntilDrawn(std::string(SceneDef::TakeOver)));
    std::vector<std::string> expected(DevelopScenes::All().begin(), DevelopScenes::All().end());
    // The comparison covers the order too, so the buttons must follow the list of scenes exactly.
    EXPECT_EQ(Labels(GuiKind::Button), expected);
    for (const std::string& scene : expected) {
        SCOPED_TRACE(scene);
        EXPECT_TRUE(platform::SceneManager::SceneExists(scene));
        const auto* button = Control(scene);
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(button->scale, 2.0f);
        // At scale 2 this is the 250 by 50 minimum of the other developer scenes, doubled.
        EXPECT_GE(button->rect.width, 500.0f);
        EXPECT_GE(button->rect.height, 100.0f);
    }
    // The list is longer than the phone screen: the first scene shows at once,
    // the last one after the list is dragged up.
    EXPECT_FALSE(Control(expected.front())->clipped);
    const platform::GuiRect first = Control(expected.front())->rect;
    const float height = static_cast<float>(platform::Screen::Height());
    // The drag runs down the middle of the first button, which keeps it inside the list.
    const float x = first.x + first.width / 2;
    // Drags from low on the screen to high up, one after another.
    for (int drag = 0; drag < 30 && Control(expected.back())->clipped; ++drag) {
        // The finger's height is turned over by subtracting it from the screen height. On a screen
        // 1000 high, y goes from 200 to 800 in steps of 60.
        for (int step = 0; step <= 10; ++step)
            driver.Frame(true, {x, height - (height * 0.8f - static_cast<float>(step) * height * 0.06f)});
        // The release is at the point the last step reached, so it adds no movement of its own.
        driver.Frame(false, {x, height - height * 0.2f});
    }
    EXPECT_FALSE(Control(expected.back())->clipped) << "the last scene is reached by scrolling";
}

TEST_F(TakeOverScene, IssuesACodeThenTakesTheOtherAccountOverAndRestartsFromTheLogoWithIt) {
    AddAccount(70, OtherUniqueId, "other-password", "Other", OtherCode);
    OpenTakeOver();
    EXPECT_EQ(LabelStarting("TransferPassId:"), "TransferPassId:");
    for (const char* button : {"CreateTransferId", "TransferAccount", "Back to Home"}) {
        SCOPED_TRACE(button);
        ASSERT_NE(Control(button), nullptr);
        EXPECT_GE(Control(button)->rect.width, 250.0f);
        EXPECT_GE(Control(button)->rect.height, 50.0f);
    }

    ASSERT_TRUE(Press("CreateTransferId"));
    // Before a code is issued the label is only its prefix, so any longer text means that the
    // reply has arrived.
    ASSERT_TRUE(driver.RunUntil([] { return LabelStarting("TransferPassId:") != "TransferPassId:"; }, 1200));
    const loopback::Account* device = nullptr;
    // This is a copy of the service's state, and the device pointer refers into it, so it has to
    // outlive the checks below.
    const auto state = service.State();
    for (const auto& account : state.Accounts)
        if (account.UniqueId == DeviceUniqueId) device = &account;
    ASSERT_NE(device, nullptr);
    EXPECT_EQ(LabelStarting("TransferPassId:"), "TransferPassId:" + device->TransferId);
    EXPECT_EQ(LabelStarting("TransferOpenId:"), "TransferOpenId:" + device->OpenId);

    // What is typed into the open-id field is never sent; the code is.
    Type("OpenId", "ignored-open-id");
    Type("TransferId", OtherCode);
    ASSERT_TRUE(Press("TransferAccount"));
    ASSERT_TRUE(driver.AnswerDialog(MessageTextSystem::Transfer(), Answer::Ok))
        << (driver.Dialogs().empty() ? "no dialog" : driver.Dialogs().back());
    ASSERT_TRUE(driver.RunTo(SceneDef::Logo));
    ASSERT_TRUE(driver.RunTo(SceneDef::Start, 6000)) << platform::SceneManager::ActiveSceneName();
    EXPECT_EQ(NetworkSystem::Instance()->UniqueId(), OtherUniqueId);
    // The phone keeps its own login id, and that login now leads to the other account. The other
    // account's login id, 70, is not stored.
    EXPECT_EQ(platform::Preferences::GetInt(LocalSaveSystem::_loginIdTag, -1), DeviceLoginId);
    // Covers each request the service recorded, from the launch on; one without JSON counts as
    // empty text.
    for (const auto& request : service.Received()) {
        const std::string sent = request.RequestJson.value_or("");
        EXPECT_EQ(sent.find("ignored-open-id"), std::string::npos);
    }
}

TEST_F(TakeOverScene, AWrongCodeIsReportedAndASecondPressWaitsForAnotherState) {
    OpenTakeOver();
    Type("TransferId", "NOSUCHCODE");
    ASSERT_TRUE(Press("TransferAccount"));
    ASSERT_TRUE(driver.AnswerDialog(MessageTextSystem::NetworkError(), Answer::Ok));
    driver.Frames(5);
    auto* seq = platform::FindObjectOfType<SeqTakeOver>();
    ASSERT_NE(seq, nullptr);
    // The scene stays in this state after the error. The next press asks for the same state again,
    // so no new request starts and the count stays at 1.
    EXPECT_EQ(seq->CurrentState(), SeqTakeOver::State::TransferAccount);
    EXPECT_EQ(Received("TransferAccount"), 1);
    ASSERT_TRUE(Press("TransferAccount"));
    // Thirty frames give a second request time to reach the service, if one were sent.
    driver.Frames(30);
    EXPECT_EQ(Received("TransferAccount"), 1) << "a switch to the active state is ignored";
    EXPECT_EQ(platform::SceneManager::ActiveSceneName(), SceneDef::TakeOver);
}

TEST_F(TakeOverScene, ARefusedIssueLeavesThroughTheNetworkErrorWithoutASecondDialog) {
    OpenTakeOver();
    loopback::Fault refuse;
    // The service still replies, but with a forced result code, so this is a refusal and not a
    // lost connection.
    refuse.ForceResCode = 1;
    service.SetFault("CreateTransferId", refuse);
    ASSERT_TRUE(Press("CreateTransferId"));
    ASSERT_TRUE(driver.AnswerDialog(MessageTextSystem::NetworkError(), Answer::Ok));
    ASSERT_TRUE(driver.RunTo(SceneDef::Logo));
    // The extra frames after the logo scene give a late second dialog the chance to appear before
    // the count is taken.
    driver.Frames(30);
    EXPECT_EQ(driver.Dialogs().size(), 1u) << ::testing::PrintToString(driver.Dialogs());
    EXPECT_EQ(testsupport::JourneyDriver::OpenDialog(), nullptr);
}

}  // namespace
}  // namespace devtools_test
