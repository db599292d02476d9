/*
 * Covers stage selection from the data to the scene: the rules that read clear data, the local
 * server that builds it from the save, and the screen that turns it into rows. The row tests open
 * the screen, pass it clear data and compare what it lists. The last test runs the whole scene,
 * where the number of owned items decides between picking a dungeon and being sent to the
 * customise hub. Scroll positions, rank and save contents are shared, so tests set them before
 * they rely on them.
 */
#include <gtest/gtest.h>

#include <any>
#include <string>
#include <vector>

#include "../items/screens/ScreenTestWorld.h"
#include "game/core/DialogUIBridge.h"
#include "game/core/InitializeSystem.h"
#include "game/dungeon/engine/run/GameEngine.h"
#include "game/online/wire/ScoreRecords.h"
#include "game/screens/DungeonPUIBridge.h"
#include "game/screens/DungeonSelectUtil.h"
#include "game/screens/DungeonUIBridge.h"
#include "game/screens/HomeUIBridge.h"
#include "game/screens/SeqStageSelect.h"

namespace {

class StageSelectTest : public ScreenWorld {
protected:
    void SetUp() override {
        ScreenWorld::SetUp();
        // Both positions are static and survive the screen. Without the reset, a position stored
        // by one test would scroll the next one's list.
        InitializeSystem::DungeonSelectStoryPosition = 1;
        InitializeSystem::DungeonSelectExtraPosition = 1;
    }
    void TearDown() override {
        InitializeSystem::DungeonSelectStoryPosition = 1;
        InitializeSystem::DungeonSelectExtraPosition = 1;
        // A test that reached another scene has had the network system put away.
        if (NetworkSystem::Exists()) NetworkSystem::Instance()->PlayerData.TerevanRank = 0;
        ScreenWorld::TearDown();
    }

    // The screen arrives through a callback that may take some frames, so up to ten are stepped.
    // The result stays null if it has not come by then, and callers check for that.
    DungeonUIBridge* OpenScreen() {
        DungeonUIBridge* screen = nullptr;
        DungeonUIBridge::Instantiate([&](DungeonUIBridge* s) { screen = s; });
        for (int i = 0; i < 10 && screen == nullptr; ++i) Step();
        return screen;
    }

    // Each row as "id:number:best", with a trailing "*" for the new mark, top first.
    static std::vector<std::string> Rows(const DungeonUIBridge& screen) {
        std::vector<std::string> rows;
        for (DungeonPUIBridge* row : screen.Rows()) {
            // The path starts at SafeArea, above the row component's own object, so the lookup
            // begins at the parent.
            std::string name = row->DungeonName ? TextAt(row->gameObject()->transform()->Parent()->gameObject(),
                                                         "SafeArea/DungeonPUI/Panel/DungeonName/DungeonNameText")
                                                : "";
            // The shown name has one character in front of the id, and substr(1) drops it. A row
            // for dungeon 3 with number 2, no record and the new mark becomes "3:2:-*".
            std::string line = name.substr(1) + ":" + row->LayerCountText->text() + ":" + row->BestRecord->text();
            if (Shown(row->NewLabel)) line += "*";
            rows.push_back(line);
        }
        return rows;
    }

    // Entries are pairs of dungeon id and best record, and a negative record is displayed as "-".
    // The last argument is the id that may carry the new mark.
    static ResponseGetClearDungeonList Clear(std::vector<ClearedDungeonResponse> story,
                                             std::vector<ClearedDungeonResponse> extra, int next) {
        ResponseGetClearDungeonList clear;
        clear.DungeonList = std::move(story);
        clear.ExtraList = std::move(extra);
        clear.NewDungeonId = next;
        return clear;
    }
};

TEST_F(StageSelectTest, ClearDataRules) {
    // Dungeon 31 is in the extra list alone and dungeon 3 in the story list alone, so a rule that
    // reads the wrong list gives the wrong answer in the checks below.
    const auto clear = Clear({{3, 12}, {5, -1}, {3, 40}}, {{31, 7}}, 6);
    EXPECT_TRUE(DungeonSelectUtil::IsView(clear, 3));
    EXPECT_FALSE(DungeonSelectUtil::IsView(clear, 31));
    EXPECT_TRUE(DungeonSelectUtil::IsExtra(clear, 31));
    EXPECT_EQ(DungeonSelectUtil::GetBestRecord(clear, 3), "12");  // the first entry decides
    EXPECT_EQ(DungeonSelectUtil::GetBestRecord(clear, 5), "-");   // negative
    EXPECT_EQ(DungeonSelectUtil::GetBestRecord(clear, 4), "-");   // missing
    EXPECT_EQ(DungeonSelectUtil::GetBestRecordExtra(clear, 31), "7");
    EXPECT_EQ(DungeonSelectUtil::GetBestRecordExtra(clear, 3), "-");
    struct Case {
        int rank, id;
        bool open;
    };
    // Dungeon 31 is open even at rank 0, while the others wait for rank 2: at rank 1, dungeon 33
    // is still closed.
    for (const Case& c : {Case{0, 31, true}, Case{0, 32, false}, Case{1, 33, false}, Case{2, 32, true}}) {
        _network->PlayerData.TerevanRank = c.rank;
        EXPECT_EQ(DungeonSelectUtil::IsExtraOpen(c.id), c.open) << "rank " << c.rank << " id " << c.id;
    }
}

// The local server's clear data: cleared dungeons with their fewest turns,
// and the dungeon after the last cleared one (clamped to the last).
TEST_F(StageSelectTest, TheLocalServerBuildsTheClearData) {
    struct Case {
        const char* name;
        std::vector<int> cleared;
        int next;
    };
    // Clearing 1 and 2 makes 3 the next one, while 34 has no successor and stays. An id that the
    // master data lacks leads back to 1, as if nothing were cleared, yet it is still listed in the
    // reply.
    const Case cases[] = {{"nothing cleared", {}, 1}, {"two cleared", {1, 2}, 3}, {"the last cleared", {5, 34}, 34},
                          {"a dungeon the master data lacks", {99}, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Save().PlayerData.ClearTbl.clear();
        Save().PlayerData.ScoreTbl.clear();
        for (int id : c.cleared) Save().PlayerData.ClearTbl.push_back({id, true, false});
        // The lost run has the fewest turns, 5, but is not a clear, so the record of dungeon 1 is
        // 30 and not 5. The fastest clear is stored last, which catches code that takes the first
        // match. Cleared dungeons without a score get -1.
        LocalScoreJsonData slow, fast, lost;
        slow.DungeonId = fast.DungeonId = lost.DungeonId = 1;
        slow.IsClear = fast.IsClear = true;
        slow.UseTurn = 40;
        fast.UseTurn = 30;
        lost.UseTurn = 5;
        Save().PlayerData.ScoreTbl = {slow, lost, fast};
        // The server loads after the edits, so the reply is built from this case's tables.
        _network->LocalSv().Load();
        std::shared_ptr<ResponseGetClearDungeonList> reply;
        // The request is run to its end before the next line, so the reply is set by then. A
        // failed request leaves it null and stops the test.
        itemtest::RunToEnd(_network->GetDungeonClear(
            [&](bool success, std::shared_ptr<ResponseGetClearDungeonList> r) { reply = success ? r : nullptr; }));
        ASSERT_TRUE(reply);
        EXPECT_EQ(reply->NewDungeonId, c.next);
        ASSERT_EQ(reply->DungeonList.size(), c.cleared.size());
        EXPECT_TRUE(reply->ExtraList.empty());
        for (size_t i = 0; i < c.cleared.size(); ++i) {
            EXPECT_EQ(reply->DungeonList[i].DungeonId, c.cleared[i]);
            EXPECT_EQ(reply->DungeonList[i].BestRecord, c.cleared[i] == 1 ? 30 : -1);
        }
    }
}

// Which rows each tab lists, in which order, with which number, best record and mark.
TEST_F(StageSelectTest, TheListsNewestFirst) {
    struct Case {
        const char* name;
        ResponseGetClearDungeonList clear;
        int rank;
        bool extra;
        std::vector<std::string> rows;
    };
    // The second part of a row counts from 0 at the bottom of the list. In the story cases it
    // equals the id minus one, but the extra list shows the difference: 32 above 31 gives 1 and 0,
    // not 31 and 30.
    const Case cases[] = {
        {"a new player sees the first dungeon, marked new", Clear({}, {}, 1), 0, false, {"1:0:-*"}},
        {"cleared dungeons below the new one", Clear({{1, 12}, {2, -1}}, {}, 3), 0, false,
         {"3:2:-*", "2:1:-", "1:0:12"}},
        {"the new one already cleared has no mark", Clear({{1, 9}, {2, 8}}, {}, 2), 0, false, {"2:1:8", "1:0:9"}},
        {"an extra dungeon never in the story list", Clear({{1, 5}, {31, 4}}, {{31, 4}}, 2), 0, false,
         {"2:1:-*", "1:0:5"}},
        {"below rank 2 only dungeon 31 is extra-open", Clear({}, {{31, 4}, {32, 3}}, 1), 0, true, {"31:0:4"}},
        {"at rank 2 every cleared extra, without marks", Clear({}, {{31, 4}, {32, -2}}, 32), 2, true,
         {"32:1:-", "31:0:4"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The rank decides which extra dungeons are listed, so it is set before the screen
        // receives its data.
        _network->PlayerData.TerevanRank = c.rank;
        DungeonUIBridge* screen = OpenScreen();
        ASSERT_NE(screen, nullptr);
        screen->SetClearData(std::make_shared<ResponseGetClearDungeonList>(c.clear));
        // A new screen starts on the story tab, so one click is enough to reach the extra list.
        if (c.extra) screen->DungeonTab->OnClickOff();
        EXPECT_EQ(Rows(*screen), c.rows);
        // The story tab's trueButton is active while the story list shows and inactive on the
        // extra tab.
        EXPECT_TRUE(screen->DungeonTab->StoryTab()->trueButton->IsActive() != c.extra);
        // The screen is removed and a frame stepped before the next case opens its own.
        platform::Object::Destroy(screen->gameObject());
        Step();
    }
}

TEST_F(StageSelectTest, RowsRunDownFromTheTopAndTheScrollPositionIsKeptPerTab) {
    DungeonUIBridge* screen = OpenScreen();
    ASSERT_NE(screen, nullptr);
    // Two rows: the content keeps the template's height, rows from its top.
    screen->SetClearData(std::make_shared<ResponseGetClearDungeonList>(Clear({{1, 3}}, {}, 2)));
    ASSERT_EQ(screen->Rows().size(), 2u);
    const float h = screen->Rows()[0]->GetHeight();
    const float minimum = 850;
    EXPECT_EQ(screen->ScrollView->Content->SizeDelta().y, minimum);
    // Positions are measured from the middle of the content, whose top edge is at 425, and refer
    // to the middle of a row. With a row height of 100, the first two rows would lie at 375 and
    // 275.
    EXPECT_EQ(screen->Rows()[0]->GetPosition().y, minimum / 2 - h / 2);
    EXPECT_EQ(screen->Rows()[1]->GetPosition().y, minimum / 2 - h / 2 - h);

    // Twenty rows overflow the view; the story position comes back.
    std::vector<ClearedDungeonResponse> many;
    for (int id = 1; id <= 19; ++id) many.push_back({id, id});
    // The stored position is set before the data, because filling the list is what restores it.
    InitializeSystem::DungeonSelectStoryPosition = 0.25f;
    screen->SetClearData(std::make_shared<ResponseGetClearDungeonList>(Clear(many, {{31, 1}}, 20)));
    EXPECT_EQ(screen->Rows().size(), 20u);
    // Once the rows need more than the minimum of 850, the content grows to their total height.
    EXPECT_EQ(screen->ScrollView->Content->SizeDelta().y, 20 * h);
    EXPECT_NEAR(screen->ScrollView->ScrollPosition(), 0.25f, 1e-4);

    // A pick keeps the position of the tab it came from; one request only.
    int requests = 0;
    // The listener can stay registered after this test, so it reaches the local count through a
    // static pointer instead of a captured reference. Setting the pointer to null below ends the
    // counting before the local goes out of scope.
    static int* counter = nullptr;
    counter = &requests;
    SequenceManager::AddSceneRequestListener([](std::string_view) {
        if (counter) ++*counter;
    });
    // A value other than the restored 0.25 shows that a pick stores where the list is now.
    screen->ScrollView->SetScrollPosition(0.6f);
    screen->Rows()[3]->Click();  // not pickable before the stock check
    EXPECT_EQ(requests, 0);
    screen->SetPickable(true);
    screen->Rows()[3]->Click();
    screen->Rows()[4]->Click();
    counter = nullptr;
    EXPECT_EQ(requests, 1);
    EXPECT_NEAR(InitializeSystem::DungeonSelectStoryPosition, 0.6f, 1e-4);
    // The pick came from the story tab, so the extra tab's position keeps its initial value.
    EXPECT_EQ(InitializeSystem::DungeonSelectExtraPosition, 1.0f);
    const SequenceManager::Next& request = SequenceManager::Instance()->Request();
    EXPECT_EQ(request.SceneName, "21_BringItem");
    // The pointer form of any_cast gives null for a parameter of another type instead of throwing,
    // so the next check can report it.
    const auto* setting = std::any_cast<GameEngine::SettingData>(&request.Parameter);
    ASSERT_NE(setting, nullptr);
    ASSERT_TRUE(setting->DungeonData);
    EXPECT_EQ(setting->DungeonData, _master->DungeonDatabase().FindId(17));  // rows 20, 19, 18, 17
    EXPECT_FALSE(setting->DevelopTest);
}

// The stock check: room left lets picks through, a full stock sends the
// player to the customise hub.
TEST_F(StageSelectTest, AFullStockGoesToTheCustomiseHub) {
    struct Case {
        int owned;
        SeqStageSelect::State state;
    };
    // The two counts lie on either side of the limit: 499 items still leave room for one, 500 do
    // not.
    for (const Case& c : {Case{499, SeqStageSelect::State::MainUpdate}, Case{500, SeqStageSelect::State::ItemOverflow}}) {
        SCOPED_TRACE(c.owned);
        Save().ItemDatabase.ItemDatas.clear();
        for (int i = 0; i < c.owned; ++i) Save().ItemDatabase.ItemDatas.push_back({0, 1, i, 0, 0, 0, 10, 10, 10});
        _network->LocalSv().Load();
        // The mode is compared after the dialog, so one left from earlier must not pass for the
        // result of this case.
        HomeUIBridge::Reset();
        // A scene change can destroy this object during the test. The Ref then turns false, which
        // the clean-up below relies on.
        platform::Ref<SeqStageSelect> scene(platform::GameObject::Create("Scene")->AddComponent<SeqStageSelect>());
        for (int i = 0; i < 40 && scene->CurrentState() == SeqStageSelect::State::Init; ++i) Step();
        // The further frames let the dialog appear in the full case and show in the other that
        // none comes late.
        Steps(5);
        EXPECT_EQ(scene->CurrentState(), c.state);
        ASSERT_NE(scene->Screen(), nullptr);
        EXPECT_EQ(scene->Screen()->Rows().size(), 1u);  // nothing cleared: the first dungeon
        platform::Ref<DialogUIBridge> dialog(Find<DialogUIBridge>());
        EXPECT_EQ(static_cast<bool>(dialog), c.state == SeqStageSelect::State::ItemOverflow);
        if (dialog) {
            // OK switches the home mode to Custom and closes the dialog. Two frames later its
            // object is gone, which turns the Ref false.
            dialog->OkBtn()->onClick.Invoke();
            Steps(2);
            EXPECT_EQ(HomeUIBridge::CurrentMode(), HomeUIBridge::Mode::Custom);
            EXPECT_FALSE(dialog);
        }
        // The customise hub, now that it exists, may have taken the scene away already.
        if (scene) {
            // The screen is reached through the scene, so it has to be destroyed first.
            if (scene->Screen()) platform::Object::Destroy(scene->Screen()->gameObject());
            platform::Object::Destroy(scene->gameObject());
        }
        Steps(2);
    }
}

}  // namespace
