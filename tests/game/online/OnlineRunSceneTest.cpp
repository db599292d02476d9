// The run scene's end-of-run reports through the real network system: in
// order, with the retry question, checked by what the loopback web service
// received and holds, and in local-server mode by the local save file.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <deque>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "game/core/DialogUIBridge.h"
#include "game/core/SceneDef.h"
#include "game/core/SequenceManager.h"
#include "game/data/JsonSerializer.h"
#include "game/dungeon/engine/run/GameSingleton.h"
#include "game/dungeon/engine/hud/ResultUIBridge.h"
#include "game/dungeon/engine/run/SeqGame.h"
#include "game/online/WebNetworkFixture.h"
#include "platform/object/SceneManager.h"
#include "platform/object/World.h"
#include "tests/game/dungeon/map/MapTestUtil.h"
#include "tests/support/ScriptedRandom.h"

namespace {

using namespace onlinetest;

// Each test logs in, calls StartClearedRun to bring up a finished run, then lets RunToLeave step
// frames and answer retry questions until another scene is requested. What was reported is read
// afterwards from Operations, the service state or the save file.
class RunScene : public WebNetwork {
protected:
    void SetUp() override {
        WebNetwork::SetUp();
        AddScene("00_Init", R"({"objects":[{"name":"Boot","components":[{"type":"Norvik.Boot"}]}]})");
        for (std::string_view scene : {SceneDef::Home, SceneDef::StageSelect, SceneDef::Epilogue, SceneDef::Logo})
            AddScene(std::string(scene), R"({"objects":[]})");
        // The game's own dialogs, as the run scene's question is.
        NetworkSystem::OpenOk = nullptr;
        auto resident = platform::Template::Parse("Resident", R"({"objects":[{"name":"Resident","components":[
            {"type":"SequenceManager"},{"type":"SceneSystem","_fadeCanvasPrefab":"Prefab/UI/FadeCanvas"},
            {"type":"DontDestroyObject"}]}]})");
        ASSERT_TRUE(resident);
        resident->InstantiateAll(nullptr);
        // The network system, its save and master data and the loader stay
        // through the scene changes, as the resident objects of "00_Init" do.
        for (platform::GameObject* root : platform::World::Roots()) platform::Object::DontDestroyOnLoad(root);
        // The SequenceManager comes from the Resident template, so it can be fetched only after
        // InstantiateAll.
        sequencer = SequenceManager::Instance();
        ASSERT_TRUE(platform::SceneManager::LoadScene("00_Init"));
        PacedFrame();
        PacedFrame();
    }
    // Open questions are declined while the service and the network system still exist.
    // OpenQuestion skips dialogs already marked for destruction, which is what lets this loop end
    // once they have been answered.
    void TearDown() override {
        while (OpenQuestion()) Answer(false);
        WebNetwork::TearDown();
    }

    // A frame no faster than a real one, so replies arrive within the frame-time limit.
    static void PacedFrame() {
        LaunchFixture::Frame();
        std::this_thread::sleep_for(std::chrono::milliseconds(16));
    }
    // Looks only at root objects. A dialog that was answered may stay among the roots until its
    // destruction is carried out; skipping it keeps RunToLeave from counting and answering the
    // same question twice.
    static DialogUIBridge* OpenQuestion() {
        for (platform::GameObject* root : platform::World::Roots())
            if (auto* d = root->GetComponent<DialogUIBridge>(); d && !root->IsDestroyPending()) return d;
        return nullptr;
    }
    static void Answer(bool yes) {
        if (DialogUIBridge* dialog = OpenQuestion()) yes ? dialog->OnClickYes() : dialog->OnClickNo();
    }

    // A carried mail and a found club and red stone, in a cleared rank-one dungeon.
    SeqGame* StartClearedRun() {
        // The same mail, item 11, is set up in the service account, in the local save and in the
        // stock carried into the run, so its use can be reported in web mode and in local mode
        // alike. The save data is edited directly, hence the Load after it.
        service.Edit([](loopback::ServiceState& state) {
            state.Accounts[0].Items = {{11, 0, 0, 1, 0, 0, 0, 0, 0, false}};
        });
        save->Data().ItemDatabase.ItemDatas = {{0, 11, 0, 0, 0, 0, 0, 0, 0}};
        network->LocalSv().Load();
        auto mail = std::make_shared<ItemStock::Item>();
        mail->Bring = true;
        mail->ItemId = 11;
        network->ItemStock().Clear();
        network->ItemStock().Add(mail);
        // The start-up scenes load the shipped master data; the run's items are ours.
        MasterData* master = MasterData::Instance();
        MasterJsonDataExport document;
        MasterDocument().get_to(document);
        EXPECT_TRUE(master->parse(document));
        // Find's result is dereferenced at once, so items 2 and 31 must be in the document parsed
        // just above.
        network->AddBringItem(*master->ItemDatabase().Find(2), false, 0, 3, 10, 20, 30);
        network->AddBringItem(*master->ItemDatabase().Find(31), false, 0, 0, 0, 0, 0);

        auto floor = std::make_shared<FloorJsonData>();
        maptest::Arrange a;
        a.Width = a.Height = 16;
        floor->Arranges.push_back(maptest::MakeArrange(a));
        auto dungeon = std::make_shared<DungeonJsonData>();
        dungeon->Id = 5;
        dungeon->TerevanRank = 1;
        dungeon->InitPlayerHp = 20;
        dungeon->Floors.push_back(floor);
        GameEngine::SettingData setting;
        setting.DungeonData = dungeon;
        EXPECT_TRUE(sequencer->NextScene(SceneDef::Game, true, SequenceManager::Priority::Normal, setting));
        for (int i = 0; i < 600; ++i) {
            LaunchFixture::Frame();
            if (GameSingleton::Exists() && GameSingleton::Instance()->GameEngine() &&
                GameSingleton::Instance()->GameEngine()->CurrentState() == GameEngine::State::GameMain)
                break;
        }
        SeqGame* seq = platform::FindObjectOfType<SeqGame>();
        EXPECT_NE(seq, nullptr);
        // Sets the end of the run directly, so no turn has to be played; the reports go out in the
        // frames that RunToLeave steps.
        if (seq) seq->Engine()->MainState = GameEngine::GameState::GameOver;
        // Requests from the login and from starting the run are dropped, so Operations lists only
        // what the end of the run sends.
        service.ClearReceived();
        return seq;
    }

    // Steps until a scene other than the run is requested; each retry
    // question first runs onQuestion, then takes the next answer.
    std::string RunToLeave(std::deque<bool> answers, const std::function<void()>& onQuestion = nullptr) {
        // The limit keeps a stuck run from hanging the test: 3000 frames of at least 16 ms are 48
        // seconds or more, after which the result is "nothing".
        for (int i = 0; i < 3000; ++i) {
            PacedFrame();
            if (OpenQuestion()) {
                ++questions;
                if (answers.empty()) return "unanswered question";
                // Runs before the answer, so a fault lifted here is already gone when the retry
                // starts.
                if (onQuestion) onQuestion();
                Answer(answers.front());
                answers.pop_front();
            }
            // The result screen waits for the player's confirm.
            if (SeqGame* seq = platform::FindObjectOfType<SeqGame>(); seq && seq->ResultUI() && seq->ResultUI()->DecideBtn())
                seq->ResultUI()->DecideBtn()->onClick.Invoke();
            // StartClearedRun itself requested the run scene, so that name may still stand here
            // and does not count as leaving.
            const std::string& requested = sequencer->Request().SceneName;
            if (!requested.empty() && requested != SceneDef::Game) return requested;
        }
        return "nothing";
    }
    std::vector<std::string> Operations() const {
        std::vector<std::string> names;
        for (const auto& r : service.Received()) names.push_back(r.Operation);
        return names;
    }

    testsupport::ScopedRandom random{11u};
    SequenceManager* sequencer = nullptr;
    int questions = 0;
};

TEST_F(RunScene, AFailedReportIsRetriedAloneAfterTheQuestion) {
    SaveAccount(1, Password);
    ASSERT_EQ(LoginOnce(), NetworkSystem::LoginState::SuccessLogin);
    ASSERT_NE(StartClearedRun(), nullptr);
    loopback::Fault refuse;
    // The service still records a refused request, which is why GetItem appears twice in the list
    // below.
    refuse.ForceResCode = 1;
    service.SetFault("GetItem", refuse);
    EXPECT_EQ(RunToLeave({true}, [&] { service.ClearFaults(); }), SceneDef::Home) << "the rank went up";
    EXPECT_EQ(questions, 1);
    // The first pass sends four requests; GetStone is held back because GetItem was refused, while
    // the score and the rank still go out. The second pass repeats UseItem and GetItem, then goes
    // on to GetStone and GetPlayerData.
    EXPECT_EQ(Operations(), (std::vector<std::string>{"UseItem", "GetItem", "UploadDungeonScore", "UpdateRank",
                                                      "UseItem", "GetItem", "GetStone", "GetPlayerData"}))
        << "the score and the rank were accepted the first time and are not sent again";
    const loopback::ServiceState state = service.State();
    ASSERT_EQ(state.Scores.size(), 1u);
    EXPECT_EQ(state.Scores[0].DungeonId, 5);
    EXPECT_TRUE(state.Scores[0].IsClear);
    const loopback::Account& account = state.Accounts[0];
    EXPECT_EQ(account.TerevanRank, 1);
    ASSERT_EQ(account.Items.size(), 2u);
    EXPECT_EQ(account.Items[1].ItemId, 2);
    EXPECT_EQ(account.StoneR, 3);
    EXPECT_EQ(network->PlayerData.TerevanRank, 1);
    EXPECT_EQ(network->ItemStockBackup().size(), 2u) << "the mail and the club for the result";
}

// One first attempt and three retries make four GetItem requests. After the fourth refusal no
// question may follow: it would find no answer left, and RunToLeave would return "unanswered
// question" instead of Home.
TEST_F(RunScene, ThreeRetriesAtMostThenHomeWithTheFindsKept) {
    SaveAccount(1, Password);
    ASSERT_EQ(LoginOnce(), NetworkSystem::LoginState::SuccessLogin);
    ASSERT_NE(StartClearedRun(), nullptr);
    loopback::Fault refuse;
    refuse.ForceResCode = 1;
    service.SetFault("GetItem", refuse);
    EXPECT_EQ(RunToLeave({true, true, true}), SceneDef::Home);
    EXPECT_EQ(questions, 3);
    const auto operations = Operations();
    EXPECT_EQ(std::count(operations.begin(), operations.end(), "GetItem"), 4);
    EXPECT_EQ(std::count(operations.begin(), operations.end(), "UploadDungeonScore"), 1);
    EXPECT_EQ(std::count(operations.begin(), operations.end(), "GetStone"), 0);
    EXPECT_EQ(std::count(operations.begin(), operations.end(), "GetPlayerData"), 0);
    // The mail, the club and the red stone: 1 + 2 = 3.
    EXPECT_EQ(network->ItemStock().GetCount(), 3) << "nothing the service refused left the stock";
}

TEST_F(RunScene, LocalModeKeepsTheRunInTheSaveFileAfterAFailedWrite) {
    network->SetLocalServer();
    service.Stop();
    save->LoginId = 0;
    ASSERT_EQ(LoginOnce(), NetworkSystem::LoginState::SuccessLogin);
    ASSERT_NE(StartClearedRun(), nullptr);
    // The next writes fail, as if the game died while writing; the player
    // retries once the device can write again.
    const std::string file = _documents.File("LocalData.json");
    // A directory under the temporary file's name blocks the creation of that file. It stays
    // empty, so the plain remove in the callback can delete it before the retry.
    std::filesystem::create_directory(file + ".tmp");
    EXPECT_EQ(RunToLeave({true}, [&] { std::filesystem::remove(file + ".tmp"); }), SceneDef::Home);
    EXPECT_EQ(questions, 1);

    // Reads the file back from disk, so the checks see what was written and not the tables in
    // memory.
    auto document = Norvik::JsonSerializer::DeserializeDec<LocalSaveJsonData>(file);
    ASSERT_TRUE(document);
    std::vector<int> items;
    for (const auto& item : document->ItemDatabase.ItemDatas) items.push_back(item.ItemId);
    EXPECT_EQ(items, (std::vector<int>{11, 2})) << "the club once";
    EXPECT_EQ(document->PlayerData.StoneR, 3);
    EXPECT_EQ(document->PlayerData.TerevanRank, 1);
    // One row each although a retry took place: the attempt that could not be written left no
    // second score or clear.
    ASSERT_EQ(document->PlayerData.ScoreTbl.size(), 1u);
    EXPECT_EQ(document->PlayerData.ScoreTbl[0].DungeonId, 5);
    ASSERT_EQ(document->PlayerData.ClearTbl.size(), 1u);
    EXPECT_TRUE(dialogs.empty());
}

}  // namespace
