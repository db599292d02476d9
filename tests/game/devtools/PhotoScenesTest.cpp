// The photo test scenes opened by name: the panels side by side, the list of
// made-up skill pieces, and a picture read from a path that an address would break.
#include <gtest/gtest.h>

#include <vector>

#include "game/data/MasterData.h"
#include "game/devtools/photo/PhotoTestScenes.h"
#include "game/items/model/ItemData.h"
#include "game/screens/PhotoFilterBridge.h"
#include "game/screens/PhotoSettingBridge.h"
#include "platform/codec/PngWriter.h"
#include "support/ScriptedRandom.h"
#include "support/TemporaryDirectory.h"
#include "tests/game/devtools/DevSceneFixture.h"

namespace devtools_test {
namespace {

class PhotoScenes : public DevSceneFixture {};

TEST_F(PhotoScenes, ThePhotoTestUncoversAndTheGalleryTestMakesBothPanels) {
    ASSERT_TRUE(OpenDirectly("PhotoTest"));
    ASSERT_TRUE(OpenDirectly("GalleryTest"));
    auto* test = platform::FindObjectOfType<GalleryTestMain>();
    ASSERT_NE(test, nullptr);
    EXPECT_TRUE(driver.RunUntil([&] { return test->FilterPanel() != nullptr && test->SettingPanel() != nullptr; }, 300));
}

TEST_F(PhotoScenes, ThePhotoSettingTestListsAMadeUpCopyOfEverySkillPiece) {
    testsupport::ScopedRandom random{110u};
    ASSERT_TRUE(OpenDirectly("PhotoSettingTest"));
    auto* test = platform::FindObjectOfType<PhotoSettingTestMain>();
    ASSERT_NE(test, nullptr);
    ASSERT_TRUE(driver.RunUntil([&] { return test->IsFilled(); }, 600));
    auto* panel = platform::FindObjectOfType<PhotoSettingBridge>();
    ASSERT_NE(panel, nullptr);
    const auto& skills = MasterData::Instance()->ItemDatabase().GetSkills();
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
    for (const char* name : {"plain.png", "my photo #1 100%.png"}) {
        SCOPED_TRACE(name);
        const std::string path = folder.File(name);
        ASSERT_TRUE(platform::PngWriter::WriteFile(path, pixels.data(), 8, 8, 3));
        const int before = test->Loaded();
        test->OnLoad(path);
        EXPECT_TRUE(driver.RunUntil([&] { return test->Loaded() == before + 1; }, 120));
    }
    const int before = test->Loaded();
    test->OnLoad(folder.File("missing.png"));
    driver.Frames(10);
    EXPECT_EQ(test->Loaded(), before) << "a missing file leaves the picture as it was";
}

}  // namespace
}  // namespace devtools_test
