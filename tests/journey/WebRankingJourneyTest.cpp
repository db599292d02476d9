// A returning player against the loopback web service over real HTTP, the
// service seeded with several players' runs this month and last month and
// with presents: the rankings looked up from the menu bar, the present box
// received at once (also after a receipt whose reply never came), and the
// result scene entered after a cleared run's reports.
#include <gtest/gtest.h>

#include <algorithm>
#include <nlohmann/json.hpp>

#include "JourneyFixture.h"
#include "game/core/Coroutine.h"
#include "game/core/Define.h"
#include "game/core/SequenceManager.h"
#include "game/data/Encrypt.h"
#include "game/data/MasterData.h"
#include "game/data/MessageTextSystem.h"
#include "game/dungeon/engine/hud/ResultBridge.h"
#include "game/dungeon/engine/run/SeqResult.h"
#include "game/items/screens/ItemBringBridge.h"
#include "game/online/NetworkSystem.h"
#include "game/online/presents/PresentPUIBridge.h"
#include "game/online/presents/PresentUIBridge.h"
#include "game/online/presents/SeqPresentBox.h"
#include "game/online/ranking/RankingListPUIBridge.h"
#include "game/online/ranking/RankingListUIBridge.h"
#include "game/online/ranking/RankingPUIBridge.h"
#include "game/online/ranking/RankingPanelBridge.h"
#include "game/online/ranking/RankingUIBridge.h"
#include "game/online/ranking/SeqRanking.h"
#include "game/online/ranking/SeqRankingView.h"
#include "game/online/wire/ServerAddress.h"
#include "game/online/wire/WebApi.h"
#include "game/screens/HomeUIBridge.h"
#include "game/screens/SeqHome.h"
#include "platform/asset/Resources.h"
#include "platform/asset/TextAsset.h"
#include "tools/webservice/LoopbackService.h"
#include "tools/webservice/ServiceSeed.h"

namespace journey {
namespace {

using Names = std::vector<std::string>;
// Used twice in SetUp: as the password of seeded account 1 and as the saved credential. The two
// must match for the returning player's login to be accepted.
constexpr const char* kPassword = "quill-0001";
// The unique id that runs and presents are booked under. It is not the login id: the same account
// logs in as 1.
constexpr int kPlayer = 1001;
// A player name holding rich-text tags. The ranking and result screens must show it letter by
// letter, so it stands in the expected rows with its tags.
constexpr const char* kMarkup = "<color=red>x</color>";

// Each test gets its own fixture object, with the service seeded and the player's save written
// before any scene is loaded. A failed ASSERT in SetUp skips the test body, but TearDown still
// runs.
class WebRankingJourney : public JourneyFixture {
protected:
    void SetUp() override {
        JourneyFixture::SetUp();
        ASSERT_EQ(Encrypt::LoadPassword(), Encrypt::PasswordStatus::Ready);
        ASSERT_TRUE(service.Start());
        // Both addresses are globals that outlive the fixture. They are taken from the service
        // once it has started, and TearDown clears them so that no later test is pointed at a
        // stopped one.
        ServerAddress::svAddr = service.BaseAddress();
        ServerAddress::masterDataAddr = service.MasterAddress();
        const int64_t shipped = ShippedMasterVersion();
        ASSERT_GT(shipped, 0);
        // The third number of a run is its month: 0 for this month, 1 for the month before. The
        // first two are the dungeon id and the turns used, so {1, 25, 1, ...} is dungeon 1 in 25
        // turns last month. Player 1004 has a run in each month, which lets the total and monthly
        // rankings differ for one player.
        service.Edit([shipped](loopback::ServiceState& state) {
            using Seed = loopback::ServiceSeed;
            state.BundleVer = shipped;
            state.UpdateVer = Define::AppVer;
            state.ExtraDungeonIds = {31};
            Seed::AddAccount(state, 1, kPassword, kPlayer, "Vuze");
            Seed::AddAccount(state, 2, "b", 1002, kMarkup);
            Seed::AddAccount(state, 3, "c", 1003, "Oren");
            Seed::AddAccount(state, 4, "d", 1004, "Mira");
            Seed::AddRun(state, kPlayer, {1, 30, 0, 200, 40, 10});
            Seed::AddRun(state, 1002, {1, 25, 1, 10, 220, 30});
            Seed::AddRun(state, 1003, {1, 40, 0, 90, 90, 240});
            Seed::AddRun(state, 1004, {1, 20, 1, 150, 150, 150});
            Seed::AddRun(state, 1004, {1, 35, 0, 150, 150, 150});
            Seed::AddRun(state, kPlayer, {2, 50, 0, 200, 40, 10});
            Seed::AddRun(state, 1003, {2, 45, 0, 90, 90, 240});
            Seed::AddRun(state, kPlayer, {31, 60, 0, 200, 40, 10});
        });
        // A returning player: the saved account, the prologue seen.
        platform::Preferences::SetInt(LocalSaveSystem::_loginIdTag, 1);
        ASSERT_TRUE(platform::CredentialStore::Write(LocalSaveSystem::_loginPasswordTag, kPassword));
        platform::Preferences::SetString(LocalSaveSystem::_nameTag, "Vuze");
        platform::Preferences::SetInt(LocalSaveSystem::_firstTag, 0);
        platform::Preferences::SetInt(LocalSaveSystem::_firstClearTag, 0);
        driver.SetPaced(true);
    }
    void TearDown() override {
        service.Stop();
        ServerAddress::svAddr.clear();
        ServerAddress::masterDataAddr.clear();
        JourneyFixture::TearDown();
    }
    // Gives 0 when the asset is missing, is not valid JSON, is not an object or has no
    // VersionDate. Parsing is told not to throw, so bad text becomes a discarded value that fails
    // is_object(). SetUp's check for a value above 0 turns each of these into a setup failure.
    static int64_t ShippedMasterVersion() {
        auto text = platform::Resources::Load<platform::TextAsset>("DeliveryResource/Param/master");
        if (!text) return 0;
        auto document = nlohmann::json::parse(text->Text(), nullptr, false);
        return document.is_object() ? document.value("VersionDate", int64_t{0}) : 0;
    }
    // A failed ASSERT leaves this helper only; the calling test carries on after the call.
    void BootToHome() {
        ASSERT_TRUE(platform::SceneManager::LoadScene(SceneDef::Init));
        TitleToHome();
        ASSERT_NE(IdleIn<SeqHome>(SeqHome::State::MainUpdate), nullptr);
    }
    bool TapBar(const std::string& path) {
        auto* bar = platform::FindObjectOfType<HomeUIBridge>();
        return bar != nullptr && driver.Tap(bar->UI(), path);
    }
    // A menu bar button sits under FalseBtn or TrueBtn depending on its state, so both are tried.
    // The second path is tapped only if the first tap did not succeed, so one call never presses
    // both.
    bool TapBarArea(const std::string& name) {
        return TapBar("SafeArea/BHomeUI/FalseBtn/" + name) || TapBar("SafeArea/BHomeUI/TrueBtn/" + name);
    }
    // Each list row as "number:best", with "*" for the new mark, top first.
    static Names ListRows(const RankingListUIBridge& screen) {
        Names rows;
        for (RankingListPUIBridge* row : screen.Rows()) {
            // The number is the text on the row, not the dungeon id: dungeon 1 reads 0, dungeon 3
            // reads 2 and dungeon 31 reads -26. The best is the player's own, so dungeon 2 shows
            // Vuze's 50 and not Oren's faster 45.
            std::string line = row->LayerCountText->text() + ":" + row->BestRecord->text();
            if (row->NewLabel && row->NewLabel->gameObject()->ActiveInHierarchy()) line += "*";
            rows.push_back(line);
        }
        return rows;
    }
    // Each ranking row as "name/turns/place", the place a mark or its text.
    static Names RankRows(const RankingUIBridge& screen) {
        Names rows;
        for (RankingPUIBridge* row : screen.Rows()) {
            // Stays "?" if the row shows neither a mark nor a place text, so a row without a place
            // fails the comparison instead of passing unnoticed.
            std::string place = "?";
            for (auto [mark, label] : {std::pair{&row->Rank1, "1"}, {&row->Rank2, "2"}, {&row->Rank3, "3"}})
                if (*mark && (*mark)->gameObject()->ActiveInHierarchy()) place = label;
            // Checked after the three marks, so an active place text wins over a mark. The fourth
            // row of a ranking gets its "4位" here.
            if (row->RankOut && row->RankOut->gameObject()->ActiveInHierarchy()) place = row->RankOutText->text();
            rows.push_back(row->NameText->text() + "/" + row->ScoreText->text() + "/" + place);
        }
        return rows;
    }
    // Counts over everything the service has received so far, the requests made while booting
    // included. Expected counts in the tests are therefore running totals, not the number since
    // the last step.
    int Received(const std::string& operation) const {
        int count = 0;
        for (const auto& request : service.Received()) count += request.Operation == operation;
        return count;
    }
    // The reference points into a static copy that the next call overwrites, so read what is
    // needed at once and do not keep it across calls. The account must exist in the service; SetUp
    // seeds it.
    const loopback::Account& Player() const {
        static loopback::ServiceState copy;
        copy = service.State();
        return *copy.FindByUniqueId(kPlayer);
    }

    loopback::LoopbackService service;
};

TEST_F(WebRankingJourney, RankingsFromTheMenuBarOnEveryTabAsTheServiceHoldsThem) {
    BootToHome();
    ASSERT_TRUE(TapBarArea("RankingButton"));
    ASSERT_TRUE(driver.RunTo(SceneDef::Ranking));
    SeqRanking* ranking = IdleIn<SeqRanking>(SeqRanking::State::MainUpdate);
    ASSERT_NE(ranking, nullptr);
    RankingListUIBridge* list = ranking->Screen();
    ASSERT_NE(list, nullptr);
    // Newest first; the service names dungeon 3 as the next, not yet cleared.
    EXPECT_EQ(ListRows(*list), (Names{"2:-*", "1:50", "0:30"}));
    ASSERT_TRUE(driver.Tap(list->UI(), "SafeArea/RankingListUI/Tab/FalseTab/Tab2"));
    driver.Frames(2);
    EXPECT_EQ(ListRows(*list), (Names{"-26:60"}));
    ASSERT_TRUE(driver.Tap(list->UI(), "SafeArea/RankingListUI/Tab/FalseTab/Tab1"));
    driver.Frames(2);
    // The size is asserted because the next step indexes row 2. Coming back to the story tab must
    // bring its three rows again.
    ASSERT_EQ(list->Rows().size(), 3u);

    // The first dungeon's row (the last of the story list).
    ASSERT_TRUE(driver.Tap(*list->Rows()[2]->Background->rectTransform()));
    ASSERT_TRUE(driver.RunTo(SceneDef::RankingView));
    SeqRankingView* view = IdleIn<SeqRankingView>(SeqRankingView::State::MainUpdate);
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->SelectDungeonId(), 1);
    RankingUIBridge* screen = view->Screen();
    ASSERT_NE(screen, nullptr);
    const std::string tabs = "SafeArea/RankingUI/Tab/";
    // One step of the tab walk. A null tab means no tap: the screen is checked as it stands on
    // entry.
    struct Case {
        const char* tab;
        SeqRankingView::RankingMode mode;
        Names rows;
    };
    const std::string markup = kMarkup;
    // Total takes each player's best over both months, so Mira stands first with last month's 20
    // turns. Monthly has only this month's runs: Mira falls to second with 35 and the marked-up
    // name, which has no run this month, is gone. The last case returns to the first tab and must
    // give the entry rows again.
    for (const Case& c : {Case{nullptr, SeqRankingView::RankingMode::Total,
                               {"Mira/Turn 20/1", markup + "/Turn 25/2", "Vuze/Turn 30/3", "Oren/Turn 40/4位"}},
                          Case{"FalseTab/Tab2", SeqRankingView::RankingMode::Monthly,
                               {"Vuze/Turn 30/1", "Mira/Turn 35/2", "Oren/Turn 40/3"}},
                          Case{"FalseTab/Tab3", SeqRankingView::RankingMode::Last, {"Mira/Turn 20/1", markup + "/Turn 25/2"}},
                          Case{"FalseTab/Tab1", SeqRankingView::RankingMode::Total,
                               {"Mira/Turn 20/1", markup + "/Turn 25/2", "Vuze/Turn 30/3", "Oren/Turn 40/4位"}}}) {
        SCOPED_TRACE(c.tab ? c.tab : "on entry");
        if (c.tab != nullptr) {
            ASSERT_TRUE(driver.Tap(screen->UI(), tabs + c.tab));
            // The tap starts a load, so the rows are read only once the sequence is back in
            // MainUpdate and two more frames have run.
            ASSERT_NE(IdleIn<SeqRankingView>(SeqRankingView::State::MainUpdate), nullptr);
            driver.Frames(2);
        }
        EXPECT_EQ(view->CurrentMode(), c.mode);
        EXPECT_EQ(RankRows(*screen), c.rows);
    }
    // The marked-up name is read as plain text.
    EXPECT_FALSE(screen->Rows()[1]->NameText->supportRichText);
    // One request on entry and one for each of the three tab taps: returning to the first tab asks
    // the service again.
    EXPECT_EQ(Received("GetRankingData"), 4);

    // A tap while a ranking loads starts nothing and lights nothing; a tap on
    // the lit tab loads it again.
    loopback::Fault slow;
    slow.DelayMilliseconds = 700;
    slow.Times = 1;
    service.SetFault("GetRankingData", slow);
    ASSERT_TRUE(driver.Tap(screen->UI(), tabs + "FalseTab/Tab2"));
    // Proves that the load is still under way. Without the 700 ms delay the reply could be in
    // before the second tap, which would then be an ordinary tab change.
    ASSERT_EQ(view->CurrentState(), SeqRankingView::State::MonthlyRanking);
    ASSERT_TRUE(driver.Tap(screen->UI(), tabs + "FalseTab/Tab3"));
    EXPECT_TRUE(screen->RankingTab->MonthlyTab()->trueButton->IsActive());
    EXPECT_FALSE(screen->RankingTab->LastMonthlyTab()->trueButton->IsActive());
    ASSERT_NE(IdleIn<SeqRankingView>(SeqRankingView::State::MainUpdate), nullptr);
    EXPECT_EQ(view->CurrentMode(), SeqRankingView::RankingMode::Monthly);
    // Only the monthly load was added to the four before; the tap on the third tab sent nothing.
    EXPECT_EQ(Received("GetRankingData"), 5);
    // The lit tab is found under TrueTab, where the unlit ones above are under FalseTab.
    ASSERT_TRUE(driver.Tap(screen->UI(), tabs + "TrueTab/Tab2"));
    ASSERT_NE(IdleIn<SeqRankingView>(SeqRankingView::State::MainUpdate), nullptr);
    driver.Frames(2);
    EXPECT_EQ(Received("GetRankingData"), 6);
    EXPECT_EQ(RankRows(*screen), (Names{"Vuze/Turn 30/1", "Mira/Turn 35/2", "Oren/Turn 40/3"}));

    GoHome();
    EXPECT_EQ(driver.Scenes().back(), std::string(SceneDef::Home));
}

// A refused clear list leaves no empty ranking screen behind: the network
// error, then the logo.
TEST_F(WebRankingJourney, ARefusedClearListEndsInTheNetworkError) {
    BootToHome();
    loopback::Fault refuse;
    refuse.ForceResCode = 9;
    // Only the first clear-list request is refused. The count of 1 below shows that the game did
    // not ask again by itself.
    refuse.Times = 1;
    service.SetFault("GetDungeonClear", refuse);
    ASSERT_TRUE(TapBarArea("RankingButton"));
    ASSERT_TRUE(driver.AnswerDialog(MessageTextSystem::NetworkError(), testsupport::JourneyDriver::Answer::Ok, 1200));
    EXPECT_EQ(Received("GetDungeonClear"), 1);
    EXPECT_TRUE(driver.RunTo(SceneDef::Start)) << platform::SceneManager::ActiveSceneName();
    // The ranking scene was entered before the error, and the logo was shown on the way to the
    // start scene. The two searches prove that both scenes were visited, not in which order.
    const auto& scenes = driver.Scenes();
    EXPECT_NE(std::find(scenes.begin(), scenes.end(), std::string(SceneDef::Ranking)), scenes.end());
    EXPECT_NE(std::find(scenes.begin(), scenes.end(), std::string(SceneDef::Logo)), scenes.end());
}

TEST_F(WebRankingJourney, PresentsReceivedOnceEvenWhenTheFirstReceiptNeverAnswers) {
    int weaponId = 0;
    {
        auto text = platform::Resources::Load<platform::TextAsset>("DeliveryResource/Param/master");
        ASSERT_TRUE(text);
        auto document = nlohmann::json::parse(text->Text(), nullptr, false);
        // Also fails for text that did not parse, since a discarded value contains nothing. The
        // list must not be empty because its first weapon is read next.
        ASSERT_TRUE(document.contains("Weapons") && !document["Weapons"].empty());
        weaponId = document["Weapons"][0].value("Id", 0);
    }
    ASSERT_NE(weaponId, 0);
    // Three kinds of present: five stones, a weapon the game's own master data knows, and an item
    // with an id it does not. They are seeded before booting so that home already has a present
    // box to offer.
    service.Edit([weaponId](loopback::ServiceState& state) {
        using Category = ServerDefine::ItemCategoryId;
        loopback::ServiceSeed::AddPresent(state, kPlayer, {0, static_cast<int>(Category::StoneR), 0, 5});
        loopback::ServiceSeed::AddPresent(state, kPlayer, {weaponId, static_cast<int>(Category::Item), 1, 0, 0, 120, 60, 30});
        loopback::ServiceSeed::AddPresent(state, kPlayer, {987654, static_cast<int>(Category::Item), 1, 0, 0, 10, 10, 10});
    });
    BootToHome();
    const size_t itemsBefore = Player().Items.size();

    // The first receipt is held past the game's limit and dropped undone: the
    // network error, the logo, the login, home again.
    loopback::Fault slow;
    // Two seconds beyond the game's own limit, so the game gives up before the service acts. The
    // fault applies once, which leaves the retry to be answered normally.
    slow.DelayMilliseconds = (WebApi::TimeOut + 2) * 1000;
    slow.DropConnection = true;
    slow.Times = 1;
    service.SetFault("GetPresentBox", slow);
    for (int attempt = 0; attempt < 2; ++attempt) {
        SCOPED_TRACE(attempt == 0 ? "the receipt that times out" : "the retry");
        ASSERT_TRUE(TapBar("SafeArea/THomeBtnUI/PresentButton"));
        ASSERT_TRUE(driver.RunTo(SceneDef::PresentBox));
        SeqPresentBox* box = IdleIn<SeqPresentBox>(SeqPresentBox::State::MainUpdate);
        ASSERT_NE(box, nullptr);
        PresentUIBridge* screen = box->Screen();
        ASSERT_NE(screen, nullptr);
        ASSERT_EQ(screen->Rows().size(), 3u);
        EXPECT_EQ(screen->ItemCount->text(), "3/3");
        EXPECT_EQ(screen->Rows()[0]->NameText->text(), MessageTextSystem::UI_RedStone());
        EXPECT_NE(screen->Rows()[1]->Icon()->ItemData, nullptr);
        // The item the game does not know is a plain row without a picture.
        EXPECT_EQ(screen->Rows()[2]->Icon()->ItemData, nullptr);
        // Taken before the tap: the reply may land within the tap's frame.
        const int stonesBefore = NetworkSystem::Instance()->PlayerData.StoneR;
        ASSERT_TRUE(driver.Tap(screen->UI(), "SafeArea/PresentUI/TrueButton"));
        if (attempt == 0) {
            // The wait is counted at 60 frames a second and lasts two seconds longer than the held
            // reply, so it covers the game's time limit with room to spare.
            ASSERT_TRUE(driver.AnswerDialog(MessageTextSystem::NetworkError(), testsupport::JourneyDriver::Answer::Ok,
                                            60 * (WebApi::TimeOut + 4)));
            TitleToHome();
            // Nothing was handed out on the service side: no stones, and all three presents still
            // waiting. The retry therefore starts from the same list of three.
            EXPECT_EQ(Player().StoneR, 0);
            EXPECT_EQ(Player().Presents.size(), 3u);
            continue;
        }
        ASSERT_TRUE(driver.AnswerDialog(MessageTextSystem::UI_Confirm(), testsupport::JourneyDriver::Answer::Ok));
        ASSERT_NE(IdleIn<SeqPresentBox>(SeqPresentBox::State::MainUpdate), nullptr);
        // The refreshed list: empty, with its count; the bar shows the stones.
        EXPECT_TRUE(screen->Rows().empty());
        EXPECT_EQ(screen->ItemCount->text(), "0/0");
        EXPECT_EQ(NetworkSystem::Instance()->PlayerData.StoneR, stonesBefore + 5);
        EXPECT_EQ(box->Bar()->StoneR->text(), std::to_string(stonesBefore + 5));
        EXPECT_FALSE(NetworkSystem::Instance()->IsAvailablePresentBox);
    }
    EXPECT_EQ(Received("GetPresentBox"), 2);
    // Five and not ten: across two requests the presents were granted once. Both items were added
    // to the account, the one unknown to the game included, while the stones only raise the
    // counter.
    EXPECT_EQ(Player().StoneR, 5);
    EXPECT_EQ(Player().Items.size(), itemsBefore + 2);
    EXPECT_TRUE(Player().Presents.empty());
    GoHome();
    auto* bar = platform::FindObjectOfType<HomeUIBridge>();
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->StoneR->text(), "5");
    EXPECT_FALSE(bar->PresentBoxBtn->gameObject()->ActiveInHierarchy());
}

TEST_F(WebRankingJourney, TheResultSceneAfterAClearedRunsReports) {
    BootToHome();
    NetworkSystem* network = NetworkSystem::Instance();
    // The end-of-run reports of a clear of the first dungeon in 22 turns, a
    // new best for the player (30 before).
    RequestUploadDungeonScore score;
    score.DungeonId = 1;
    score.IsClear = 1;
    score.UseTurn = 22;
    score.FloorNo = 3;
    bool uploaded = false;
    // The test owns this coroutine, so nothing else advances it: the RunUntil condition below
    // updates it each time it is evaluated. A failed upload leaves the flag false, and the wait
    // then ends at its limit.
    Coroutine runner;
    runner.Start(network->UploadDungeonScore(score, [&uploaded](bool success) { uploaded = success; }));
    ASSERT_TRUE(driver.RunUntil([&] {
        runner.Update();
        return uploaded;
    }, 600));
    ASSERT_NE(network->DungeonScore, nullptr);

    ASSERT_TRUE(SequenceManager::Instance()->NextScene(SceneDef::Result, true, SequenceManager::Priority::Normal));
    ASSERT_TRUE(driver.RunTo(SceneDef::Result));
    SeqResult* result = IdleIn<SeqResult>(SeqResult::State::MainUpdate);
    ASSERT_NE(result, nullptr);
    ResultBridge* screen = result->Screen();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->CurrentState(), ResultBridge::State::MainUpdate);
    EXPECT_EQ(screen->LastRecord()->text(), "前回の記録：30");
    EXPECT_EQ(screen->NowRecord()->text(), "今回の記録：22");
    EXPECT_TRUE(screen->NewRecord()->gameObject()->ActiveInHierarchy());
    Names places;
    // The player's own panel is told by its background colour, full red with green below 0.6. The
    // new 22 falls between Mira's 20 and the 25 of the marked-up name; Oren's 40 has no panel.
    for (RankingPanelBridge* panel : screen->RankingPanels())
        places.push_back(panel->Rank()->text() + " " + panel->Name()->text() +
                         (panel->Background()->color.g < 0.6f && panel->Background()->color.r == 1 ? " (self)" : ""));
    // 22 turns put the player between the best of the month before and the rest.
    EXPECT_EQ(places, (Names{"1位 Mira", "2位 Vuze (self)", "3位 " + std::string(kMarkup)}));
    // Panels are stacked 110 apart from -60 downwards: y is -60, -170 and -280 for the three, all
    // at x 100.
    for (size_t i = 0; i < screen->RankingPanels().size(); ++i) {
        auto* rect = dynamic_cast<platform::RectTransform*>(screen->RankingPanels()[i]->transform());
        ASSERT_NE(rect, nullptr);
        EXPECT_EQ(rect->LocalPosition().x, 100);
        EXPECT_EQ(rect->LocalPosition().y, -110.0f * static_cast<float>(i) - 60);
    }
    EXPECT_FALSE(screen->RankingPanels()[2]->Name()->supportRichText);
    EXPECT_TRUE(screen->ScrollRanking()->gameObject()->ActiveInHierarchy());

    // The bag shows the carry-in screen on top; deciding there hides it.
    ItemBringBridge* bag = result->ItemBring();
    ASSERT_NE(bag, nullptr);
    EXPECT_FALSE(bag->gameObject()->ActiveSelf());
    ASSERT_TRUE(driver.Tap(*dynamic_cast<platform::RectTransform*>(screen->ButtonItemBag()->transform())));
    driver.Frames(2);
    EXPECT_TRUE(bag->gameObject()->ActiveSelf());
    bag->OnDecideClick();
    // The screen may take some frames to hide after the decision, so this waits for it. The button
    // behind it is tapped only afterwards.
    ASSERT_TRUE(driver.RunUntil([&] { return !bag->gameObject()->ActiveSelf(); }, 300));

    ASSERT_TRUE(driver.Tap(*dynamic_cast<platform::RectTransform*>(screen->ButtonBacktoHome()->transform())));
    // Despite its name, this button leads to the stage selection.
    ASSERT_TRUE(driver.RunTo(SceneDef::StageSelect));
    EXPECT_GE(Received("IsAvailablePresentBox"), 2);
}

}  // namespace
}  // namespace journey
