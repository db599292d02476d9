// The ranking, present box and result screens drawn offscreen in Japanese
// against the loopback service, seeded with several players' runs and with
// presents: the ranking list, a dungeon's ranking, the present box before
// and after its receipt, and the result scene after a cleared run's score.
// Kept as pictures (in QM_SCREENSHOT_DIR when set, else in a temporary
// folder) and checked for their main shapes.
#include <gtest/gtest.h>

#include "DesktopScreensFixture.h"

#include <chrono>
#include <nlohmann/json.hpp>
#include <string>
#include <thread>

#include "game/core/Coroutine.h"
#include "game/core/Define.h"
#include "game/core/DialogUIBridge.h"
#include "game/core/SceneDef.h"
#include "game/core/SequenceManager.h"
#include "game/data/Encrypt.h"
#include "game/data/LocalSaveSystem.h"
#include "game/data/MasterData.h"
#include "game/dungeon/engine/run/GameEngine.h"
#include "game/dungeon/engine/run/SeqResult.h"
#include "game/online/NetworkSystem.h"
#include "game/online/presents/SeqPresentBox.h"
#include "game/online/ranking/SeqRanking.h"
#include "game/online/ranking/SeqRankingView.h"
#include "game/online/wire/ServerAddress.h"
#include "platform/asset/Resources.h"
#include "platform/asset/TextAsset.h"
#include "platform/device/CredentialStore.h"
#include "platform/device/Preferences.h"
#include "platform/object/SceneManager.h"
#include "platform/object/World.h"
#include "tools/webservice/LoopbackService.h"
#include "tools/webservice/ServiceSeed.h"

namespace {

// Plays the online screens against a web service running on the loopback, with both sides prepared
// to match. SetUp stores a login for the game in memory and seeds the service with the same
// account, other players, runs and presents. The test boots to the start scene, then uses Enter to
// reach each screen and compares its row counts with that seed. Later steps build on earlier ones:
// the present box is emptied by its receipt, and the result scene is entered only after a score
// upload has succeeded.
constexpr const char* kPassword = "quill-0001";
// The player id is separate from the login id: the account seeded below has login id 1 and player
// id 1001, and its runs and presents are filed under the latter.
constexpr int kPlayer = 1001;

// Owns the service for the length of a test and keeps the game's stored login, the server
// addresses and the seeded state in step with each other.
class OnlineScreensTest : public DesktopScreensFixture {
protected:
    void SetUp() override {
        DesktopScreensFixture::SetUp();
        ASSERT_EQ(Encrypt::LoadPassword(), Encrypt::PasswordStatus::Ready);
        // In-memory stores are installed before anything is written, so the login values below go
        // into them and not into storage that outlasts the process.
        platform::Preferences::Install(std::make_shared<platform::MemoryPreferenceStorage>());
        platform::CredentialStore::Install(std::make_shared<platform::MemoryCredentialStorage>());
        // Must equal the login id of the first account seeded below, just as the stored password
        // must be the same kPassword.
        platform::Preferences::SetInt(LocalSaveSystem::_loginIdTag, 1);
        ASSERT_TRUE(platform::CredentialStore::Write(LocalSaveSystem::_loginPasswordTag, kPassword));
        platform::Preferences::SetString(LocalSaveSystem::_nameTag, "ディジ");
        platform::Preferences::SetInt(LocalSaveSystem::_firstTag, 0);
        platform::Preferences::SetInt(LocalSaveSystem::_firstClearTag, 0);
        // The service is started before its addresses are asked for and handed to the game.
        ASSERT_TRUE(service.Start());
        ServerAddress::svAddr = service.BaseAddress();
        ServerAddress::masterDataAddr = service.MasterAddress();
        auto text = platform::Resources::Load<platform::TextAsset>("DeliveryResource/Param/master");
        ASSERT_TRUE(text);
        // The last argument turns parse exceptions off, so text that does not parse yields a
        // discarded value instead of a throw.
        const auto document = nlohmann::json::parse(text->Text(), nullptr, false);
        // Read from the shipped resource so that the service's BundleVer follows the master data
        // without an edit here. The int64_t default makes value() return 64 bits.
        const int64_t shipped = document.value("VersionDate", int64_t{0});
        // Ids come from the first entries of the master data, so the seeded runs and presents
        // refer to items that exist there.
        const int weapon = document["Weapons"][0].value("Id", 0);
        const int armor = document["Armors"][0].value("Id", 0);
        service.Edit([&](loopback::ServiceState& state) {
            using Seed = loopback::ServiceSeed;
            state.BundleVer = shipped;
            state.UpdateVer = Define::AppVer;
            state.ExtraDungeonIds = {31};
            Seed::AddAccount(state, 1, kPassword, kPlayer, "ディジ");
            // A name made of rich-text markup puts such a tag into the ranking rows.
            Seed::AddAccount(state, 2, "b", 1002, "<color=red>x</color>");
            Seed::AddAccount(state, 3, "c", 1003, "Oren");
            Seed::AddAccount(state, 4, "d", 1004, "ミラ");
            Seed::AddAccount(state, 5, "e", 1005, "Tarro");
            // The first value is the dungeon. Five players have a run in dungeon 1, which gives
            // the five rows expected in its ranking; kPlayer also has runs in 2 and 3, so the
            // ranking list shows three cleared dungeons and the next, four rows.
            Seed::AddRun(state, kPlayer, {1, 30, 0, 200, 40, 10, weapon, 120, 30, 20, armor, 20, 40, 160});
            Seed::AddRun(state, 1002, {1, 25, 1, 10, 220, 30, weapon, 20, 200, 20, -1});
            // Here -1 stands where the other runs give a weapon id, and the armor values follow in
            // their usual places.
            Seed::AddRun(state, 1003, {1, 40, 0, 90, 90, 240, -1, 0, 0, 0, armor, 80, 80, 200});
            Seed::AddRun(state, 1004, {1, 20, 0, 150, 150, 150, weapon, 100, 100, 100, armor, 100, 100, 100});
            Seed::AddRun(state, 1005, {1, 52, 0, 255, 255, 40, -1});
            Seed::AddRun(state, kPlayer, {2, 50, 0, 200, 40, 10});
            Seed::AddRun(state, kPlayer, {3, 70, 0, 200, 40, 10});
            using Category = ServerDefine::ItemCategoryId;
            // These five stones are what the bar must show as "5" after the receipt.
            Seed::AddPresent(state, kPlayer, {0, static_cast<int>(Category::StoneR), 0, 5});
            Seed::AddPresent(state, kPlayer, {weapon, static_cast<int>(Category::Item), 1, 0, 0, 180, 60, 30});
            // This id is written by hand instead of being taken from the master data. The present
            // still counts as one of the four rows expected before the receipt.
            Seed::AddPresent(state, kPlayer, {987654, static_cast<int>(Category::Item), 1, 0, 0, 10, 10, 10});
            Seed::AddPresent(state, kPlayer, {0, static_cast<int>(Category::StoneVezudov), 0, 3});
        });
    }
    // The addresses are static and would outlive the test, so they are cleared once the service
    // has stopped and before the base fixture is torn down.
    void TearDown() override {
        service.Stop();
        ServerAddress::svAddr.clear();
        ServerAddress::masterDataAddr.clear();
        DesktopScreensFixture::TearDown();
    }
    // Frames at real pace, so the service's replies arrive in time.
    void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            ASSERT_TRUE(backend.Step(1.0f / 60.0f));
            std::this_thread::sleep_for(std::chrono::milliseconds(4));
        }
    }
    template <class Seq>
    Seq* Enter(std::string_view scene, typename Seq::State idle, std::any parameter = {}) {
        // The parameter travels with the scene request; it stays an empty std::any for scenes that
        // need none.
        EXPECT_TRUE(SequenceManager::Instance()->NextScene(scene, true, SequenceManager::Priority::Normal, parameter));
        Seq* seq = nullptr;
        for (int i = 0; i < 900; ++i) {
            // Set back to null whenever another scene is active, so a controller of the scene
            // being left is never returned.
            seq = platform::SceneManager::ActiveSceneName() == scene ? platform::FindObjectOfType<Seq>() : nullptr;
            if (seq && seq->CurrentState() == idle && !SequenceManager::Instance()->IsFade()) break;
            Frames(1);
        }
        EXPECT_TRUE(seq && seq->CurrentState() == idle) << scene;
        Frames(20);  // pictures and icons arrive
        return seq;
    }

    loopback::LoopbackService service;
};

TEST_F(OnlineScreensTest, RankingsPresentBoxAndResult) {
    ASSERT_TRUE(platform::SceneManager::LoadScene(SceneDef::Init));
    for (int i = 0; i < 1200 && platform::SceneManager::ActiveSceneName() != SceneDef::Start; ++i) Frames(1);
    ASSERT_EQ(platform::SceneManager::ActiveSceneName(), SceneDef::Start);
    Frames(60);
    NetworkSystem* network = NetworkSystem::Instance();
    // Makes sure that the screens below are fed by the loopback service and not by the local
    // server.
    ASSERT_FALSE(network->IsLocalServer());

    SeqRanking* ranking = Enter<SeqRanking>(SceneDef::Ranking, SeqRanking::State::MainUpdate);
    ASSERT_NE(ranking, nullptr);
    ASSERT_EQ(ranking->Screen()->Rows().size(), 4u);  // three cleared and the next
    const platform::SdlPixels& list = Shot("ranking_list_jp.png");
    ASSERT_EQ(list.width, 720);
    EXPECT_GT(Count(list, 40, 300, 680, 500, 40, 110), 20000);

    GameEngine::SettingData setting;
    // Dungeon 1 is the one all five seeded players have run.
    setting.DungeonData = MasterData::Instance()->DungeonDatabase().FindId(1);
    SeqRankingView* view = Enter<SeqRankingView>(SceneDef::RankingView, SeqRankingView::State::MainUpdate, setting);
    ASSERT_NE(view, nullptr);
    ASSERT_EQ(view->Screen()->Rows().size(), 5u);
    const platform::SdlPixels& rows = Shot("ranking_view_jp.png");
    EXPECT_GT(Count(rows, 40, 300, 680, 500, 30, 110), 20000);

    SeqPresentBox* box = Enter<SeqPresentBox>(SceneDef::PresentBox, SeqPresentBox::State::MainUpdate);
    ASSERT_NE(box, nullptr);
    ASSERT_EQ(box->Screen()->Rows().size(), 4u);
    const platform::SdlPixels& before = Shot("present_box_before_jp.png");
    EXPECT_GT(Count(before, 200, 320, 660, 880, 50, 110), 50000);
    box->Screen()->GetBtn->onClick.Invoke();
    DialogUIBridge* dialog = nullptr;
    // The receipt needs a reply from the service, so the dialog is awaited for up to 600 frames,
    // each with its short sleep.
    for (int i = 0; i < 600 && dialog == nullptr; ++i) {
        Frames(1);
        dialog = platform::FindObjectOfType<DialogUIBridge>();
    }
    ASSERT_NE(dialog, nullptr);
    Frames(30);
    Shot("present_box_receipt_dialog_jp.png");
    dialog->OkBtn()->onClick.Invoke();
    for (int i = 0; i < 300 && box->CurrentState() != SeqPresentBox::State::MainUpdate; ++i) Frames(1);
    Frames(30);
    EXPECT_TRUE(box->Screen()->Rows().empty());
    EXPECT_EQ(box->Bar()->StoneR->text(), "5");
    const platform::SdlPixels& after = Shot("present_box_after_jp.png");
    // No rows left: the list area is the screen's dark background.
    EXPECT_EQ(Count(after, 60, 320, 660, 880, 50, 255), 0);

    RequestUploadDungeonScore score;
    score.DungeonId = 1;
    score.IsClear = 1;
    score.UseTurn = 22;
    bool uploaded = false;
    Coroutine runner;
    // Nothing else advances this coroutine, so the loop below calls Update itself and steps a
    // frame each time to let the reply arrive. The flag is declared before the runner and
    // therefore outlives the callback's reference to it. A failed upload leaves it false, and the
    // loop then runs to its limit.
    runner.Start(network->UploadDungeonScore(score, [&uploaded](bool success) { uploaded = success; }));
    for (int i = 0; i < 600 && !uploaded; ++i) {
        runner.Update();
        Frames(1);
    }
    ASSERT_TRUE(uploaded);
    // Emptied first, so the stock holds exactly the four entries added below: two weapons, one
    // armor and one skill.
    network->ItemStockBackup().clear();
    const ItemDatabase& items = MasterData::Instance()->ItemDatabase();
    for (int id : {items.GetWeapons()[0]->Id, items.GetWeapons()[1]->Id, items.GetArmors()[0]->Id, items.GetSkills()[0]->Id}) {
        auto entry = std::make_shared<ItemStock::Item>();
        entry->ItemId = id;
        entry->R = 160;
        entry->G = 90;
        entry->B = 40;
        network->ItemStockBackup().push_back(entry);
    }
    SeqResult* result = Enter<SeqResult>(SceneDef::Result, SeqResult::State::MainUpdate);
    ASSERT_NE(result, nullptr);
    ASSERT_EQ(result->Screen()->RankingPanels().size(), 3u);
    Shot("result_jp.png");
}

}  // namespace
