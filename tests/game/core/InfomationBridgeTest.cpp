/*
 * Tests the status elements behind InfomationBridge, each of which counts its requests to be
 * shown. A count above zero shows the element, and zero hides it. Each change also writes the game
 * lock in DialogManager, one flag shared by all the elements, so the last writer decides its
 * value. The fixture builds the bridge and its three elements from a template, which connects them
 * by path.
 */
#include "game/core/InfomationBridge.h"

#include <gtest/gtest.h>

#include "game/core/DialogManager.h"
#include "platform/asset/Template.h"
#include "platform/backend/headless/Headless.h"

namespace {

class InfomationBridgeTest : public ::testing::Test {
protected:
    void SetUp() override {
        platform::Headless::Reset();
        // The lock is static and outlives the objects, so it is cleared before each test and again
        // afterwards.
        DialogManager::SetGameLock(false);
        auto t = platform::Template::Parse("Prefab/Info", R"({"objects": [{"name": "Info",
            "components": [{"type": "InfomationBridge", "_nowloading": "Info/Loading",
                            "_connecting": "Info/Connecting", "_downloading": "Info/Downloading"}],
            "children": [
                {"name": "Loading", "components": [{"type": "InfomationStatusBridge"}]},
                {"name": "Connecting", "components": [{"type": "InfomationStatusBridge"}]},
                {"name": "Downloading", "components": [{"type": "InfomationStatusBridge"}]}]}]})");
        ASSERT_TRUE(t);
        root = t->Instantiate();
        ASSERT_NE(root, nullptr);
        // Points into the instantiated template. The test does not own it, and it must not be used
        // after the reset in TearDown.
        bridge = root->GetComponent<InfomationBridge>();
    }
    void TearDown() override {
        DialogManager::SetGameLock(false);
        platform::Headless::Reset();
    }
    // Reads the element's own active flag, which is what the count switches.
    static bool Shown(InfomationStatusBridge* s) { return s->gameObject()->ActiveSelf(); }

    platform::GameObject* root = nullptr;
    InfomationBridge* bridge = nullptr;
};

TEST_F(InfomationBridgeTest, WakingHidesEveryElementAndBecomesTheInstance) {
    ASSERT_NE(bridge, nullptr);
    EXPECT_EQ(InfomationBridge::Current(), bridge);
    // The template sets no active state, so being hidden here is the result of the bridge waking
    // up.
    for (InfomationStatusBridge* s : {bridge->Nowloading(), bridge->Connecting(), bridge->Downloading()}) {
        ASSERT_NE(s, nullptr);
        EXPECT_FALSE(Shown(s));
        EXPECT_EQ(s->ViewCount(), 0);
    }
    EXPECT_FALSE(DialogManager::GameLock());
}

TEST_F(InfomationBridgeTest, CountShowsTheElementAndHoldsTheGameLock) {
    InfomationStatusBridge* s = bridge->Connecting();
    s->IncView();
    // Two shows need two hides: the first DecView below leaves the count at 1 and the element
    // visible.
    s->IncView();
    EXPECT_TRUE(Shown(s));
    EXPECT_TRUE(DialogManager::GameLock());
    s->DecView();
    EXPECT_EQ(s->ViewCount(), 1);
    EXPECT_TRUE(Shown(s));
    s->DecView();
    EXPECT_FALSE(Shown(s));
    EXPECT_FALSE(DialogManager::GameLock());

    // Extra hides do not bank: one show after them shows again.
    s->DecView();
    s->DecView();
    // The count stops at zero. If it went down to -2, the next show would reach only -1 and the
    // element would stay hidden.
    EXPECT_EQ(s->ViewCount(), 0);
    s->IncView();
    EXPECT_TRUE(Shown(s));
    EXPECT_TRUE(DialogManager::GameLock());
}

TEST_F(InfomationBridgeTest, ResetHidesAtOnceAndTheLockFollowsTheLastChange) {
    InfomationStatusBridge* loading = bridge->Nowloading();
    InfomationStatusBridge* download = bridge->Downloading();
    loading->IncView();
    loading->IncView();
    download->IncView();
    // Drops both requests in one call, where DecView would have to be called twice.
    loading->ResetViewCount();
    EXPECT_EQ(loading->ViewCount(), 0);
    EXPECT_FALSE(Shown(loading));
    // Each element writes the lock on its own, so the reset clears it even
    // though the download element is still shown.
    EXPECT_TRUE(Shown(download));
    EXPECT_FALSE(DialogManager::GameLock());
    // Writes the lock again from this element's own count, which is still 1, without changing the
    // count.
    download->CheckView();
    EXPECT_TRUE(DialogManager::GameLock());
}

}  // namespace
