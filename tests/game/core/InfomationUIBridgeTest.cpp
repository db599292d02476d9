/*
 * Tests the overlay with its connecting, loading and downloading bars. Static calls on
 * InfomationUIBridge act on the current instance, and the tests read the results from the bars.
 * Each bar has its own count of shows, while the game lock is shared between them and follows the
 * latest change. A visible bar also runs an animation by activating one of its frame objects at a
 * time, driven by Frame().
 */
#include <gtest/gtest.h>

#include <memory>

#include "BootTestSupport.h"
#include "game/core/CustomResourceSystem.h"
#include "game/core/DialogManager.h"
#include "game/core/InfomationUIBridge.h"
#include "platform/ui/UILayout.h"

namespace {

class InfomationUIBridgeTest : public LaunchFixture {
protected:
    void SetUp() override {
        LaunchFixture::SetUp();
        // Turns a look-up of a path missing from the layout into a test failure that names the
        // path.
        platform::UILayout::SetMissingHandler(
            [](std::string_view path) { ADD_FAILURE() << "no element " << path; });
        auto loader = platform::Template::Parse(
            "Loader", R"({"objects":[{"name":"Loader","components":[{"type":"ResourceSystem"}]}]})");
        ASSERT_TRUE(loader);
        loader->InstantiateAll(nullptr);
        InfomationUIBridge::Instantiate([this](InfomationUIBridge* made) { overlay = made; });
        // Checked directly after the call, so the callback has to run inside Instantiate and not
        // some frames later.
        ASSERT_NE(overlay, nullptr);
        ASSERT_EQ(InfomationUIBridge::Current(), overlay);
    }
    void TearDown() override {
        // The handler is static, so it is removed before the base fixture takes the scene down.
        platform::UILayout::SetMissingHandler({});
        LaunchFixture::TearDown();
    }
    const InfomationUIBridge::AnimationBar& Connecting() const { return overlay->ConnectingBar(); }
    const InfomationUIBridge::AnimationBar& Loading() const { return overlay->NowloadingBar(); }
    const InfomationUIBridge::AnimationBar& Download() const { return overlay->DownloadBar(); }
    // Returns the index of the active animation frame, or -1 if there is none. More than one
    // active frame is reported as a failure, since a step must hide the old frame when it shows
    // the next.
    static int VisibleFrame(const InfomationUIBridge::AnimationBar& bar) {
        int shown = -1;
        for (int i = 0; i < static_cast<int>(bar.Anim.size()); ++i) {
            if (bar.Anim[i]->gameObject()->ActiveSelf()) {
                EXPECT_EQ(shown, -1) << "two frames visible";
                shown = i;
            }
        }
        return shown;
    }
    InfomationUIBridge* overlay = nullptr;
};

TEST_F(InfomationUIBridgeTest, BuildsHiddenFromTheLayout) {
    EXPECT_EQ(Download().Max, 12);
    EXPECT_EQ(Loading().Max, 12);
    EXPECT_EQ(Connecting().Max, 3);
    EXPECT_EQ(Loading().Anim.size(), 12u);
    // Indexes count from 0 and the object names from 1, so the twelfth frame is at index 11.
    EXPECT_EQ(Loading().Anim[11]->gameObject()->Name(), "12");
    EXPECT_EQ(Connecting().Anim[2]->gameObject()->Name(), "3Text");
    EXPECT_FALSE(Download().IsVisible());
    EXPECT_FALSE(Loading().IsVisible());
    EXPECT_FALSE(Connecting().IsVisible());
    EXPECT_FALSE(platform::UILayout::FindObject(overlay->UI(), "SafeArea/BackBG50")->ActiveSelf());
}

TEST_F(InfomationUIBridgeTest, CountsAndTheGameLock) {
    InfomationUIBridge::ViewConnecting(true);
    InfomationUIBridge::ViewConnecting(true);
    // Two shows and one hide leave a count of 1, so the bar stays visible and the lock stays set.
    InfomationUIBridge::ViewConnecting(false);
    EXPECT_TRUE(Connecting().IsVisible());
    EXPECT_TRUE(DialogManager::GameLock());
    // The lock follows whichever bar changed last.
    InfomationUIBridge::ViewNowloading(true);
    // Hiding the loading bar clears the lock, although the connecting bar still has a show open.
    InfomationUIBridge::ViewNowloading(false);
    EXPECT_TRUE(Connecting().IsVisible());
    EXPECT_FALSE(DialogManager::GameLock());
    InfomationUIBridge::ViewConnecting(false);
    EXPECT_FALSE(Connecting().IsVisible());
    // More hides than shows stay at zero; the next show shows at once.
    InfomationUIBridge::ViewConnecting(false);
    // At -1 the next show would only get back to 0, and the bar would stay hidden.
    EXPECT_EQ(Connecting().View, 0);
    InfomationUIBridge::ViewConnecting(true);
    EXPECT_TRUE(Connecting().IsVisible());
    InfomationUIBridge::ResetViewCount();
    EXPECT_FALSE(Connecting().IsVisible());
    EXPECT_EQ(Connecting().View, 0);
    EXPECT_FALSE(DialogManager::GameLock());
}

TEST_F(InfomationUIBridgeTest, DownloadingAndLoadingExcludeEachOther) {
    InfomationUIBridge::ViewNowloading(true);
    // Showing the download bar does more than cover the loading bar: it sets that bar's count to
    // zero, so loading does not return by itself when the download ends.
    InfomationUIBridge::ViewDownloading(true);
    EXPECT_TRUE(Download().IsVisible());
    EXPECT_FALSE(Loading().IsVisible());
    EXPECT_EQ(Loading().View, 0);
    // This hide belongs to a show that was already discarded, and it must not take the count below
    // zero.
    InfomationUIBridge::ViewNowloading(false);
    EXPECT_EQ(Loading().View, 0);
    // Loading cannot show over downloading.
    InfomationUIBridge::ViewNowloading(true);
    EXPECT_EQ(Loading().View, 0);
    EXPECT_FALSE(Loading().IsVisible());
    InfomationUIBridge::ViewDownloading(false);
    // One hide more than there were shows; the count must stay at zero here as well.
    InfomationUIBridge::ViewDownloading(false);
    EXPECT_EQ(Download().View, 0);
}

TEST_F(InfomationUIBridgeTest, TheViewLockBlocksShowsButNotHides) {
    InfomationUIBridge::ViewConnecting(true);
    // Set while one show is open. The next show is ignored and the count stays at 1, but hides
    // still work, so a bar that is already up can be taken down.
    InfomationUIBridge::SetViewLock(true);
    InfomationUIBridge::ViewConnecting(true);
    EXPECT_EQ(Connecting().View, 1);
    InfomationUIBridge::ViewConnecting(false);
    InfomationUIBridge::ViewConnecting(false);
    EXPECT_EQ(Connecting().View, 0);
    EXPECT_FALSE(Connecting().IsVisible());
}

TEST_F(InfomationUIBridgeTest, AnimationStepsAfterMoreThanATenthOfASecond) {
    InfomationUIBridge::ViewNowloading(true);
    InfomationUIBridge::ViewConnecting(true);
    // A bar starts on its first frame as soon as it is shown, before any time has passed.
    EXPECT_EQ(VisibleFrame(Loading()), 0);
    // 1/60 s frames: the sum first exceeds 0.1 s on the seventh frame.
    int steps[2] = {0, 0};
    for (int frame = 1; frame <= 14; ++frame) {
        Frame();
        // Six frames add up to 0.1 s, which is not yet more than 0.1 s, so the first picture must
        // still be there.
        if (frame == 6) {
            EXPECT_EQ(VisibleFrame(Loading()), 0);
        }
        if (frame == 7) steps[0] = VisibleFrame(Loading());
        if (frame == 14) steps[1] = VisibleFrame(Loading());
    }
    EXPECT_EQ(steps[0], 1);
    EXPECT_EQ(steps[1], 2);
    // Both bars have made two steps by now. For the connecting bar, with its three frames, index 2
    // is the last one.
    EXPECT_EQ(VisibleFrame(Connecting()), 2);
    // The connecting bar wraps after its third frame; a hidden bar does not step.
    for (int i = 0; i < 7; ++i) Frame();
    // The third step, 21 frames in, goes from index 2 back to 0.
    EXPECT_EQ(VisibleFrame(Connecting()), 0);
    EXPECT_EQ(Download().Current, 0);
    // A further show restarts the animation.
    InfomationUIBridge::ViewNowloading(true);
    // The loading bar had moved on during the 21 frames. A second show while it is visible sets it
    // back to the first frame.
    EXPECT_EQ(VisibleFrame(Loading()), 0);
}

}  // namespace
