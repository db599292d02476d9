// The photo test scenes opened by name: the panels side by side, the list of
// made-up skill pieces, and a picture read from a path that an address would break.
#include <gtest/gtest.h>

#include <vector>

#include "game/data/MasterData.h"
#include "game/devtools/photo/PhotoTestScenes.h"
#include "game/devtools/photo/WebCameraTestMain.h"
#include "platform/device/CameraDevice.h"
#include "platform/device/PicturePicker.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/Text.h"
#include "game/items/model/ItemData.h"
#include "game/screens/PhotoFilterBridge.h"
#include "game/screens/PhotoSettingBridge.h"
#include "platform/codec/PngWriter.h"
#include "support/ScriptedRandom.h"
#include "support/TemporaryDirectory.h"
#include "tests/game/devtools/DevSceneFixture.h"

namespace devtools_test {
namespace {

// Drives the photo developer scenes through the frame driver and judges them by what their main
// objects and panels report. A test opens its scene by name, finds the main object in the world,
// and polls it with a frame limit where the result takes several frames. The camera tests build on
// the same fixture: they install a synthetic camera service, and where needed a scripted picker,
// before the scene opens, because the scene looks for its cameras as it starts.
class PhotoScenes : public DevSceneFixture {};

TEST_F(PhotoScenes, ThePhotoTestUncoversAndTheGalleryTestMakesBothPanels) {
    // For this scene a successful opening is the whole check; the panels are looked for only in
    // the gallery scene opened next.
    ASSERT_TRUE(OpenDirectly("PhotoTest"));
    ASSERT_TRUE(OpenDirectly("GalleryTest"));
    auto* test = platform::FindObjectOfType<GalleryTestMain>();
    ASSERT_NE(test, nullptr);
    // Both panels must exist in the same frame. They are polled because they may come some frames
    // after the scene has opened.
    EXPECT_TRUE(driver.RunUntil([&] { return test->FilterPanel() != nullptr && test->SettingPanel() != nullptr; }, 300));
}

TEST_F(PhotoScenes, ThePhotoSettingTestListsAMadeUpCopyOfEverySkillPiece) {
    // The seed is set before the scene opens, so whatever is drawn while the list fills repeats
    // from run to run.
    testsupport::ScopedRandom random{110u};
    ASSERT_TRUE(OpenDirectly("PhotoSettingTest"));
    auto* test = platform::FindObjectOfType<PhotoSettingTestMain>();
    ASSERT_NE(test, nullptr);
    ASSERT_TRUE(driver.RunUntil([&] { return test->IsFilled(); }, 600));
    auto* panel = platform::FindObjectOfType<PhotoSettingBridge>();
    ASSERT_NE(panel, nullptr);
    const auto& skills = MasterData::Instance()->ItemDatabase().GetSkills();
    // The sizes must match before the loop, which indexes the panel's list by the master list's
    // positions.
    ASSERT_EQ(panel->Skills().size(), skills.size());
    for (size_t i = 0; i < skills.size(); ++i) {
        const ItemData& item = *panel->Skills()[i];
        EXPECT_EQ(item.GetItemType(), ItemData::ItemType::Skill);
        EXPECT_EQ(item.MultiId(), -1);
        EXPECT_GE(item.Strong(), 0);
        EXPECT_LE(item.Strong(), 10);
    }
}

TEST_F(PhotoScenes, TheFilterTestReadsAPickedPictureByItsPathEvenWithSpacesHashesAndPercents) {
    ASSERT_TRUE(OpenDirectly("FilterTest"));
    auto* test = platform::FindObjectOfType<FilterTestMain>();
    ASSERT_NE(test, nullptr);
    TemporaryDirectory folder;
    const std::vector<uint8_t> pixels(8 * 8 * 3, 200);
    // In an address the "#" would start a fragment and the "%" an escape, so the second name would
    // be cut after "my photo ". The plain name shows that loading works at all.
    for (const char* name : {"plain.png", "my photo #1 100%.png"}) {
        SCOPED_TRACE(name);
        const std::string path = folder.File(name);
        ASSERT_TRUE(platform::PngWriter::WriteFile(path, pixels.data(), 8, 8, 3));
        // The counter runs on across the pictures, so each pass compares with its own starting
        // value.
        const int before = test->Loaded();
        test->OnLoad(path);
        EXPECT_TRUE(driver.RunUntil([&] { return test->Loaded() == before + 1; }, 120));
    }
    const int before = test->Loaded();
    test->OnLoad(folder.File("missing.png"));
    // A failed load gives no signal to wait for, so ten frames pass in which a wrong count could
    // show.
    driver.Frames(10);
    EXPECT_EQ(test->Loaded(), before) << "a missing file leaves the picture as it was";
}

class WebCameraScene : public PhotoScenes {
protected:
    // Both services are installed through static calls and would outlive the test, so they are
    // taken out here.
    void TearDown() override {
        platform::DeviceCamera::Install(nullptr);
        platform::PicturePicker::Install(nullptr);
        PhotoScenes::TearDown();
    }
    // Gives the text of the Console object under the root named Canvas, or an empty string when
    // there is no such root. A Canvas must have a Console child with a Text component, since
    // neither lookup is checked.
    static std::string Console() {
        for (platform::GameObject* root : platform::World::Roots())
            if (root->Name() == "Canvas") return root->Find("Console")->GetComponent<platform::Text>()->text();
        return {};
    }
};

TEST_F(WebCameraScene, WithPermissionItListsTheCamerasShowsTheDefaultOneAndSwitchesToTheNext) {
    // Two devices are the fewest that show both a step and a wrap: the index goes 0, 1, 0. The
    // test keeps the pointer to ask later which streams were opened.
    auto cameras = std::make_shared<platform::SyntheticCameraService>(
        std::vector<platform::SyntheticCameraService::Device>{{"Front", 640, 480, 0, true}, {"Back", 320, 240, 90, false}});
    platform::DeviceCamera::Install(cameras);
    auto picker = std::make_shared<platform::ScriptedPicturePicker>();
    platform::PicturePicker::Install(picker);
    ASSERT_TRUE(OpenDirectly("WebCameraTest"));
    auto* test = platform::FindObjectOfType<WebCameraTestMain>();
    ASSERT_NE(test, nullptr);
    ASSERT_TRUE(driver.RunUntil([&] { return test->Stream() != nullptr; }, 60));
    EXPECT_EQ(Console(), "Name: Front\nName: Back\n");
    EXPECT_TRUE(test->Stream()->IsPlaying());
    ASSERT_TRUE(UntilDrawn("ChangeCamera"));
    ASSERT_TRUE(Press("ChangeCamera"));
    EXPECT_EQ(test->CameraIndex(), 1);
    ASSERT_EQ(cameras->Opened().size(), 2u);
    // The service's entries are locked before use, so the first stream passes if it is already
    // destroyed or if it is alive but no longer playing.
    EXPECT_FALSE(cameras->Opened()[0].lock() && cameras->Opened()[0].lock()->IsPlaying()) << "the first one stopped";
    ASSERT_TRUE(Press("ChangeCamera"));
    EXPECT_EQ(test->CameraIndex(), 0) << "back to the first after the last";

    ASSERT_TRUE(Press("Save"));
    driver.Frames(2);
    EXPECT_EQ(test->Saved(), 1);

    // A picture from the gallery, by a path that an address would break.
    TemporaryDirectory folder;
    const std::vector<uint8_t> pixels(4 * 4 * 3, 90);
    const std::string path = folder.File("cat #2 50%.png");
    ASSERT_TRUE(platform::PngWriter::WriteFile(path, pixels.data(), 4, 4, 3));
    // The answer is scripted before the press, so the picker has it when the scene asks.
    picker->Answer(path);
    ASSERT_TRUE(Press("Load"));
    driver.Frames(5);
    EXPECT_EQ(Console(), path);
    for (platform::GameObject* root : platform::World::Roots()) {
        if (root->Name() == "Canvas") {
            EXPECT_NE(root->Find("Open")->GetComponent<platform::RawImage>()->texture, nullptr);
        }
    }
}

TEST_F(WebCameraScene, WithoutACameraThePermissionIsRefusedAndSaid) {
    platform::DeviceCamera::Install(std::make_shared<platform::SyntheticCameraService>(
        std::vector<platform::SyntheticCameraService::Device>{}));
    ASSERT_TRUE(OpenDirectly("WebCameraTest"));
    driver.Frames(3);
    EXPECT_EQ(Console(), "WebCamera permission denid");
    ASSERT_TRUE(UntilDrawn("ChangeCamera"));
    // With no devices there is no next index to step to, and the press must leave the stream null.
    ASSERT_TRUE(Press("ChangeCamera"));
    EXPECT_EQ(platform::FindObjectOfType<WebCameraTestMain>()->Stream(), nullptr);
}

}  // namespace
}  // namespace devtools_test
