/*
 * Plays a dungeon run frame by frame, from the request for its scene to the request for the next
 * one, and checks which reports go out, in what order, and where the game heads afterwards. The
 * fixture launches the game with a spy as the network, StartRun brings the engine to its main
 * state, and a test then forces an ending and lets RunToLeave step on while it answers dialogs.
 * Scripted replies have to be queued before the ending is forced, because a report takes its reply
 * from the queue as it is sent.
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
#include "game/dungeon/engine/GameSingleton.h"
#include "game/data/LocalSaveSystem.h"
#include "game/data/MessageTextSystem.h"
#include "game/dungeon/engine/SeqGame.h"
#include "game/online/NetworkSystem.h"
#include "platform/object/SceneManager.h"
#include "platform/object/Time.h"
#include "platform/object/World.h"
#include "tests/game/core/BootTestSupport.h"
#include "tests/game/dungeon/map/MapTestUtil.h"
#include "tests/support/KernelTest.h"
#include "tests/support/ScriptedRandom.h"

namespace {

// Answers each report from a script (true once the script runs out) and
// records what was sent.
class SpyNetwork : public NetworkSystem {
public:
    std::vector<std::string> Sent;
    // Keyed by the report name that is passed to Answer. One call uses up one entry, so {false}
    // fails the first call and lets later ones succeed.
    std::map<std::string, std::deque<bool>> Results;
    std::vector<RequestUploadDungeonScore> Scores;
    std::vector<int> Ranks;

    platform::Routine FinishDungeon(OnComplete onComplete) override { return Answer("FinishDungeon", onComplete); }
    // The request is stored here and not in the reply routine, so it is recorded even when the
    // scripted reply is a failure.
    platform::Routine UploadDungeonScore(RequestUploadDungeonScore request, OnComplete onComplete) override {
        Scores.push_back(request);
        return Answer("UploadDungeonScore", onComplete);
    }
    platform::Routine UpdateRank(RequestUpdateRank request, OnComplete onComplete) override {
        Ranks.push_back(request.TerevanRank);
        return Answer("UpdateRank", onComplete);
    }
    platform::Routine GetPlayerData(OnComplete onComplete) override { return Answer("GetPlayerData", onComplete); }

private:
    // The parameters are taken by value because this is a coroutine: its frame keeps the copies
    // across the yield, while a reference to the temporary string made from the literal would
    // dangle by then.
    platform::Routine Answer(std::string name, OnComplete onComplete) {
        Sent.push_back(name);
        bool result = true;
        // Indexing creates an empty queue for a name without a script, which leaves the result at
        // true.
        if (auto& script = Results[name]; !script.empty()) {
            result = script.front();
            script.pop_front();
        }
        co_yield nullptr;  // a reply takes a frame
        onComplete(result);
    }
};

// Builds a run of one floor with a single 16 by 16 arrangement. The id and the starting colours
// come back in the score report, so the lost-run test depends on these numbers; the fraction in
// 40.5 shows how the report turns a colour into a whole number.
std::shared_ptr<DungeonJsonData> Dungeon(int terevanRank) {
    auto floor = std::make_shared<FloorJsonData>();
    maptest::Arrange a;
    a.Width = a.Height = 16;
    floor->Arranges.push_back(maptest::MakeArrange(a));
    auto dungeon = std::make_shared<DungeonJsonData>();
    dungeon->Id = 3;
    dungeon->TerevanRank = terevanRank;
    dungeon->InitPlayerHp = 20;
    dungeon->InitPlayerColor = {40.5f, 0, 7};
    dungeon->Floors.push_back(floor);
    return dungeon;
}

class SeqGameRun : public LaunchFixture {
protected:
    void SetUp() override {
        LaunchFixture::SetUp();
        const char* plain = R"({"objects":[{"name":"Boot","components":[{"type":"Norvik.Boot"}]}]})";
        AddScene("00_Init", plain);
        // The destinations are registered as empty scenes, since the tests look only at which one
        // is requested.
        for (std::string_view scene : {SceneDef::Home, SceneDef::StageSelect, SceneDef::Epilogue, std::string_view("A")})
            AddScene(std::string(scene), R"({"objects":[]})");
        auto resident = platform::Template::Parse("Resident", R"({"objects":[{"name":"Resident","components":[
            {"type":"SequenceManager"},{"type":"SceneSystem","_fadeCanvasPrefab":"Prefab/UI/FadeCanvas"},
            {"type":"ResourceSystem"},
            {"type":"DontDestroyObject"}]}]})");
        ASSERT_TRUE(resident);
        // The resident objects and the spy exist before 00_Init is loaded, and the sequencer is
        // fetched only once its component has been instantiated.
        resident->InstantiateAll(nullptr);
        platform::GameObject* net = platform::GameObject::Create("Network");
        network = net->AddComponent<SpyNetwork>();
        // The spy has to outlive the scene changes, because the tests read it through a plain
        // pointer after the run has ended.
        platform::Object::DontDestroyOnLoad(net);
        sequencer = SequenceManager::Instance();
        ASSERT_TRUE(platform::SceneManager::LoadScene("00_Init"));
        Frame();
        Frame();
    }
    // Questions a test left open are declined before the base fixture tears down. The loop relies
    // on an answered dialog becoming destroy-pending, which OpenQuestion skips.
    void TearDown() override {
        while (OpenQuestion()) Answer(false);
        LaunchFixture::TearDown();
    }

    // The retry question on the screen, if one is open.
    static DialogUIBridge* OpenQuestion() {
        // Only root objects are searched. A dialog waiting for its destruction is passed over, so
        // one question is not counted or answered twice.
        for (platform::GameObject* root : platform::World::Roots())
            if (auto* d = root->GetComponent<DialogUIBridge>(); d && !root->IsDestroyPending()) return d;
        return nullptr;
    }
    // The player's answer, as a press of the dialog's button.
    static void Answer(bool yes) {
        if (DialogUIBridge* dialog = OpenQuestion()) yes ? dialog->OnClickYes() : dialog->OnClickNo();
    }

    // Requests the run scene and steps until the engine plays.
    SeqGame* StartRun(int terevanRank) {
        GameEngine::SettingData setting;
        setting.DungeonData = Dungeon(terevanRank);
        EXPECT_TRUE(sequencer->NextScene(SceneDef::Game, true, SequenceManager::Priority::Normal, setting));
        // The cap of 600 frames turns a run that never starts into failed expectations below
        // instead of an endless loop. Exists is asked first so that Instance is not called before
        // there is a singleton.
        for (int i = 0; i < 600; ++i) {
            Frame();
            if (GameSingleton::Exists() && GameSingleton::Instance()->GameEngine() &&
                GameSingleton::Instance()->GameEngine()->CurrentState() == GameEngine::State::GameMain)
                break;
        }
        SeqGame* seq = platform::FindObjectOfType<SeqGame>();
        EXPECT_NE(seq, nullptr);
        EXPECT_EQ(seq->CurrentState(), SeqGame::State::GameUpdate);
        return seq;
    }
    // Steps until a scene other than the run is requested, answering each
    // retry question from the list; the answers left over are returned.
    std::string RunToLeave(std::deque<bool> answers, int* questions = nullptr) {
        // A dialog is handled before the request is looked at. With an empty answer list a
        // question ends the loop with a text that matches no scene, so passing {} also checks that
        // nothing is asked.
        for (int i = 0; i < 2000; ++i) {
            Frame();
            if (OpenQuestion()) {
                if (questions) ++*questions;
                if (answers.empty()) return "unanswered question";
                Answer(answers.front());
                answers.pop_front();
            }
            // The request can still name the run's own scene, so only a different, non-empty name
            // counts as leaving.
            const std::string& requested = sequencer->Request().SceneName;
            if (!requested.empty() && requested != SceneDef::Game) return requested;
        }
        return "nothing";
    }

    // A fixed seed makes the generated floor the same from one execution to the next.
    testsupport::ScopedRandom random{11u};
    SequenceManager* sequencer = nullptr;
    SpyNetwork* network = nullptr;
};

}  // namespace

// Retiring is reported with IsClear 0. The dungeon has rank 1, yet no UpdateRank goes out, because
// that report belongs to a clear.
TEST_F(SeqGameRun, ALostRunReportsInOrderAndGoesToStageSelection) {
    SeqGame* seq = StartRun(1);
    GameEngine* engine = seq->Engine();
    // The count is set directly so that the report can be checked for 17 without playing the
    // turns.
    engine->TurnSystem().UseTurnCount = 17;
    engine->Retire();
    EXPECT_EQ(RunToLeave({}), SceneDef::StageSelect);
    EXPECT_EQ(network->Sent, (std::vector<std::string>{"FinishDungeon", "UploadDungeonScore", "GetPlayerData"}));
    ASSERT_EQ(network->Scores.size(), 1u);
    const RequestUploadDungeonScore& score = network->Scores[0];
    EXPECT_EQ(score.DungeonId, 3);
    EXPECT_EQ(score.IsClear, 0);
    EXPECT_EQ(score.UseTurn, 17);
    EXPECT_EQ(score.FloorNo, 1);
    // The starting colour of 40.5 is reported as 40.
    EXPECT_EQ(score.R, 40);
    EXPECT_EQ(score.B, 7);
    // Without equipment both ids are -1, and the six equipment colours add up to 0.
    EXPECT_EQ(score.WeaponId, -1);
    EXPECT_EQ(score.ArmorId, -1);
    EXPECT_EQ(score.WR + score.WG + score.WB + score.AR + score.AG + score.AB, 0);
}

TEST_F(SeqGameRun, AClearAboveThePlayersRankUpdatesItAndGoesHome) {
    SeqGame* seq = StartRun(1);
    // Despite its name, this state ends the run as a clear: the score below carries IsClear 1.
    seq->Engine()->MainState = GameEngine::GameState::GameOver;
    EXPECT_EQ(RunToLeave({}), SceneDef::Home);
    EXPECT_EQ(network->Sent,
              (std::vector<std::string>{"FinishDungeon", "UploadDungeonScore", "UpdateRank", "GetPlayerData"}));
    EXPECT_EQ(network->Ranks, std::vector<int>{1});
    EXPECT_EQ(network->Scores[0].IsClear, 1);
}

// Four passes run, the first and three retries. They fail at FinishDungeon, UploadDungeonScore,
// UpdateRank and FinishDungeon again; after the fourth no question is left and the game goes home.
TEST_F(SeqGameRun, FailedReportsAskAtMostThreeTimesThenGoHome) {
    SeqGame* seq = StartRun(1);
    // Every pass fails at a different report; the other reports are still sent.
    network->Results["FinishDungeon"] = {false, true, true, false};
    network->Results["UploadDungeonScore"] = {true, false, true, true};
    network->Results["UpdateRank"] = {true, true, false, true};
    seq->Engine()->MainState = GameEngine::GameState::GameOver;
    int questions = 0;
    EXPECT_EQ(RunToLeave({true, true, true}, &questions), SceneDef::Home);
    EXPECT_EQ(questions, 3);
    EXPECT_EQ(seq->RetryCount(), 3);
    EXPECT_EQ(std::count(network->Sent.begin(), network->Sent.end(), "FinishDungeon"), 4);
    EXPECT_EQ(std::count(network->Sent.begin(), network->Sent.end(), "UploadDungeonScore"), 4);
    // Player data is fetched only after a pass in which the reports succeeded, and here none did.
    EXPECT_EQ(std::count(network->Sent.begin(), network->Sent.end(), "GetPlayerData"), 0);
}

// With rank 0 there is no UpdateRank. The retry sends both reports again, including the upload
// that had already succeeded, and the clear then leads to stage selection.
TEST_F(SeqGameRun, ARetryThatSucceedsAndADeclinedRetry) {
    SeqGame* seq = StartRun(0);
    network->Results["FinishDungeon"] = {false};
    seq->Engine()->MainState = GameEngine::GameState::GameOver;
    EXPECT_EQ(RunToLeave({true}), SceneDef::StageSelect);
    EXPECT_EQ(network->Sent, (std::vector<std::string>{"FinishDungeon", "UploadDungeonScore", "FinishDungeon",
                                                       "UploadDungeonScore", "GetPlayerData"}));
}

TEST_F(SeqGameRun, DecliningTheRetryGoesHome) {
    SeqGame* seq = StartRun(0);
    network->Results["UploadDungeonScore"] = {false};
    seq->Engine()->MainState = GameEngine::GameState::GameOver;
    EXPECT_EQ(RunToLeave({false}), SceneDef::Home);
    // The counter counts accepted retries, so declining leaves it at 0.
    EXPECT_EQ(seq->RetryCount(), 0);
}

class SeqGameAbandon : public SeqGameRun, public ::testing::WithParamInterface<bool> {};

// A run without floors, or whose floor never generates (no arrangement: 300
// attempts), is abandoned loudly: home, no reports. A floor that never
// generates also tells the player in an OK dialog first.
TEST_P(SeqGameAbandon, ARunThatCannotBeSetUpGoesHomeWithoutReports) {
    const bool floorFails = GetParam();
    auto dungeon = std::make_shared<DungeonJsonData>();
    if (floorFails) dungeon->Floors.push_back(std::make_shared<FloorJsonData>());
    GameEngine::SettingData setting;
    setting.DungeonData = dungeon;
    testsupport::LogCapture log;
    ASSERT_TRUE(sequencer->NextScene(SceneDef::Game, true, SequenceManager::Priority::Normal, setting));
    std::string requested;
    int dialogs = 0;
    // This loop replaces RunToLeave because the setup error is closed with OK, not with yes or no,
    // and its title has to be checked while it is open.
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
        const std::string& r = sequencer->Request().SceneName;
        if (!r.empty() && r != SceneDef::Game) requested = r;
    }
    EXPECT_EQ(requested, SceneDef::Home);
    EXPECT_EQ(dialogs, floorFails ? 1 : 0);
    // Both cases log exactly one error, with or without the dialog.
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
    // The parameter is an index into this table, so a new row also needs its number in the Values
    // list below. The last row is a first clear whose rank report fails: the declined retry costs
    // the epilogue.
    const Case cases[] = {
        {true, false, SceneDef::Epilogue, {"FinishDungeon", "UploadDungeonScore", "UpdateRank"}},
        {false, false, SceneDef::Home, {"FinishDungeon", "UploadDungeonScore", "UpdateRank", "GetPlayerData"}},
        {true, true, SceneDef::Home, {"FinishDungeon", "UploadDungeonScore", "UpdateRank"}},
    };
    const Case& c = cases[GetParam()];
    platform::GameObject* saveObject = platform::GameObject::Create("LocalSave");
    LocalSaveSystem* save = saveObject->AddComponent<LocalSaveSystem>();
    // The save object is created before the run and must survive the load of the run's scene,
    // where FirstClear is needed.
    platform::Object::DontDestroyOnLoad(saveObject);
    save->FirstClear = c.FirstClear;
    network->Results["UpdateRank"] = {!c.UpdateRankFails};
    SeqGame* seq = StartRun(2);
    seq->Engine()->MainState = GameEngine::GameState::GameOver;
    const float before = platform::Time::GameTime();
    int questions = 0;
    // The single "no" is used up only in the row where UpdateRank fails; otherwise it stays in the
    // list unused.
    EXPECT_EQ(RunToLeave({false}, &questions), c.Destination);
    EXPECT_EQ(questions, c.UpdateRankFails ? 1 : 0);
    if (c.Destination == SceneDef::Epilogue) EXPECT_GE(platform::Time::GameTime() - before, 1.0f);
    EXPECT_EQ(network->Sent, c.Sent);
}
INSTANTIATE_TEST_SUITE_P(Cases, SeqGameRankTwo, ::testing::Values(0, 1, 2));
