// The result scene's screen headless, filled from the network system's last
// score upload and the run's stock backup.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../../../items/screens/ScreenTestWorld.h"
#include "game/dungeon/engine/hud/ResultBridge.h"
#include "game/online/ranking/RankingPanelBridge.h"
#include "game/online/wire/ScoreRecords.h"
#include "platform/ui/RectTransform.h"

namespace {

class ResultBridgeTest : public ScreenWorld {
protected:
    // The tests write the score and the stock straight into the network system, so both are
    // emptied here, before the base class takes its world down.
    void TearDown() override {
        _network->DungeonScore.reset();
        _network->ItemStockBackup().clear();
        ScreenWorld::TearDown();
    }
    // The screen arrives through a callback, perhaps some frames after the request, so up to ten
    // frames are stepped until it is there. The result is null if it never comes, and the caller
    // has to check that.
    ResultBridge* Open() {
        ResultBridge* screen = nullptr;
        ResultBridge::Instantiate([&](ResultBridge* s) { screen = s; });
        for (int i = 0; i < 10 && screen == nullptr; ++i) Step();
        return screen;
    }
    static std::shared_ptr<ItemStock::Item> Entry(int itemId) {
        auto item = std::make_shared<ItemStock::Item>();
        item->ItemId = itemId;
        item->R = 40;
        return item;
    }
    // Looks at the whole parent chain, so a text also counts as hidden when the box around it is
    // switched off.
    static bool Visible(platform::Text* text) { return text != nullptr && text->gameObject()->ActiveInHierarchy(); }
};

TEST_F(ResultBridgeTest, RecordsMarkAndPlacesFromTheLastScore) {
    struct Case {
        const char* name;
        bool withScore;
        int pre, now;
        bool newRecord;
        std::vector<DungeonScoreRankingResponse> rankings;
        bool lastShown, nowShown;
    };
    // A record number of -1 hides its own text: pre = -1 hides the last record and now = -1 the
    // current one. The two visibility flags of the first row are not read, because they are
    // checked only when there is a score.
    const Case cases[] = {
        {"no score", false, 0, 0, false, {}, true, true},
        {"a first clear", true, -1, 12, true, {{1, "Mira", false}, {2, "<i>Vuze</i>", true}, {3, "Oren", false}}, false, true},
        {"no new best", true, 10, 14, false, {}, true, true},
        {"a run that does not count", true, 10, -1, false, {}, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // All rows share one network system, so stock and score are set anew for each, and a row
        // without a score cannot inherit one.
        _network->ItemStockBackup() = {Entry(1), Entry(987654), Entry(2)};
        _network->DungeonScore.reset();
        if (c.withScore) {
            auto score = std::make_shared<ResponseUploadDungeonScore>();
            score->DungeonId = 7;
            score->PreRecordNo = c.pre;
            score->RecordNo = c.now;
            score->NewRecord = c.newRecord;
            score->Rankings = c.rankings;
            _network->DungeonScore = score;
        }
        ResultBridge* screen = Open();
        ASSERT_NE(screen, nullptr);
        int bag = 0, back = 0;
        // The callbacks count into locals of this row, so the screen must not outlive the loop
        // body. Init has to run to its end before the state and the buttons are tested.
        ASSERT_TRUE(Run(screen->Init([&] { ++bag; }, [&] { ++back; }, _network->ItemStockBackup())));
        Steps(3);
        EXPECT_EQ(screen->CurrentState(), ResultBridge::State::MainUpdate);
        // The unknown item is left out of the grid.
        EXPECT_EQ(screen->ItemListContent().ItemPanels().size(), 2u);
        screen->ButtonItemBag()->onClick.Invoke();
        screen->ButtonBacktoHome()->onClick.Invoke();
        EXPECT_EQ(bag, 1);
        EXPECT_EQ(back, 1);
        if (!c.withScore) {
            // The template's own texts stay.
            EXPECT_EQ(screen->DungeonName()->text(), "");
            EXPECT_EQ(screen->NowRecord()->text(), "");
        } else {
            EXPECT_EQ(screen->DungeonName()->text(), "D7");
            // The text is written even when it is hidden: for a first clear it ends in -1 and only
            // its visibility keeps it from the player.
            EXPECT_EQ(screen->LastRecord()->text(), "前回の記録：" + std::to_string(c.pre));
            EXPECT_EQ(screen->NowRecord()->text(), "今回の記録：" + std::to_string(c.now));
            EXPECT_EQ(Visible(screen->LastRecord()), c.lastShown);
            EXPECT_EQ(Visible(screen->NowRecord()), c.nowShown);
            EXPECT_EQ(Visible(screen->NewRecord()), c.newRecord);
        }
        // Stops the test on a wrong count, because the loop below indexes the panels by ranking
        // entry. Without a score no panel may exist at all.
        ASSERT_EQ(screen->RankingPanels().size(), c.rankings.size());
        for (size_t i = 0; i < c.rankings.size(); ++i) {
            RankingPanelBridge& panel = *screen->RankingPanels()[i];
            EXPECT_EQ(panel.Rank()->text(), std::to_string(c.rankings[i].Order) + "位");
            EXPECT_EQ(panel.Name()->text(), c.rankings[i].Name);
            // Player names are free text. With rich text off, the italic tags in the second name
            // appear as plain characters and cannot style the row.
            EXPECT_FALSE(panel.Name()->supportRichText);
            const platform::Color tint = panel.Background()->color;
            // Comparing two truth values checks both ways: the player's own row must have the red
            // tint and no other row may have it.
            EXPECT_EQ(tint.r == 1 && tint.g == 0.5f && tint.b == 0.5f, c.rankings[i].Self);
            auto* rect = dynamic_cast<platform::RectTransform*>(panel.transform());
            EXPECT_EQ(rect->LocalPosition().x, 100);
            // Rows are 110 units apart and start 60 below the top, so the three entries sit at
            // -60, -170 and -280.
            EXPECT_EQ(rect->LocalPosition().y, -110.0f * static_cast<float>(i) - 60);
        }
        // Local-server mode: the ranking area is hidden.
        EXPECT_EQ(screen->ScrollRanking()->gameObject()->ActiveSelf(), !(_network->IsLocalServer() && c.withScore));
        // Every row opens a screen of its own; the old one is destroyed and two frames run before
        // the next is requested.
        platform::Object::Destroy(screen->gameObject());
        Steps(2);
    }
}

}  // namespace
