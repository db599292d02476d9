#pragma once
// The real run scene "21_Game" over the shipped templates, with a network
// system that answers each report from a script and records what was sent,
// and helpers that answer dialogs and confirm the result screen as a player.
#include <gtest/gtest.h>

#include <deque>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "game/core/DialogUIBridge.h"
#include "game/core/SceneDef.h"
#include "game/core/SequenceManager.h"
#include "game/core/SoundManager.h"
#include "game/dungeon/engine/run/GameSingleton.h"
#include "game/dungeon/engine/hud/ResultUIBridge.h"
#include "game/dungeon/engine/run/SeqGame.h"
#include "game/online/NetworkSystem.h"
#include "platform/asset/Resources.h"
#include "platform/asset/AudioClip.h"
#include "platform/object/SceneManager.h"
#include "platform/object/Time.h"
#include "platform/object/World.h"
#include "platform/ui/Text.h"
#include "tests/game/core/BootTestSupport.h"
#include "tests/game/dungeon/map/MapTestUtil.h"
#include "tests/support/KernelTest.h"
#include "tests/support/ScriptedRandom.h"

namespace runscene {

// Answers each report from a script (true once the script runs out) and
// records what was sent.
class SpyNetwork : public NetworkSystem {
public:
    std::vector<std::string> Sent;
    std::map<std::string, std::deque<bool>> Results;
    std::vector<RequestUploadDungeonScore> Scores;
    std::vector<int> Ranks;
    // The game time of each item report's answer.
    std::vector<float> ItemLostAnswered;

    platform::Routine FinishDungeon(OnComplete onComplete) override { return Answer("FinishDungeon", onComplete); }
    platform::Routine UploadDungeonScore(RequestUploadDungeonScore request, OnComplete onComplete) override {
        Scores.push_back(request);
        // The service's reply: this run is the fifth, the best was the second.
        auto reply = std::make_shared<ResponseUploadDungeonScore>();
        reply->DungeonId = request.DungeonId;
        reply->RecordNo = 5;
        reply->PreRecordNo = 2;
        DungeonScore = reply;
        return Answer("UploadDungeonScore", onComplete);
    }
    platform::Routine UpdateRank(RequestUpdateRank request, OnComplete onComplete) override {
        Ranks.push_back(request.TerevanRank);
        return Answer("UpdateRank", onComplete);
    }
    platform::Routine GetPlayerData(OnComplete onComplete) override { return Answer("GetPlayerData", onComplete); }
    platform::Routine ItemLost(OnComplete onComplete) override {
        return Answer("ItemLost", [this, onComplete](bool ok) {
            ItemLostAnswered.push_back(platform::Time::GameTime());
            onComplete(ok);
        });
    }

private:
    platform::Routine Answer(std::string name, OnComplete onComplete) {
        Sent.push_back(name);
        bool result = true;
        if (auto& script = Results[name]; !script.empty()) {
            result = script.front();
            script.pop_front();
        }
        co_yield nullptr;  // a reply takes a frame
        onComplete(result);
    }
};

inline std::shared_ptr<DungeonJsonData> Dungeon(int terevanRank, int floors = 1) {
    auto dungeon = std::make_shared<DungeonJsonData>();
    for (int i = 0; i < floors; ++i) {
        auto floor = std::make_shared<FloorJsonData>();
        floor->FloorNo = i;  // counted from 0 in the record
        maptest::Arrange a;
        a.Width = a.Height = 16;
        floor->Arranges.push_back(maptest::MakeArrange(a));
        dungeon->Floors.push_back(floor);
    }
    dungeon->Id = 3;
    dungeon->TerevanRank = terevanRank;
    dungeon->InitPlayerHp = 20;
    dungeon->InitPlayerColor = {40.5f, 0, 7};
    dungeon->NameClass.Jp = dungeon->NameClass.En = "Root Forest";
    return dungeon;
}

// What the result screen showed when the run reached it.
struct ResultSeen {
    bool Shown = false;
    std::string Message;
    bool MusicPlaying = false;
    bool MusicAfterConfirm = false;
    // A scene was requested before the player confirmed.
    bool LeftBeforeConfirm = false;
};

class SeqGameRun : public LaunchFixture {
protected:
    static constexpr const char* kResultTrack = "Sound/Bgm/ResultTest";

    void SetUp() override {
        LaunchFixture::SetUp();
        result = {};
        const char* plain = R"({"objects":[{"name":"Boot","components":[{"type":"Norvik.Boot"}]}]})";
        AddScene("00_Init", plain);
        for (std::string_view scene : {SceneDef::Home, SceneDef::StageSelect, SceneDef::Epilogue, std::string_view("A")})
            AddScene(std::string(scene), R"({"objects":[]})");
        auto resident = platform::Template::Parse("Resident", R"({"objects":[{"name":"Resident","components":[
            {"type":"SequenceManager"},{"type":"SceneSystem","_fadeCanvasPrefab":"Prefab/UI/FadeCanvas"},
            {"type":"ResourceSystem"},
            {"type":"DontDestroyObject"}]}]})");
        ASSERT_TRUE(resident);
        resident->InstantiateAll(nullptr);
        platform::GameObject* net = platform::GameObject::Create("Network");
        network = net->AddComponent<SpyNetwork>();
        platform::Object::DontDestroyOnLoad(net);
        sequencer = SequenceManager::Instance();
        ASSERT_TRUE(platform::SceneManager::LoadScene("00_Init"));
        Frame();
        Frame();
    }
    void TearDown() override {
        while (OpenQuestion()) Answer(false);
        LaunchFixture::TearDown();
    }

    // A sound manager whose result track is a clip of the test's own.
    SoundManager* WithSound() {
        platform::GameObject* object = platform::GameObject::Create("Sound");
        auto* sound = object->AddComponent<SoundManager>();
        platform::Object::DontDestroyOnLoad(object);
        Frame();
        platform::Resources::Add(kResultTrack, std::make_shared<platform::AudioClip>(kResultTrack, 60.0f));
        sound->Database().Result = kResultTrack;
        return sound;
    }

    // The dialog on the screen, if one is open.
    static DialogUIBridge* OpenQuestion() {
        for (platform::GameObject* root : platform::World::Roots())
            if (auto* d = root->GetComponent<DialogUIBridge>(); d && !root->IsDestroyPending()) return d;
        return nullptr;
    }
    static std::string TitleOf(DialogUIBridge* dialog) {
        return dialog && dialog->Title() ? dialog->Title()->text() : std::string();
    }
    // The player's answer, as a press of the dialog's button.
    static void Answer(bool yes) {
        if (DialogUIBridge* dialog = OpenQuestion()) yes ? dialog->OnClickYes() : dialog->OnClickNo();
    }

    // Requests the run scene and steps until the engine plays.
    SeqGame* StartRun(int terevanRank, int floors = 1) {
        GameEngine::SettingData setting;
        setting.DungeonData = Dungeon(terevanRank, floors);
        EXPECT_TRUE(sequencer->NextScene(SceneDef::Game, true, SequenceManager::Priority::Normal, setting));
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
    // The scene requested after the run, if any.
    std::string Requested() const {
        const std::string& requested = sequencer->Request().SceneName;
        return !requested.empty() && requested != SceneDef::Game ? requested : std::string();
    }
    // Steps until a scene other than the run is requested, answering each
    // retry question from the list; a result screen is looked at for half a
    // second, then confirmed (twice, as an impatient player would).
    std::string RunToLeave(std::deque<bool> answers, int* questions = nullptr) {
        int resultFrames = 0;
        for (int i = 0; i < 2000; ++i) {
            Frame();
            if (OpenQuestion()) {
                if (questions) ++*questions;
                if (answers.empty()) return "unanswered question";
                Answer(answers.front());
                answers.pop_front();
            }
            SeqGame* seq = platform::FindObjectOfType<SeqGame>();
            ResultUIBridge* screen = seq ? seq->ResultUI() : nullptr;
            if (screen) result.Shown = true;
            if (screen && ++resultFrames == 30) {
                SoundBasic* music = SoundManager::Exists() ? SoundManager::Instance()->ResultPlayer() : nullptr;
                result.MusicPlaying = music != nullptr && music->IsPlaying();
                result.LeftBeforeConfirm = !Requested().empty();
                result.Message = screen->Message() ? screen->Message()->text() : "";
                screen->DecideBtn()->onClick.Invoke();
                screen->DecideBtn()->onClick.Invoke();
                result.MusicAfterConfirm = SoundManager::Exists() && SoundManager::Instance()->ResultPlayer() != nullptr;
            }
            if (!Requested().empty()) return Requested();
        }
        return "nothing";
    }

    testsupport::ScopedRandom random{11u};
    SequenceManager* sequencer = nullptr;
    SpyNetwork* network = nullptr;
    ResultSeen result;
};

}  // namespace runscene
