// The older home panel made from its own template: the world-tree picture by
// rank, and the transfer and credit buttons, which ask for their scene once
// and are hidden without a server.
#include <gtest/gtest.h>

#include "ScreensFixture.h"
#include "game/screens/HomeUI.h"
#include "game/online/NetworkSystem.h"
#include "game/online/wire/ServerAddress.h"
#include "game/screens/SeqHome.h"
#include "platform/asset/Sprite.h"

namespace {

// Makes the panel on top of the fixture's world. The panel is not part of the home scene here, so
// each test launches home first and then builds the panel itself.
class HomeUITest : public ScreensFixture {
protected:
    // The panel comes through a callback, at once or within five steps; null means that it never
    // came, and the callers assert on that.
    HomeUI* Make() {
        HomeUI* panel = nullptr;
        HomeUI::Instantiate([&](HomeUI* p) { panel = p; });
        for (int i = 0; i < 5 && panel == nullptr; ++i) Step();
        return panel;
    }
};

// Runs the whole set-up and tear-down once per case, because whether a server is configured is
// settled when the network system is made.
TEST_F(HomeUITest, TheButtonsAskForTheirSceneOnceAndHideWithoutAServer) {
    struct Case {
        bool localServer;
        bool takeOver;
        std::string_view scene;
    };
    // The third case has no server: its buttons are hidden, yet their click event still asks for
    // the scene when invoked directly.
    for (const Case c : {Case{false, true, SceneDef::TakeOver}, Case{false, false, SceneDef::Credit},
                         Case{true, true, SceneDef::TakeOver}}) {
        SCOPED_TRACE(std::string(c.scene) + (c.localServer ? " without a server" : ""));
        Prepare();
        // However the case ends, the next one plays without a service.
        struct NoService {
            // A destructor clears the address even when a failed ASSERT leaves the test early.
            ~NoService() { ServerAddress::svAddr.clear(); }
        } noService;
        AddScene(std::string(SceneDef::TakeOver), R"({"objects":[{"name":"Boot","components":[{"type":"Norvik.Boot"}]}]})");
        ASSERT_NE(Launch<SeqHome>(SceneDef::Home), nullptr);
        ASSERT_TRUE(RunUntil(Idle));
        if (!c.localServer) {
            // A network system with a service configured (nothing is sent to it here).
            platform::Object::Destroy(NetworkSystem::Instance()->gameObject());
            // The step lets the old network system go before its successor is made. The address is
            // set before AddComponent, so the new system starts with a service and does not report
            // local server mode.
            Step();
            ServerAddress::svAddr = "http://127.0.0.1:9";
            platform::GameObject::Create("Network")->AddComponent<NetworkSystem>();
            Step();
            ASSERT_FALSE(NetworkSystem::Instance()->IsLocalServer());
        }
        HomeUI* panel = Make();
        ASSERT_NE(panel, nullptr);
        ASSERT_NE(panel->TakeOverButton(), nullptr);
        ASSERT_NE(panel->CreditButton(), nullptr);
        ASSERT_NE(panel->Picture(), nullptr);
        EXPECT_EQ(panel->TakeOverButton()->gameObject()->ActiveSelf(), !c.localServer);
        EXPECT_EQ(panel->CreditButton()->gameObject()->ActiveSelf(), !c.localServer);
        // Launching home may have left entries in the list; only the presses below should count.
        Requested().clear();
        platform::Button* button = c.takeOver ? panel->TakeOverButton() : panel->CreditButton();
        button->onClick.Invoke();
        button->onClick.Invoke();
        // After two presses of one button the credit handler is called too. In the transfer case
        // this would add the credit scene if each button had a lock of its own, so one lock must
        // cover both.
        panel->OnCredit();
        EXPECT_EQ(Requested(), std::vector<std::string>{std::string(c.scene)}) << "the first press only";
        // Ends this case's world before the next Prepare. The test framework calls TearDown once
        // more after the body, so it has to bear being run twice.
        TearDown();
    }
}

// Rank 0 keeps the template's picture, 1 gives Title2 and 2 gives Title3; rank 5 shows that higher
// ranks stay at the last picture.
TEST_F(HomeUITest, TheRankChoosesThePicture) {
    ASSERT_NE(Launch<SeqHome>(SceneDef::Home), nullptr);
    struct Case {
        int rank;
        const char* picture;  // none: the template's stays
    };
    for (const Case c : {Case{0, nullptr}, Case{1, "Background/Title2"}, Case{2, "Background/Title3"},
                         Case{5, "Background/Title3"}}) {
        HomeUI* panel = Make();
        ASSERT_NE(panel, nullptr);
        const auto before = panel->Picture()->sprite;
        ASSERT_NE(before, nullptr) << "the template shows a picture of its own";
        bool ended = false;
        // The lambda takes parameters instead of captures: a coroutine copies its parameters into
        // its own frame, while captures would die with the temporary lambda. The flag is still a
        // reference to the local above.
        panel->StartCoroutine([](HomeUI* p, int rank, bool& done) -> platform::Routine {
            co_yield p->SetTerevanRank(rank);
            done = true;
        }(panel, c.rank, ended));
        for (int i = 0; i < 10 && !ended; ++i) Step();
        EXPECT_TRUE(ended) << c.rank;
        ASSERT_NE(panel->Picture()->sprite, nullptr);
        if (c.picture == nullptr)
            EXPECT_EQ(panel->Picture()->sprite, before) << c.rank;
        else
            EXPECT_EQ(panel->Picture()->sprite->Path(), c.picture) << c.rank;
        // Each rank gets a fresh panel, so that the picture read as "before" is the template's and
        // not one set by the last rank.
        platform::Object::Destroy(panel->gameObject());
    }
}

}  // namespace
