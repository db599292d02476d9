// The run's way through the real scene: the goal's item report with its wait
// and retry, the finds joining the stock on a clear, the in-run menu, the
// floor banner and look settings per floor, and the result screen with its
// music before the run leaves.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "game/data/MessageTextSystem.h"
#include "game/data/SkillTypeJsonData.h"
#include "game/data/TextFormat.h"
#include "game/data/UseJsonData.h"
#include "game/dungeon/engine/hud/BattleMainUIBridge.h"
#include "game/dungeon/engine/hud/BattleMenuUIBridge.h"
#include "game/dungeon/engine/hud/BattleStartEndUIBridge.h"
#include "game/dungeon/engine/run/GameProductionBridge.h"
#include "game/dungeon/engine/run/GraphicSetting.h"
#include "game/dungeon/engine/hud/Indicator.h"
#include "game/items/model/CustomItemPanel.h"
#include "game/items/model/UseItem.h"
#include "platform/render/PostProcess.h"
#include "tests/game/dungeon/engine/RunSceneFixture.h"

namespace {

// Slack for float rounding when two game times are subtracted.
constexpr float kEpsilon = 1e-4f;

class RunFlow : public runscene::SeqGameRun {
protected:
    // Steps until the condition holds (at most the given frames); tells whether it did.
    bool StepUntil(const std::function<bool()>& done, int frames = 600) {
        // The condition is tested before each step, so one that already holds costs no frame. The
        // test after the loop catches a condition met by the very last frame.
        for (int i = 0; i < frames; ++i) {
            if (done()) return true;
            Frame();
        }
        return done();
    }
    // Steps until a dialog opens, answers it and gives its title.
    std::string AnswerNext(bool yes) {
        // A dialog that never opens comes back as a text no title matches, so the caller's
        // comparison fails without a null question being touched.
        if (!StepUntil([] { return OpenQuestion() != nullptr; })) return "no dialog";
        // The title is taken before the answer, since answering may close the dialog. The frame
        // afterwards lets the answer take effect before the caller looks for the next dialog.
        const std::string title = TitleOf(OpenQuestion());
        Answer(yes);
        Frame();
        return title;
    }
    // Steps on the goal and agrees to go down.
    void TakeTheGoal(GameEngine* engine) {
        // Raises the request directly, so the player doesn't have to be walked to the goal cell.
        engine->NextFloorRequest();
        EXPECT_EQ(AnswerNext(true), MessageTextSystem::UI_Confirm());
    }
    static bool In(GameEngine* engine, GameEngine::State state) { return engine->CurrentState() == state; }
};

}  // namespace

TEST_F(RunFlow, ARunEndsOnTheResultScreenWithItsMusicAndItsConfirmLeavesForTheDestination) {
    struct Case {
        const char* what;
        bool retire;
        int dungeonRank;
        std::string_view destination;
        std::vector<std::string> sent;
    };
    // The sent calls are compared in order. Only a cleared run reports lost items, and only a
    // clear above the player's rank, here 1 against 0, adds UpdateRank and leads to Home instead
    // of the stage selection.
    const std::vector<Case> cases = {
        {"retired", true, 1, SceneDef::StageSelect, {"FinishDungeon", "UploadDungeonScore", "GetPlayerData"}},
        {"cleared above the player's rank", false, 1, SceneDef::Home,
         {"ItemLost", "FinishDungeon", "UploadDungeonScore", "UpdateRank", "GetPlayerData"}},
        {"cleared at the player's rank", false, 0, SceneDef::StageSelect,
         {"ItemLost", "FinishDungeon", "UploadDungeonScore", "GetPlayerData"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The framework sets the fixture up once per test, so each case tears the world down and
        // builds it again to keep sent calls, scores and results apart. The last case is torn down
        // by the framework.
        TearDown();
        SetUp();
        // Sound has to be on for the music checks below, and the account name reappears in the
        // expected result message.
        WithSound();
        network->AccountData().SetName("Mina");
        SeqGame* seq = StartRun(c.dungeonRank);
        GameEngine* engine = seq->Engine();
        if (c.retire)
            engine->Retire();
        else
            TakeTheGoal(engine);
        EXPECT_EQ(RunToLeave({}), c.destination);
        EXPECT_EQ(network->Sent, c.sent);
        EXPECT_TRUE(result.Shown);
        EXPECT_FALSE(result.LeftBeforeConfirm) << "the screen waits for the player";
        EXPECT_TRUE(result.MusicPlaying);
        EXPECT_FALSE(result.MusicAfterConfirm) << "the confirm stops the result music";
        const std::string outcome = c.retire ? MessageTextSystem::UI_Result_Msg3() : MessageTextSystem::UI_Result_Msg2();
        EXPECT_EQ(result.Message, TextFormat::Format(outcome, {"Mina"}));
        ASSERT_EQ(network->Scores.size(), 1u);
        EXPECT_EQ(network->Scores[0].IsClear, c.retire ? 0 : 1);
        EXPECT_EQ(network->Scores[0].FloorNo, 1) << "a cleared run reports the floor it ended on";
    }
}

TEST_F(RunFlow, TheGoalReportsTheItemsUsedUpThenWaitsAQuarterSecondBeforeLeavingTheFloor) {
    // With two floors the goal leads on to the next floor, so the run passes through FadeOut and
    // does not end.
    GameEngine* engine = StartRun(0, 2)->Engine();
    TakeTheGoal(engine);
    ASSERT_TRUE(StepUntil([&] { return In(engine, GameEngine::State::FadeOut); }));
    const float left = platform::Time::GameTime();
    ASSERT_EQ(network->ItemLostAnswered.size(), 1u);
    // Measured from the moment the report was answered, not from when it was sent, so the length
    // of the request does not count.
    const float waited = left - network->ItemLostAnswered[0];
    EXPECT_GE(waited, 0.25f - kEpsilon);
    // The state can only change on a frame, so up to two frames are allowed on top. At 60 frames a
    // second that is an upper limit of about 0.283 s.
    EXPECT_LE(waited, 0.25f + 2.0f * platform::Time::DeltaTime() + kEpsilon);
    EXPECT_EQ(network->Sent, std::vector<std::string>{"ItemLost"}) << "no end-of-run report between floors";
}

// The parameter is an index into the table of cases inside the test, so a new row also needs its
// index in the instantiation below.
class RunFlowRetry : public RunFlow, public ::testing::WithParamInterface<int> {};

// A failed item report at the goal asks again as often as it fails, without
// the floor question; declining abandons the run for home without reports.
TEST_P(RunFlowRetry, AFailedItemReportAsksToRetryAndNoGoesHome) {
    struct Case {
        // Results for successive item reports, used from the front.
        std::deque<bool> reports;
        std::vector<bool> answers;  // after the floor question
        std::vector<std::string> titles;
        bool leavesFloor;
    };
    const std::string ask = MessageTextSystem::UI_Confirm(), error = MessageTextSystem::NetworkError();
    // First row: the floor question is accepted, two reports fail and each opens an error dialog
    // answered with yes, and the third succeeds, giving three titles and three sends. Second row:
    // one report fails and the no ends the run after a single send.
    const Case cases[] = {
        {{false, false, true}, {true, true}, {ask, error, error}, true},
        {{false}, {false}, {ask, error}, false},
    };
    const Case& c = cases[GetParam()];
    network->Results["ItemLost"] = c.reports;
    GameEngine* engine = StartRun(0, 2)->Engine();
    engine->NextFloorRequest();
    // The floor question gives the first title; the case's own answers cover only the error
    // dialogs after it.
    std::vector<std::string> titles{AnswerNext(true)};
    for (bool yes : c.answers) titles.push_back(AnswerNext(yes));
    EXPECT_EQ(titles, c.titles);
    if (c.leavesFloor) {
        EXPECT_TRUE(StepUntil([&] { return In(engine, GameEngine::State::FadeOut); }));
        EXPECT_EQ(network->Sent, std::vector<std::string>(3, "ItemLost"));
    } else {
        EXPECT_TRUE(StepUntil([&] { return !Requested().empty(); }));
        EXPECT_EQ(Requested(), SceneDef::Home);
        EXPECT_EQ(network->Sent, std::vector<std::string>{"ItemLost"}) << "abandoned without end-of-run reports";
    }
}
INSTANTIATE_TEST_SUITE_P(Cases, RunFlowRetry, ::testing::Values(0, 1));

TEST_F(RunFlow, ClearingTheLastFloorAddsEveryFindToTheStockWithItsOwnValues) {
    GameEngine* engine = StartRun(0)->Engine();
    ItemBag& bag = engine->Player()->ItemBag();
    // Puts an item straight into the player's bag. The bring flag marks it as carried in from the
    // stock, as opposed to found during the run.
    const auto add = [&bag](int id, bool bring, int multiId, int strong, ColorRGB view) {
        auto record = std::make_shared<UseJsonData>();
        record->Id = id;
        record->Ref_SkillJsonData = std::make_shared<DavevaDropJsonData>();
        auto item = std::make_shared<UseItem>();
        item->Initialize(record, strong, ColorRGB{}, true, multiId, false);
        item->SetBring(bring);
        item->SetViewColor(view);
        bag.AddItem(item);
    };
    add(71, false, 4, 2, ColorRGB(12.7f, 30.2f, 255.9f));
    add(72, true, 5, 0, ColorRGB(1.0f, 1.0f, 1.0f));
    add(73, false, 6, 3, ColorRGB(0.9f, 99.5f, 0.0f));
    TakeTheGoal(engine);
    // A cleared last floor also ends in GameOver, and by then the finds have been added to the
    // stock.
    ASSERT_TRUE(StepUntil([&] { return In(engine, GameEngine::State::GameOver); }));
    const ItemStock& stock = network->ItemStock();
    ASSERT_EQ(stock.GetCount(), 2) << "the carried-in item is in the stock already, not again";
    struct Expected {
        int id, multiId, strong, r, g, b;
    };
    // Colour channels are cut to whole numbers, not rounded: 12.7 becomes 12, 255.9 becomes 255,
    // 99.5 becomes 99 and 0.9 becomes 0.
    const Expected expected[] = {{71, 4, 2, 12, 30, 255}, {73, 6, 3, 0, 99, 0}};
    // The stock keeps the order of the bag, so 71 is followed directly by 73.
    for (int i = 0; i < 2; ++i) {
        const auto entry = stock.Get(i);
        const Expected& e = expected[i];
        EXPECT_EQ(entry->ItemId, e.id);
        EXPECT_FALSE(entry->Bring);
        EXPECT_EQ(entry->MultiId, e.multiId);
        EXPECT_EQ(entry->Strong, e.strong);
        EXPECT_EQ((std::vector<int>{entry->R, entry->G, entry->B}), (std::vector<int>{e.r, e.g, e.b}));
    }
}

TEST_F(RunFlow, TheMenuOpensFromTheHudClosesAgainAndRetiresOnlyWhilePlaying) {
    SeqGame* seq = StartRun(0, 2);
    GameEngine* engine = seq->Engine();
    BattleMainUIBridge* hud = engine->BattleMainUI();
    BattleMenuUIBridge* menu = engine->MenuUI();
    ASSERT_NE(hud, nullptr);
    ASSERT_NE(menu, nullptr);
    ASSERT_NE(hud->GetMenuButton(), nullptr);
    EXPECT_FALSE(menu->IsActive()) << "hidden until asked for";

    // Invoke runs the button's handlers directly, so the menu has to be showing without a frame in
    // between.
    hud->GetMenuButton()->onClick.Invoke();
    EXPECT_TRUE(menu->IsActive());
    EXPECT_FALSE(CustomItemPanel::ViewDetail) << "item panels rest while the menu shows";
    menu->Close->onClick.Invoke();
    EXPECT_FALSE(menu->IsActive());
    EXPECT_TRUE(CustomItemPanel::ViewDetail);
    // A few frames go by to show that opening and closing the menu leaves nothing behind that
    // would later stop or retire the run.
    for (int i = 0; i < 10; ++i) Frame();
    EXPECT_EQ(engine->CurrentState(), GameEngine::State::GameMain);
    EXPECT_FALSE(engine->IsRetire());

    // During the floor question the retire does nothing and the menu stays.
    engine->NextFloorRequest();
    // The question has to be open before the menu is used; until then the run could still be in
    // play, where a retire is accepted.
    ASSERT_TRUE(StepUntil([] { return OpenQuestion() != nullptr; }));
    hud->GetMenuButton()->onClick.Invoke();
    menu->Retire->onClick.Invoke();
    EXPECT_TRUE(menu->IsActive());
    EXPECT_FALSE(engine->IsRetire());
    menu->Close->onClick.Invoke();
    // Declining brings the run back into play on the same floor, which the real retire below
    // depends on.
    Answer(false);
    ASSERT_TRUE(StepUntil([&] { return In(engine, GameEngine::State::GameMain); }));

    hud->GetMenuButton()->onClick.Invoke();
    menu->Retire->onClick.Invoke();
    // An accepted retire closes the menu itself, unlike the refused one above, and the player is
    // dead before another frame runs.
    EXPECT_FALSE(menu->IsActive());
    EXPECT_TRUE(engine->IsRetire());
    EXPECT_TRUE(engine->Player()->IsDeath());
    int questions = 0;
    // The counter tells how many dialogs came up on the way out, so a revival offer would show as
    // a number above zero.
    EXPECT_EQ(RunToLeave({}, &questions), SceneDef::StageSelect);
    EXPECT_EQ(questions, 0) << "a retired run offers no revival";
    EXPECT_TRUE(engine->IsDeath);
    EXPECT_TRUE(result.Shown);
}

TEST_F(RunFlow, EachFloorStartsBehindTheBannerWithItsNumberAndTheLookReachesTheCamera) {
    GameEngine* engine = StartRun(0, 2)->Engine();
    GameProductionBridge* production = engine->GameProduction();
    ASSERT_NE(production, nullptr);
    BattleStartEndUIBridge* banner = production->Banner();
    ASSERT_NE(banner, nullptr);
    // The run is already in play here: the banner keeps the first floor's texts although its
    // canvas is hidden.
    EXPECT_EQ(banner->NameText()->text(), "Root Forest");
    EXPECT_EQ(banner->FloorText()->text(), "1Ｆ");
    EXPECT_FALSE(production->Canvas()->gameObject()->ActiveSelf()) << "the card lifted off the first floor";
    ASSERT_NE(engine->Indicator(), nullptr);
    EXPECT_EQ(engine->Indicator()->GetFloorNo(), 1);

    // The look settings: the fog mask's colour, the scenario's filters and the camera's grading.
    GraphicSetting* look = engine->GraphicSetting();
    ASSERT_NE(look, nullptr);
    look->Bright = 0.5f;
    // The changed brightness reaches the camera during a frame, so one has to run before the
    // post-process is read.
    Frame();
    EXPECT_EQ(look->DungeonMaskColor, (platform::Color{0, 0, 0, 0.2f}));
    EXPECT_EQ(engine->GetAdventureParam().GraphicSetting, look);
    ASSERT_NE(engine->MapCamera(), nullptr);
    auto* post = engine->MapCamera()->GetComponent<platform::PostProcess>();
    ASSERT_NE(post, nullptr);
    EXPECT_EQ(post->brightness, 0.5f);

    TakeTheGoal(engine);
    ASSERT_TRUE(StepUntil([&] { return In(engine, GameEngine::State::FadeOut); }));
    // The card is checked one frame after FadeOut is first seen, when it has to be up with the
    // next floor's number.
    Frame();
    EXPECT_TRUE(production->Canvas()->gameObject()->ActiveSelf());
    EXPECT_EQ(banner->FloorText()->text(), "2Ｆ");
    ASSERT_TRUE(StepUntil([&] { return In(engine, GameEngine::State::FadeIn); }));
    EXPECT_EQ(engine->Indicator()->GetFloorNo(), 2) << "the HUD shows the new floor before the card lifts";
    // The background is still fully opaque when the fade-in begins, so the change of the floor
    // number happens out of the player's sight.
    EXPECT_FLOAT_EQ(banner->Background()->color.a, 1.0f);
    ASSERT_TRUE(StepUntil([&] { return In(engine, GameEngine::State::GameMain); }));
    EXPECT_FALSE(production->Canvas()->gameObject()->ActiveSelf());
    EXPECT_EQ(look->Bright, 0.5f) << "the look lasts the run";
}

TEST_F(RunFlow, TheShareButtonIsHiddenInLocalServerMode) {
    // Asserted first because the hidden button is expected only in this mode; in another mode the
    // check below would say nothing.
    ASSERT_TRUE(network->IsLocalServer()) << "no service is configured in the tests";
    BattleMainUIBridge* hud = StartRun(0)->Engine()->BattleMainUI();
    ASSERT_NE(hud, nullptr);
    ASSERT_NE(hud->GetTwitterButton(), nullptr);
    EXPECT_FALSE(hud->GetTwitterButton()->gameObject()->ActiveSelf());
}
