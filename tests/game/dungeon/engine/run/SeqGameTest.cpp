/*
 * Plays single runs in the run scene against a scripted network and checks how they end. A test
 * starts a run through the fixture, ends it by retiring, by a death or by setting the main state,
 * and steps frames until another scene is requested, answering dialogs on the way. The network
 * replays queued results for each request and records what was sent, so the order of the reports
 * can be compared with the destination. The defeat tests stop once the run is over or back in play
 * and compare dialogs and payments instead. Queued results, items and stones must be in place
 * before the ending that uses them.
 */
#include <gtest/gtest.h>

#include <deque>
#include <map>
#include <string>
#include <vector>

#include "game/core/DialogManager.h"
#include "game/core/DialogUIBridge.h"
#include "game/core/SceneDef.h"
#include "game/core/SequenceManager.h"
#include "game/dungeon/engine/run/GameSingleton.h"
#include "game/data/LocalSaveSystem.h"
#include "game/data/MessageTextSystem.h"
#include "game/dungeon/engine/run/SeqGame.h"
#include "game/data/MessageTextSystem.h"
#include "game/data/SkillTypeJsonData.h"
#include "game/data/UseJsonData.h"
#include "game/dungeon/engine/characters/PlayerObject.h"
#include "game/items/model/ItemBag.h"
#include "game/items/model/UseItem.h"
#include "platform/codec/Bytes.h"
#include "platform/ui/Text.h"
#include "game/online/NetworkSystem.h"
#include "platform/object/SceneManager.h"
#include "platform/object/Time.h"
#include "platform/object/World.h"
#include "tests/game/core/BootTestSupport.h"
#include "tests/game/dungeon/map/MapTestUtil.h"
#include "tests/support/KernelTest.h"
#include "tests/support/ScriptedRandom.h"
#include "tests/game/dungeon/engine/RunSceneFixture.h"


namespace {
using runscene::SeqGameRun;
}  // namespace

TEST_F(SeqGameRun, ALostRunReportsInOrderAndGoesToStageSelection) {
    SeqGame* seq = StartRun(1);
    GameEngine* engine = seq->Engine();
    // An arbitrary count planted here so that it can be recognised as UseTurn in the uploaded
    // score.
    engine->TurnSystem().UseTurnCount = 17;
    engine->Retire();
    // The empty list means that no retry question is expected: every report gets through at the
    // first attempt.
    EXPECT_EQ(RunToLeave({}), SceneDef::StageSelect);
    EXPECT_EQ(network->Sent, (std::vector<std::string>{"FinishDungeon", "UploadDungeonScore", "GetPlayerData"}));
    ASSERT_EQ(network->Scores.size(), 1u);
    const RequestUploadDungeonScore& score = network->Scores[0];
    EXPECT_EQ(score.DungeonId, 3);
    EXPECT_EQ(score.IsClear, 0);
    EXPECT_EQ(score.UseTurn, 17);
    EXPECT_EQ(score.FloorNo, 1);
    EXPECT_EQ(score.R, 40);
    EXPECT_EQ(score.B, 7);
    EXPECT_EQ(score.WeaponId, -1);
    EXPECT_EQ(score.ArmorId, -1);
    EXPECT_EQ(score.WR + score.WG + score.WB + score.AR + score.AG + score.AB, 0);
}

TEST_F(SeqGameRun, AClearAboveThePlayersRankUpdatesItAndGoesHome) {
    SeqGame* seq = StartRun(1);
    // Setting the state directly ends the run with neither a death nor a retirement, and the run
    // counts that as a clear.
    seq->Engine()->MainState = GameEngine::GameState::GameOver;
    EXPECT_EQ(RunToLeave({}), SceneDef::Home);
    EXPECT_EQ(network->Sent,
              (std::vector<std::string>{"FinishDungeon", "UploadDungeonScore", "UpdateRank", "GetPlayerData"}));
    // The rank sent is the number given to StartRun. The request goes out between the score and
    // the player's data.
    EXPECT_EQ(network->Ranks, std::vector<int>{1});
    EXPECT_EQ(network->Scores[0].IsClear, 1);
}

TEST_F(SeqGameRun, FailedReportsAskAtMostThreeTimesThenGoHome) {
    SeqGame* seq = StartRun(1);
    // Every pass fails at a different report; the other reports are still sent.
    network->Results["FinishDungeon"] = {false, true, true, false};
    // The lists are read by attempt: the first pass fails at FinishDungeon, the second at
    // UploadDungeonScore, the third at UpdateRank and the fourth at FinishDungeon again. No pass
    // is complete, so every one of them leads to a failure.
    network->Results["UploadDungeonScore"] = {true, false, true, true};
    network->Results["UpdateRank"] = {true, true, false, true};
    seq->Engine()->MainState = GameEngine::GameState::GameOver;
    int questions = 0;
    // Three yes answers use up the three retries. The fourth failure asks nothing more and the run
    // leaves for home.
    EXPECT_EQ(RunToLeave({true, true, true}, &questions), SceneDef::Home);
    EXPECT_EQ(questions, 3);
    EXPECT_EQ(seq->RetryCount(), 3);
    // One first pass and three retries make four sends. A failed FinishDungeon does not hold back
    // the score, so both counts are the same.
    EXPECT_EQ(std::count(network->Sent.begin(), network->Sent.end(), "FinishDungeon"), 4);
    EXPECT_EQ(std::count(network->Sent.begin(), network->Sent.end(), "UploadDungeonScore"), 4);
    // The player's data is fetched only after a pass in which every report was delivered, and here
    // there is none.
    EXPECT_EQ(std::count(network->Sent.begin(), network->Sent.end(), "GetPlayerData"), 0);
}

TEST_F(SeqGameRun, ARetryThatSucceedsAndADeclinedRetry) {
    SeqGame* seq = StartRun(0);
    // Only the first send is scripted to fail. The second pass finds the list used up and
    // succeeds.
    network->Results["FinishDungeon"] = {false};
    seq->Engine()->MainState = GameEngine::GameState::GameOver;
    EXPECT_EQ(RunToLeave({true}), SceneDef::StageSelect);
    // A retry repeats the whole pass, so the score is uploaded again although its first upload
    // went through. There is no UpdateRank, because a run started with 0 does not exceed the
    // player's rank.
    EXPECT_EQ(network->Sent, (std::vector<std::string>{"FinishDungeon", "UploadDungeonScore", "FinishDungeon",
                                                       "UploadDungeonScore", "GetPlayerData"}));
}

TEST_F(SeqGameRun, DecliningTheRetryGoesHome) {
    SeqGame* seq = StartRun(0);
    network->Results["UploadDungeonScore"] = {false};
    seq->Engine()->MainState = GameEngine::GameState::GameOver;
    EXPECT_EQ(RunToLeave({false}), SceneDef::Home);
    // The counter counts retries made, not questions asked, so a declined one leaves it at 0.
    EXPECT_EQ(seq->RetryCount(), 0);
}

class SeqGameAbandon : public SeqGameRun, public ::testing::WithParamInterface<bool> {};

// A run without floors, or whose floor never generates (no arrangement: 300
// attempts), is abandoned loudly: home, no reports. A floor that never
// generates also tells the player in an OK dialog first.
TEST_P(SeqGameAbandon, ARunThatCannotBeSetUpGoesHomeWithoutReports) {
    // False leaves the dungeon with no floors at all; true adds one floor whose record holds no
    // arrangements.
    const bool floorFails = GetParam();
    auto dungeon = std::make_shared<DungeonJsonData>();
    if (floorFails) dungeon->Floors.push_back(std::make_shared<FloorJsonData>());
    GameEngine::SettingData setting;
    setting.DungeonData = dungeon;
    testsupport::LogCapture log;
    ASSERT_TRUE(sequencer->NextScene(SceneDef::Game, true, SequenceManager::Priority::Normal, setting));
    std::string requested;
    int dialogs = 0;
    // The limit leaves room for the failed attempts at generating a floor. If the run never
    // leaves, requested stays empty and the check after the loop fails instead of the test
    // hanging.
    for (int i = 0; i < 2000 && requested.empty(); ++i) {
        Frame();
        if (DialogUIBridge* dialog = OpenQuestion()) {
            ++dialogs;
            ASSERT_NE(dialog->Title(), nullptr);
            EXPECT_EQ(dialog->Title()->text(), MessageTextSystem::FloorSetupErrorTitle());
            // Nothing leaves while the player has not read it.
            EXPECT_TRUE(sequencer->Request().SceneName.empty() || sequencer->Request().SceneName == SceneDef::Game);
            dialog->OnClickOk();
        }
        // The request for the game scene itself can still be seen here, so only a different,
        // non-empty name counts as leaving.
        const std::string& r = sequencer->Request().SceneName;
        if (!r.empty() && r != SceneDef::Game) requested = r;
    }
    EXPECT_EQ(requested, SceneDef::Home);
    EXPECT_EQ(dialogs, floorFails ? 1 : 0);
    // Exactly one error is logged in either case: the failure is reported, but not once per
    // attempt.
    EXPECT_EQ(log.errors.size(), 1u);
    EXPECT_TRUE(network->Sent.empty());
}
INSTANTIATE_TEST_SUITE_P(Cases, SeqGameAbandon, ::testing::Bool());

class SeqGameRankTwo : public SeqGameRun, public ::testing::WithParamInterface<int> {};

// The first clear of a rank-two dungeon shows the epilogue a second after the
// reports, without the result; a failed report asks first.
TEST_P(SeqGameRankTwo, EpilogueOnlyOnTheFirstClearWithEveryReportDelivered) {
    struct Case {
        bool FirstClear;
        bool UpdateRankFails;
        std::string_view Destination;
        std::vector<std::string> Sent;
    };
    // A first clear with all reports delivered goes to the epilogue and never fetches the player's
    // data. A later clear fetches it and goes home. A first clear whose rank update fails goes
    // home once the retry is declined, again without the data.
    const Case cases[] = {
        {true, false, SceneDef::Epilogue, {"FinishDungeon", "UploadDungeonScore", "UpdateRank"}},
        {false, false, SceneDef::Home, {"FinishDungeon", "UploadDungeonScore", "UpdateRank", "GetPlayerData"}},
        {true, true, SceneDef::Home, {"FinishDungeon", "UploadDungeonScore", "UpdateRank"}},
    };
    const Case& c = cases[GetParam()];
    platform::GameObject* saveObject = platform::GameObject::Create("LocalSave");
    LocalSaveSystem* save = saveObject->AddComponent<LocalSaveSystem>();
    // The save object is created before the run starts and has to outlive scene loads, because
    // FirstClear is read when the run ends.
    platform::Object::DontDestroyOnLoad(saveObject);
    save->FirstClear = c.FirstClear;
    network->Results["UpdateRank"] = {!c.UpdateRankFails};
    SeqGame* seq = StartRun(2);
    seq->Engine()->MainState = GameEngine::GameState::GameOver;
    // Taken just before the run is played out, so the difference below includes the second's wait
    // before the epilogue.
    const float before = platform::Time::GameTime();
    int questions = 0;
    // The single no is used only in the case with the failed rank update; the other two ask no
    // question, which the count below confirms.
    EXPECT_EQ(RunToLeave({false}, &questions), c.Destination);
    EXPECT_EQ(questions, c.UpdateRankFails ? 1 : 0);
    if (c.Destination == SceneDef::Epilogue) {
        EXPECT_GE(platform::Time::GameTime() - before, 1.0f);
    }
    EXPECT_EQ(network->Sent, c.Sent);
    // The result screen follows the player's data; the epilogue has none.
    EXPECT_EQ(result.Shown, c.Sent.back() == "GetPlayerData");
}
INSTANTIATE_TEST_SUITE_P(Cases, SeqGameRankTwo, ::testing::Values(0, 1, 2));

namespace {

// The defeat of a run: which dialogs come, in order, and what the run does
// with the answers. The policy answers each dialog by its title.
class DefeatMatrix : public SeqGameRun {
protected:
    // The texts give every dialog a distinct title, which is what the policy in Die matches on.
    // "{0} of {1}" makes the numbers of the continue offer readable in a test.
    void SetUp() override {
        SeqGameRun::SetUp();
        MessageTextSystem::LoadGameText(platform::AsBytes(
            R"({"DavevaTitle":{"Jp":"Revive"},"ContinueTitle":{"Jp":"Continue"},
                "ContinueMsg":{"Jp":"{0} of {1}"},"MemoryTitle":{"Jp":"Memory"}})"));
        seq = StartRun(0);
        engine = seq->Engine();
        player = engine->Player();
        // Stands in for the payment: it records the split between free and paid stones, lets one
        // frame pass and then reports the outcome. paymentGoesThrough is read at that moment, so a
        // test may still change it after SetUp.
        engine->PayContinue = [this](int free, int paid, std::function<void(bool)> onComplete) -> platform::Routine {
            payments.push_back({free, paid});
            co_yield nullptr;
            onComplete(paymentGoesThrough);
        };
    }
    void TearDown() override {
        // The texts are loaded through a static call and would otherwise stay in force for later
        // tests.
        MessageTextSystem::LoadGameText(platform::AsBytes("{}"));
        SeqGameRun::TearDown();
    }
    // Wraps a skill in a use-item record and puts the item in the player's bag, where the defeat
    // looks for it. Must be called after SetUp has fetched the player.
    std::shared_ptr<ItemData> UseItemOf(std::shared_ptr<SkillTypeJsonData> skill, int id) {
        auto record = std::make_shared<UseJsonData>();
        record->Id = id;
        record->Ref_SkillJsonData = std::move(skill);
        auto item = std::make_shared<UseItem>();
        item->Initialize(record, 0, ColorRGB{}, true, -1, false);
        player->ItemBag().AddItem(item);
        return item;
    }
    void Revive() {
        auto drop = std::make_shared<DavevaDropJsonData>();
        // Chosen so that one channel adds up plainly and another runs past its upper limit in the
        // colour test below.
        drop->UpColor = ColorRGB(30.0f, 0.0f, 250.0f);
        UseItemOf(drop, 80);
    }
    void Memory() { UseItemOf(std::make_shared<MemoryPrisnJsonData>(), 81); }
    // Sets both balances and the price of one continue. A continue may be paid from the two
    // balances together.
    void Stones(int free, int bought, int price) {
        network->PlayerData.StoneVezudovFree = free;
        network->PlayerData.StoneVezudov = bought;
        network->AccountData().ContinueStone = price;
    }
    // Kills the player and plays until the run is back in play or over,
    // answering each dialog from the policy.
    void Die(std::map<std::string, bool> policy, bool retire = false) {
        if (retire)
            engine->Retire();
        else
            player->SetGameover(engine);
        // Bounded, so a defeat that never settles ends the helper and leaves the verdict to the
        // checks of the calling test.
        for (int i = 0; i < 600; ++i) {
            Frame();
            if (DialogUIBridge* d = OpenQuestion()) {
                const std::string title = d->Title() ? d->Title()->text() : "";
                dialogs.push_back(title);
                if (title == "Continue") continueText = TextsUnder(d->gameObject());
                // A title missing from the policy is answered with no. The count comes first
                // because operator[] would insert the missing key.
                const bool yes = policy.count(title) ? policy[title] : false;
                // The memory dialog is closed with OK whatever the policy says, while the others
                // get a yes or no.
                if (title == "Memory")
                    d->OnClickOk();
                else
                    Answer(yes);
            }
            if (engine->MainState == GameEngine::GameState::GameOver) return;
            // In the first three frames (i = 0 to 2) a state that looks like play does not end the
            // loop, which gives the defeat time to take effect.
            if (!player->IsDeath() && engine->CurrentState() == GameEngine::State::GameMain && i > 2) return;
        }
    }

    // Every text of a screen, joined, so a line can be looked for in it.
    static std::string TextsUnder(const platform::GameObject* object) {
        // Walks depth first, an object's own text before its children's. The "|" after each text
        // keeps a search from matching across two neighbouring ones.
        std::string all;
        if (auto* t = object->GetComponent<platform::Text>()) all += t->text() + "|";
        for (const platform::GameObject* child : object->Children()) all += TextsUnder(child);
        return all;
    }

    SeqGame* seq = nullptr;
    GameEngine* engine = nullptr;
    PlayerObject* player = nullptr;
    std::vector<std::string> dialogs;
    std::string continueText;
    std::vector<std::pair<int, int>> payments;
    bool paymentGoesThrough = true;
};

}  // namespace

TEST_F(DefeatMatrix, ReviveItemFirstThenMemoryWhenDeclined) {
    Revive();
    Memory();
    // Ten stones would pay for a continue at 5, yet none is offered: with a revive item in the
    // bag, declining it leads straight to the memory dialog.
    Stones(10, 0, 5);
    Die({{"Revive", false}});
    EXPECT_EQ(dialogs, (std::vector<std::string>{"Revive", "Memory"}));
    EXPECT_TRUE(engine->IsDeath);
    // The memory item is used up by its dialog, while the declined revive item stays in the bag
    // and nothing is paid.
    EXPECT_EQ(player->ItemBag().HasMemoryPrisn(), nullptr);
    EXPECT_NE(player->ItemBag().HasDavevaDrop(), nullptr);
    EXPECT_TRUE(payments.empty());
}

TEST_F(DefeatMatrix, AReviveItemBringsThePlayerBackWithItsColourAndTenTurns) {
    Revive();
    const int turns = engine->TurnSystem().UseTurnCount;
    // Set against the item's 30 and 250: red becomes 40 + 30 = 70, and blue would be 7 + 250 = 257
    // but stops at 255.
    player->Param->Status() = ColorRGB(40.0f, 0.0f, 7.0f);
    Die({{"Revive", true}});
    EXPECT_EQ(dialogs, (std::vector<std::string>{"Revive"}));
    EXPECT_FALSE(engine->IsDeath);
    EXPECT_EQ(engine->CurrentState(), GameEngine::State::GameMain);
    EXPECT_EQ(player->Param->Life, player->Param->LifeMax);
    EXPECT_FLOAT_EQ(player->Param->Status().R, 70.0f);
    EXPECT_FLOAT_EQ(player->Param->Status().B, 255.0f);
    // Being revived costs ten turns on top of those already used.
    EXPECT_EQ(engine->TurnSystem().UseTurnCount, turns + 10);
    EXPECT_EQ(player->ItemBag().HasDavevaDrop(), nullptr);
}

TEST_F(DefeatMatrix, AContinueSpendsFreeStonesFirstAndIsOfferedOncePerRun) {
    // Three free and five bought stones make 8 against a price of 5, hence the text "5 of 8". The
    // free ones go first, so the payment is 3 free and 2 bought.
    Stones(3, 5, 5);
    Die({{"Continue", true}});
    EXPECT_EQ(dialogs, (std::vector<std::string>{"Continue"}));
    EXPECT_NE(continueText.find("5 of 8"), std::string::npos) << continueText;
    EXPECT_EQ(payments, (std::vector<std::pair<int, int>>{{3, 2}}));
    EXPECT_EQ(engine->CurrentState(), GameEngine::State::GameMain);
    // The run's only continue is now spent, and that count, not the balance, is what rules out a
    // second offer.
    EXPECT_EQ(engine->PhenixRemain(), 0);
    // A second death: no continue any more, and nothing else to offer.
    dialogs.clear();
    Die({{"Continue", true}});
    EXPECT_TRUE(dialogs.empty());
    EXPECT_TRUE(engine->IsDeath);
}

TEST_F(DefeatMatrix, ARefusedPaymentRevivesNobody) {
    Stones(5, 0, 5);
    paymentGoesThrough = false;
    Die({{"Continue", true}});
    // The payment was attempted once; the refusal ends the run without asking again.
    EXPECT_EQ(payments.size(), 1u);
    EXPECT_TRUE(engine->IsDeath);
    EXPECT_EQ(engine->MainState, GameEngine::GameState::GameOver);
}

TEST_F(DefeatMatrix, NoOfferWithoutTheStonesAndNoneAfterRetiring) {
    struct Case {
        int Free, Bought, Price;
        bool Revive, Memory, Retire;
        std::vector<std::string> Dialogs;
    };
    // In order: 2 + 2 stones fall short of 5; a price of 0 means no offer even with stones in
    // hand; a declined continue is followed by the memory dialog; retiring skips every dialog
    // although items and stones are there.
    const Case cases[] = {
        {2, 2, 5, false, false, false, {}},
        {5, 0, 0, false, false, false, {}},
        {9, 9, 5, false, true, false, {"Continue", "Memory"}},
        {9, 9, 5, true, true, true, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Dialogs.size());
        // Each case needs a fresh run, so the fixture is taken down and set up again by hand. The
        // framework's own SetUp and TearDown form the outer pair. The dialogs are cleared
        // separately because SetUp does not touch them.
        TearDown();
        dialogs.clear();
        SetUp();
        if (c.Revive) Revive();
        if (c.Memory) Memory();
        Stones(c.Free, c.Bought, c.Price);
        // The empty policy declines every offer, so all the dialogs that can come do come.
        Die({}, c.Retire);
        EXPECT_EQ(dialogs, c.Dialogs);
        EXPECT_TRUE(engine->IsDeath);
        // Retiring keeps the memory item: it was never asked for.
        if (c.Retire) {
            EXPECT_NE(player->ItemBag().HasMemoryPrisn(), nullptr);
        }
    }
}
