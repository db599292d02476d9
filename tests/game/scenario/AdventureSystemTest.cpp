// The scenario layer frame by frame: typing speed in characters, the waits of
// the motion commands, skipping, and the end of a scenario.
#include <gtest/gtest.h>

#include <cmath>

#include <string>
#include <vector>

#include "AdventureFixture.h"
#include "game/scenario/CustomAdvEffect.h"
#include "platform/asset/Resources.h"
#include "platform/asset/TextAsset.h"

namespace {

const char* kTexts = R"({"Texts":[
  {"TextTag":"Ten","TextMsg":{"Jp":"あいうえおかきくけこ","En":"abcdefghij"}},
  {"TextTag":"Name","TextMsg":{"Jp":"{0}、行こう。","En":"{0}, let's go."}},
  {"TextTag":"Second","TextMsg":{"Jp":"二つ目。","En":"Second."}},
  {"TextTag":"Colour","TextMsg":{"Jp":"空が<color=#ff0000>赤い</color>ね","En":"x"}}]})";

class AdventureSystemTest : public AdventureFixture {
protected:
    void SetUp() override {
        AdventureFixture::SetUp();
        texts = std::make_unique<ScenarioTestTexts>(kTexts);
    }
    void TearDown() override {
        texts.reset();
        AdventureFixture::TearDown();
    }
    // Frames (counted from the first step) in which the shown count grew, until it reaches `until`.
    std::vector<int> TypingFrames(size_t until) {
        std::vector<int> grew;
        size_t last = ShownCount();
        for (int frame = 1; frame <= 60 && last < until; ++frame) {
            Step();
            if (ShownCount() != last) grew.push_back(frame);
            last = ShownCount();
        }
        return grew;
    }
    std::unique_ptr<ScenarioTestTexts> texts;
};

TEST_F(AdventureSystemTest, LinesTypeOneCharacterEveryOtherFrameAndWaitForClicks) {
    for (auto language : {LanguageJsonData::Language::Jp, LanguageJsonData::Language::En}) {
        MessageTextSystem::SetLanguage(language);
        system->SetScript("Message, Name:zadi, Tag:Ten\nMessage, Name:voz, Tag:Name\nWait\n");
        Step();  // the scenario starts; the first line becomes current
        EXPECT_EQ(Shown(), "");
        // 60 frames a second, 0.03 s a character: frames 1, 3, 5 ... 19.
        EXPECT_EQ(TypingFrames(10), (std::vector<int>{1, 3, 5, 7, 9, 11, 13, 15, 17, 19}));
        EXPECT_EQ(Shown(), language == LanguageJsonData::Language::Jp ? "あいうえおかきくけこ" : "abcdefghij");
        // The label is set when queued: both lines show the last speaker.
        EXPECT_EQ(Label(), MessageTextSystem::Vuze());
        EXPECT_TRUE(LabelShown());
        for (int i = 0; i < 30; ++i) Step();
        EXPECT_EQ(ShownCount(), 10u) << "a shown line stays until a click";
        Step(true);  // ends the first line
        Step();      // one empty frame between two lines
        EXPECT_EQ(Shown(), "");
        Step();
        Step(true);  // a click while typing shows the whole line
        EXPECT_EQ(Shown(), language == LanguageJsonData::Language::Jp ? "Mina、行こう。" : "Mina, let's go.");
        EXPECT_EQ(system->PartType(), AdventureSystem::AdvPartType::Adventure);
        Step(true);  // the second click ends it; the queue is empty and the script ends
        Step();
        EXPECT_EQ(system->PartType(), AdventureSystem::AdvPartType::Game);
        EXPECT_FALSE(LabelShown());
    }
}

TEST_F(AdventureSystemTest, AColourTagIsNeverCutWhileTyping) {
    system->SetScript("Message, Tag:Colour\nWait\n");
    std::vector<std::string> shown;
    for (int i = 0; i < 30; ++i) {
        Step();
        if (shown.empty() || shown.back() != Shown()) shown.push_back(Shown());
    }
    const std::vector<std::string> expected = {
        "", "空", "空が<color=#ff0000></color>", "空が<color=#ff0000>赤</color>", "空が<color=#ff0000>赤い</color>",
        "空が<color=#ff0000>赤い</color>ね"};
    EXPECT_EQ(shown, expected);
}

TEST_F(AdventureSystemTest, MotionsHoldTheScriptAndRefuseClicksUntilTheyEnd) {
    system->SetScript(
        "View, Instance:A, Image:Dizi, Position:Left\nMove, Instance:A, Position:Right\nSe, Name:none\n"
        "Move, Instance:A, Position:Center, Wait:false, Speed:fast\nTilt, Speed:2\n");
    Step();
    int frames = 0;
    platform::Vector2 landed;
    // The image arrives, then Move takes 0.2 s; clicks are refused meanwhile.
    while (frames < 60) {
        Step(true);
        ++frames;
        CharacterImage* a = Screen().FindCharacter("A");
        // Landing exactly on the target lets the script go on to the next Move in the same frame.
        if (a != nullptr && a->Position().x == 150.0f) {
            landed = a->Position();
            break;
        }
        EXPECT_FALSE(window->SkipOk) << frames;
    }
    EXPECT_EQ(landed, (platform::Vector2{150.0f, -200.0f}));
    EXPECT_GE(frames, 12);
    EXPECT_LE(frames, 16);
    // The second Move does not wait; the Tilt shakes the window for 0.8 s whatever its speed.
    const platform::Vector3 before = window->Window()->LocalPosition();
    Step();
    int tilt = 1;
    while (window->Window()->gameObject()->HasComponent<TiltAdvEffect>() && tilt < 120) {
        const platform::Vector3 p = window->Window()->LocalPosition();
        EXPECT_LE(std::abs(p.x - before.x), 8.0f);
        EXPECT_LE(std::abs(p.y - before.y), 8.0f);
        Step();
        ++tilt;
    }
    EXPECT_NEAR(tilt, 49, 2) << "0.8 s at 60 frames a second";
    Step();
    EXPECT_EQ(system->PartType(), AdventureSystem::AdvPartType::Game);
}

TEST_F(AdventureSystemTest, SkipEndsTheScenarioInTheSameFrameAndRestoresEverything) {
    look->Saturate = 0.8f;
    look->Backup();
    system->SetScript(
        "FilterSepia\nFilterHue, Value:0.3\nView, Instance:A, Image:DiziAction\nView, Instance:B, Image:Vuze\n"
        "Move, Instance:A, Position:Left, Speed:0.05\nMessage, Tag:Ten\nWait\n");
    EXPECT_TRUE(DialogManager::GameLock());
    for (int i = 0; i < 10; ++i) Step();
    // Filters add up: the hue keeps the sepia balance.
    EXPECT_EQ(look->Saturate, 0.0f);
    EXPECT_EQ(look->ColorBalance, (platform::Color{1.07f, 0.74f, 0.43f, 1.0f}));
    EXPECT_EQ(look->Hue, 0.3f);
    EXPECT_EQ(Screen().CharacterCount(), 2);
    EXPECT_TRUE(input->InputLock());
    Step(false, true);
    EXPECT_TRUE(system->ScriptEngine().IsEnd());
    EXPECT_EQ(system->PartType(), AdventureSystem::AdvPartType::Game);
    EXPECT_EQ(Screen().CharacterCount(), 0);
    EXPECT_EQ(look->Saturate, 0.8f);
    EXPECT_EQ(look->ColorBalance, platform::Color::White());
    EXPECT_EQ(look->Hue, 0.0f);
    EXPECT_FALSE(DialogManager::GameLock());
    EXPECT_FALSE(input->InputLock());
    EXPECT_TRUE(window->IsEmpty());
    // The message queued before the skip never shows.
    for (int i = 0; i < 10; ++i) Step();
    EXPECT_EQ(Shown(), "");
}

TEST_F(AdventureSystemTest, TheSkipButtonEndsAWaitingMoveAtTheNextStep) {
    bool skip = false;
    window->SetSkipEvent([&] { skip = true; });
    system->SetScript("View, Instance:A, Image:Vuze\nMove, Instance:A, Position:Right, Speed:0.1\nMessage, Tag:Ten\nWait\n");
    for (int i = 0; i < 5; ++i) Step();
    ASSERT_EQ(Screen().CharacterCount(), 1);
    ASSERT_TRUE(hud->_btnSkip->gameObject()->ActiveInHierarchy());
    Press(hud->UI(), "BottomUI/SkipButton");
    ASSERT_TRUE(skip);
    Step(false, skip);
    EXPECT_EQ(system->PartType(), AdventureSystem::AdvPartType::Game);
    EXPECT_EQ(Screen().CharacterCount(), 0);
    EXPECT_FALSE(hud->_btnSkip->gameObject()->ActiveInHierarchy()) << "no skip button outside a scenario";
}

TEST_F(AdventureSystemTest, AScriptWithoutWaitsRunsAndEndsInOneFrame) {
    system->SetScript("FilterNegaPosi\nFilterGrayScale\nView, Instance:A\nSe, Name:x\nMessage, Tag:Ten\nMessage, Tag:Second\n");
    EXPECT_EQ(system->PartType(), AdventureSystem::AdvPartType::Adventure);
    Step();
    EXPECT_EQ(system->PartType(), AdventureSystem::AdvPartType::Game);
    EXPECT_EQ(look->Threshold, 0.0f);
    EXPECT_EQ(look->Saturate, 1.0f);
    EXPECT_TRUE(window->IsEmpty()) << "lines without a Wait are dropped";
    EXPECT_EQ(window->GetBacklog().Logs().size(), 2u) << "but they reached the backlog";
    EXPECT_FALSE(input->InputLock());
    // The image that was still loading does not stay over the dungeon.
    platform::Headless::StepFrames(3);
    EXPECT_EQ(Screen().CharacterCount(), 0);
}

TEST_F(AdventureSystemTest, AFloorScriptThatIsMissingPlaysAsAFloorWithoutOne) {
    auto run = [this](const std::string& name) {
        platform::Routine routine = system->StartFloorScript(name, look);
        int frames = 0;
        while (routine.MoveNext() && frames < 30) {
            platform::Headless::Step();
            ++frames;
        }
        return frames;
    };
    EXPECT_LT(run("NoSuchScript"), 30);
    EXPECT_FALSE(input->InputLock());
    EXPECT_EQ(system->PartType(), AdventureSystem::AdvPartType::None);

    input->SetInputLock(true);
    const std::string script = "FilterHue, Value:0.5\nTilt\n";
    platform::Resources::Add("DeliveryResource/Script/Test_01",
                             std::make_shared<platform::TextAsset>("DeliveryResource/Script/Test_01",
                                                                   std::vector<uint8_t>(script.begin(), script.end())));
    look->Hue = 0.25f;
    EXPECT_LT(run("Test_01"), 30);
    EXPECT_EQ(system->PartType(), AdventureSystem::AdvPartType::Adventure);
    Step();
    EXPECT_EQ(look->Hue, 0.5f);
    for (int i = 0; i < 60; ++i) Step();
    EXPECT_EQ(system->PartType(), AdventureSystem::AdvPartType::Game);
    EXPECT_EQ(look->Hue, 0.25f) << "the settings saved at the floor's start come back";
    EXPECT_FALSE(input->InputLock());
}

TEST_F(AdventureSystemTest, ClicksAreIgnoredWhileTheBacklogIsOpenAndTwoFramesAfter) {
    system->SetScript("Message, Tag:Ten\nMessage, Tag:Second\nWait\n");
    for (int i = 0; i < 30; ++i) Step();
    ASSERT_EQ(ShownCount(), 10u);
    window->BtnOpenBacklog();
    Step(true);
    Step(true);
    window->BtnCloseBacklog();
    Step(true);  // the frame of the closing click
    Step(true);
    EXPECT_EQ(ShownCount(), 10u) << "the first line is still shown";
    EXPECT_TRUE(input->InputLock()) << "the scenario still holds the input after the log closed";
    Step(true);
    Step();
    EXPECT_EQ(Shown(), "");
}

}  // namespace
