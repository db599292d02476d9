// The message-list and name-entry mock-ups, the UI loaders and the empty
// test scenes, each opened by name.
#include <gtest/gtest.h>

#include "game/devtools/scenario/CreateStandImageMain.h"
#include "game/devtools/scenario/MessageWindowTest.h"
#include "game/devtools/scenario/TestDiziImage.h"
#include "game/devtools/ui/UITestScenes.h"
#include "game/online/shop/ExchangeStoneUI.h"
#include "game/scenario/AdventureScreen.h"
#include "game/scenario/CharacterImage.h"
#include "platform/object/Transform.h"
#include "platform/ui/Text.h"
#include "tests/game/devtools/DevSceneFixture.h"

namespace devtools_test {
namespace {

// Opens development scenes directly by name, steps frames through the fixture's driver and reads
// the live components back. Where a scene builds its object some time after opening, the test
// polls with RunUntil for at most 300 frames and keeps the pointer found on the last poll.
// Pointers found this way belong to the scene just opened, so each test looks its objects up again
// after OpenDirectly. Input arrives either as a direct call on the component, as a press on a
// drawn label, or as a tap on a child path.
class UIScenes : public DevSceneFixture {};

TEST_F(UIScenes, EveryNewDevelopmentSceneOpensByNameAndUncovers) {
    for (const char* scene : {"DungeonSimulator", "DungeonMakeChecker", "MapMain", "PathFinderTest", "ProtMain",
                              "ControlTest", "PlayerTest", "InputTest", "StrongTest", "ItemBringTest",
                              "AdventureTest", "SaveDataSetting", "UsedMemory", "MessageWindowTest",
                              "NameEntryDialogTest", "BattleUITest", "ExchangeStoneTest", "CreateStandImage",
                              "HomeMainTest", "MainUITest", "MapChipTest", "Serialize", "BackgroundTest",
                              "GraphicTest", "CharaModelTest", "DamageEffectTest", "RandomizeColor",
                              "ResultAnimationTest", "Resource", "PhotoTest", "GalleryTest",
                              "PhotoSettingTest", "FilterTest", "WebCameraTest", "ItemBagTest", "EnemyTest", "VuzeEffectTest",
                              "SnowTest", "ShaderTest", "TestDiziImage"}) {
        SCOPED_TRACE(scene);
        // EXPECT instead of ASSERT lets the loop go on to the remaining scenes after one fails,
        // and the trace above names the scene in the failure.
        EXPECT_TRUE(OpenDirectly(scene));
        // The name is compared only after two frames, so a scene that opens and at once hands over
        // to another one fails here.
        driver.Frames(2);
        EXPECT_EQ(platform::SceneManager::ActiveSceneName(), scene);
    }
}

TEST_F(UIScenes, TheMessageListScrollsFromTheThirdLineAndDropsTheOldestFromTheFourth) {
    ASSERT_TRUE(OpenDirectly("MessageWindowTest"));
    auto* test = platform::FindObjectOfType<MessageWindowTest>();
    ASSERT_NE(test, nullptr);
    ASSERT_TRUE(UntilDrawn("Click"));
    struct Step {
        int steps;   // line steps still to scroll right after the click
        int shown;   // lines still present
    };
    // One entry per click. The first two clicks scroll nothing. The third leaves one step pending
    // with three lines alive. The fourth and fifth each add a step while the count stays at three,
    // so each of them also removes one line.
    const std::vector<Step> clicks = {{0, 1}, {0, 2}, {1, 3}, {2, 3}, {3, 3}};
    for (size_t i = 0; i < clicks.size(); ++i) {
        SCOPED_TRACE(i + 1);
        test->Click();
        // Read before the next frame, because stepping frames works the pending steps off. The
        // expected 1, 2, 3 also relies on a single frame between clicks being too short to finish
        // a step.
        EXPECT_EQ(test->PendingSteps(), clicks[i].steps);
        int shown = 0;
        for (const auto& line : test->Lines()) shown += line ? 1 : 0;
        driver.Frame();
        int alive = 0;
        for (const auto& line : test->Lines()) alive += line ? 1 : 0;
        EXPECT_EQ(alive, clicks[i].shown);
        EXPECT_EQ(test->Lines().size(), i + 1) << "a removed line keeps its entry";
        const auto& last = test->Lines().back();
        // A removed line leaves an empty entry in the list, so the newest one is checked before it
        // is dereferenced.
        ASSERT_TRUE(last);
        // The height depends on the line's index alone, not on scrolling or on how many lines are
        // alive: 18, -14, -46, -78, -110 for the five clicks. Scrolling moves the locator instead,
        // which is why these local positions stay exact.
        EXPECT_EQ(last->transform()->LocalPosition().y, 18.0f - 32.0f * static_cast<float>(i));
        EXPECT_EQ(last->GetComponentInChildren<platform::Text>()->text(), MessageWindowTest::LineText);
    }
    // Three pending steps scroll the locator up by exactly three line pitches.
    driver.Frames(60);
    EXPECT_EQ(test->PendingSteps(), 0);
    EXPECT_FLOAT_EQ(test->Locate()->transform()->LocalPosition().y, 96.0f);
    ASSERT_TRUE(Press("Clear"));
    driver.Frame();
    EXPECT_TRUE(test->Lines().empty());
    // Clearing must also undo the 96 units of scroll, not just empty the list.
    EXPECT_EQ(test->Locate()->transform()->LocalPosition().y, 0.0f);
}

TEST_F(UIScenes, TheNameEntryMockUpKeepsSixCharactersAndPassesTheTextOnDecide) {
    ASSERT_TRUE(OpenDirectly("NameEntryDialogTest"));
    NameEntryDialogTestMain* scene = nullptr;
    // The dialog may appear later than the scene component, so both are awaited. The lambda
    // captures by reference and leaves the scene pointer set for the rest of the test.
    ASSERT_TRUE(driver.RunUntil(
        [&] {
            scene = platform::FindObjectOfType<NameEntryDialogTestMain>();
            return scene != nullptr && scene->Dialog() != nullptr;
        },
        300));
    platform::InputField* input = scene->Dialog()->Input();
    ASSERT_NE(input, nullptr);
    struct Cut {
        const char* typed;
        const char* kept;
    };
    // The limit counts code points, not bytes or UTF-16 units. Each kana takes three bytes in
    // UTF-8 and six of them are kept. The emoji takes four bytes, or two UTF-16 units, yet counts
    // as one: a, b, emoji, c, d, e makes six.
    for (const Cut& c : {Cut{"abcdef", "abcdef"}, Cut{"abcdefghij", "abcdef"}, Cut{"ななしのごんべえ", "ななしのごん"},
                         Cut{"ab😀cdefg", "ab😀cde"}}) {
        input->SetText(c.typed);
        driver.Frame();
        EXPECT_EQ(input->text(), c.kept) << c.typed;
    }
    // Real taps, on a scene opened straight by name.
    ASSERT_TRUE(driver.Tap(scene->Dialog()->gameObject(), "Panel/DecideButton"));
    driver.Frames(2);
    // This is the text the last case of the loop left in the field, so reordering or adding cases
    // changes the expected value.
    EXPECT_EQ(scene->Decided(), "ab😀cde");
    // The dialog is still there after a decision, so the same instance can take the cancel tap.
    ASSERT_TRUE(driver.Tap(scene->Dialog()->gameObject(), "Panel/CancelButton"));
    driver.Frames(2);
    EXPECT_EQ(scene->Cancels(), 1);
}

TEST_F(UIScenes, TheLoadersShowTheBattleUiTheStoneExchangeScreenAndTheHerosStandImage) {
    ASSERT_TRUE(OpenDirectly("BattleUITest"));
    EXPECT_TRUE(driver.RunUntil(
        [] {
            auto* main = platform::FindObjectOfType<BattleUITestMain>();
            return main != nullptr && main->Screen() != nullptr;
        },
        300));
    ASSERT_TRUE(OpenDirectly("ExchangeStoneTest"));
    // Checked without polling: the exchange screen has to exist as soon as the scene is open,
    // unlike the battle screen and the stand image, which are waited for.
    EXPECT_NE(platform::FindObjectOfType<ExchangeStoneUI>(), nullptr);
    ASSERT_TRUE(OpenDirectly("CreateStandImage"));
    EXPECT_TRUE(driver.RunUntil(
        [] {
            auto* main = platform::FindObjectOfType<CreateStandImageMain>();
            return main != nullptr && main->Image() != nullptr;
        },
        300));
}

TEST_F(UIScenes, TheTestStandImageIsLayeredAndItsColourGoesToLayersFourSixZeroAndEight) {
    ASSERT_TRUE(OpenDirectly("TestDiziImage"));
    TestDiziImageMain* main = nullptr;
    ASSERT_TRUE(driver.RunUntil(
        [&] {
            main = platform::FindObjectOfType<TestDiziImageMain>();
            return main != nullptr && main->Image() != nullptr;
        },
        300));
    TestDiziImage* image = main->Image();
    // Fixes the index range for the loop below, where 8 is the highest layer expected to take the
    // colour.
    ASSERT_EQ(image->SpriteCount(), 9);
    const platform::Color tint(0.2f, 0.5f, 0.9f, 1);
    image->SetColor(tint);
    for (int i = 0; i < image->SpriteCount(); ++i) {
        const bool coloured = i == 4 || i == 6 || i == 0 || i == 8;
        ASSERT_NE(image->Layer(i), nullptr);
        // Compares in both directions: layers 0, 4, 6 and 8 must equal the tint, and layers 1, 2,
        // 3, 5 and 7 must differ from it. The tint therefore has to be a colour that no untouched
        // layer already has.
        EXPECT_EQ(image->Layer(i)->color == tint, coloured) << i;
    }
}

}  // namespace
}  // namespace devtools_test
