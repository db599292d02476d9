// The script player, the save reset and the memory readout, opened by name.
#include <gtest/gtest.h>

#include "game/data/LocalSaveSystem.h"
#include "game/devtools/common/ConfirmButton.h"
#include "game/devtools/scenario/AdventureTestMain.h"
#include "game/devtools/utility/SaveDataSettingMain.h"
#include "game/devtools/utility/UIViewUsedMemory.h"
#include "game/scenario/AdventureSystem.h"
#include "platform/device/UsedMemory.h"
#include "tests/game/devtools/DevSceneFixture.h"

namespace devtools_test {
namespace {

using platform::GuiKind;

// Checks the utility scenes by what they show and what they leave behind. The memory text is
// tested first as a plain function and then on screen against a reading taken by the test itself.
// The save test changes the live save object, presses through the confirmation and compares both
// memory and the written file. The script test feeds press and release frames until the script
// engine reports its end.
class UtilityScenes : public DevSceneFixture {};

TEST(UsedMemoryText, CountsOfKilobytesReadAsKilobytesAndMegabytes) {
    struct Case {
        int64_t kilobytes;
        const char* text;
    };
    // Megabytes are kilobytes divided by 1024, printed without rounding or trailing zeros: 1536 /
    // 1024 gives 1.5 and 3000 / 1024 gives 2.9296875, while 2048 gives a bare 2. Two spaces
    // separate the parts.
    for (const Case& c : {Case{2048, "2048KB  2MB"}, Case{0, "0KB  0MB"}, Case{1536, "1536KB  1.5MB"},
                          Case{3000, "3000KB  2.9296875MB"}, Case{10485760, "10485760KB  10240MB"}})
        EXPECT_EQ(UIViewUsedMemory::Format(c.kilobytes), c.text) << c.kilobytes;
}

TEST_F(UtilityScenes, TheMemoryReadoutShowsTheProcesssResidentSize) {
    const auto before = platform::UsedMemory::Kilobytes();
    ASSERT_TRUE(before);
    EXPECT_GT(*before, 1024) << "a running test process holds more than a megabyte";
    ASSERT_TRUE(OpenDirectly("UsedMemory"));
    driver.Frame();
    const std::string shown = LabelStarting("");
    ASSERT_NE(shown.find("KB  "), std::string::npos) << shown;
    EXPECT_TRUE(shown.ends_with("MB")) << shown;
    // stoll stops at the first character that is not a digit, so it yields the kilobyte count in
    // front of "KB". It throws when no number leads the text, which is why the format is asserted
    // first.
    const int64_t kilobytes = std::stoll(shown);
    // The process grows and shrinks between the two readings, so the test accepts from half to
    // four times the earlier value rather than equality.
    EXPECT_GE(kilobytes, *before / 2);
    EXPECT_LE(kilobytes, *before * 4);
}

TEST_F(UtilityScenes, TheSaveResetAsksFirstAndThenClearsTheSaveToANewPlayers) {
    ASSERT_TRUE(OpenDirectly("SaveDataSetting"));
    LocalSaveSystem* save = LocalSaveSystem::Instance();
    ASSERT_NE(save, nullptr);
    // Each value differs from what the reset leaves (31 against -1, "Tester" against "Dizi", false
    // against true, 77 against 0), so a field the reset misses shows up below.
    save->LoginId = 31;
    save->Name = "Tester";
    save->First = false;
    save->FirstClear = false;
    save->Data().PlayerData.StoneR = 77;
    ASSERT_TRUE(save->Save());
    ASSERT_TRUE(save->BasicSave());
    const std::string label = SaveDataSettingMain::ClearLabel;
    ASSERT_TRUE(UntilDrawn(label));
    EXPECT_EQ(Control(label)->scale, 2.0f);

    // The first press only asks; "No" keeps everything.
    ASSERT_TRUE(Press(label));
    EXPECT_EQ(save->LoginId, 31);
    ASSERT_TRUE(UntilDrawn(ConfirmButton::NoLabel(label)));
    ASSERT_TRUE(Press(ConfirmButton::NoLabel(label)));
    EXPECT_EQ(save->LoginId, 31);
    EXPECT_EQ(save->Data().PlayerData.StoneR, 77);

    // Answering "No" has to bring the first button back, so the whole question can be asked again.
    ASSERT_TRUE(UntilDrawn(label));
    ASSERT_TRUE(Press(label));
    ASSERT_TRUE(UntilDrawn(ConfirmButton::YesLabel(label)));
    ASSERT_TRUE(Press(ConfirmButton::YesLabel(label)));
    // The live object is reset in place: the pointer taken before the presses already sees the new
    // values, without a reload.
    EXPECT_EQ(save->LoginId, -1);
    EXPECT_EQ(save->Name, "Dizi");
    EXPECT_TRUE(save->First);
    EXPECT_TRUE(save->FirstClear);
    EXPECT_EQ(save->Data().PlayerData.StoneR, 0);
    // Written: a new launch reads the cleared save.
    auto file = SaveFile();
    ASSERT_TRUE(file);
    EXPECT_EQ(file->PlayerData.StoneR, 0);
}

TEST_F(UtilityScenes, TheScriptPlayerPlaysTheSampleScriptToItsEndOnClicks) {
    ASSERT_TRUE(OpenDirectly("AdventureTest"));
    AdventureTestMain* test = nullptr;
    ASSERT_TRUE(driver.RunUntil(
        [&] {
            test = platform::FindObjectOfType<AdventureTestMain>();
            return test != nullptr && test->System() != nullptr;
        },
        60));
    // Clicks before the script is there reach the layer all the same; they change nothing.
    driver.Frame(true, {100, 100});
    driver.Frame(false, {100, 100});
    ASSERT_TRUE(driver.RunUntil([&] { return test->ScriptLoaded(); }, 600));
    EXPECT_EQ(test->System()->PartType(), AdventureSystem::AdvPartType::Adventure);
    // Without this check a script that was already over on loading would pass the loop below after
    // one click.
    EXPECT_FALSE(test->System()->ScriptEngine().IsEnd());
    bool ended = false;
    // Each round waits 20 frames and then clicks with one pressed and one released frame. The
    // bound of 200 clicks, 4400 frames in all, turns a script that never ends into a failure
    // instead of a hang.
    for (int click = 0; click < 200 && !ended; ++click) {
        driver.Frames(20);
        driver.Frame(true, {100, 100});
        driver.Frame(false, {100, 100});
        ended = test->System()->ScriptEngine().IsEnd();
    }
    EXPECT_TRUE(ended);
}

}  // namespace
}  // namespace devtools_test
