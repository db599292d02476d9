// The ranking screens headless: the view's tab strip and rows, the list's
// rows against a refused scene request, and the panel screen made from its
// templates.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../../items/screens/ScreenTestWorld.h"
#include "game/core/SceneDef.h"
#include "game/dungeon/engine/run/GameEngine.h"
#include "game/items/model/ItemPanel.h"
#include "game/online/ranking/DungeonPanelBridge.h"
#include "game/online/ranking/PlayerPanelBridge.h"
#include "game/online/ranking/RankingListPUIBridge.h"
#include "game/online/ranking/RankingListUIBridge.h"
#include "game/online/ranking/RankingPUIBridge.h"
#include "game/online/ranking/RankingUI.h"
#include "game/online/ranking/RankingUIBridge.h"
#include "game/online/wire/ScoreRecords.h"
#include "platform/ui/RectTransform.h"

namespace {

// Drives three ranking screens with replies built in code and checks what their rows, tabs and
// panels show. Each test opens its screen through the same callback-and-step helper, passes data
// in, and runs the coroutines that fill the view before reading texts and positions. The view
// numbers its rows by position, while the panel screen prints the order given in the reply, so the
// shared row builder sets an order that would stand out if the view used it. The list test also
// replaces the global sequencer midway, to compare a refused scene request with an accepted one.
class RankingScreensTest : public ScreenWorld {
protected:
    template <class Screen>
    Screen* Open() {
        Screen* screen = nullptr;
        Screen::Instantiate([&](Screen* s) { screen = s; });
        for (int i = 0; i < 10 && screen == nullptr; ++i) Step();
        return screen;
    }
    // Both equipment ids default to -1, which the rows treat as nothing worn: dashes for the
    // colours and no icon. Passing a weapon id gives the row a weapon, while the armour stays
    // none.
    static RankingDataResponse Row(const std::string& name, int turns, int weaponId = -1) {
        RankingDataResponse row;
        row.Order = 99;  // the place shown is the row's position, not this
        row.PlayerName = name;
        row.UseTurn = turns;
        row.R = 255;
        row.G = 51;
        row.B = 0;
        row.WeaponId = weaponId;
        row.WR = 7;
        row.WG = 8;
        row.WB = 9;
        row.ArmorId = -1;
        return row;
    }
    // Builds players P0, P1 and so on, with 10, 11 and more turns. A count of zero gives a valid
    // but empty reply, not a null one.
    std::shared_ptr<ResponseGetRankingData> Ranking(int count) {
        auto reply = std::make_shared<ResponseGetRankingData>();
        for (int i = 0; i < count; ++i) reply->RankingDatas.push_back(Row("P" + std::to_string(i), 10 + i));
        return reply;
    }
    // The cast result is used unchecked, so the object must sit on a RectTransform.
    static float Y(platform::GameObject* object) {
        return dynamic_cast<platform::RectTransform*>(object->transform())->LocalPosition().y;
    }
    static float X(platform::GameObject* object) {
        return dynamic_cast<platform::RectTransform*>(object->transform())->LocalPosition().x;
    }
};

// A tab lights only when the scene takes its tap; the lit tab taps again.
TEST_F(RankingScreensTest, ATabLightsOnlyWhenItsTapIsTaken) {
    RankingUIBridge* screen = Open<RankingUIBridge>();
    ASSERT_NE(screen, nullptr);
    RankingTab& tabs = *screen->RankingTab;
    // One digit for each tab, in the order total, monthly, last monthly: "100" means that only the
    // total tab is lit.
    auto lit = [&] {
        std::string out;
        for (TabComponent* tab : {tabs.TotalTab(), tabs.MonthlyTab(), tabs.LastMonthlyTab()})
            out += tab->trueButton->IsActive() ? "1" : "0";
        return out;
    };
    EXPECT_EQ(lit(), "100");
    // The handlers capture this by reference, so changing it between taps changes the answer of
    // all three without setting them again.
    bool accept = false;
    std::vector<std::string> taps;
    // The returned handler keeps its name by value, as the parameter is gone by the time a tap
    // comes. Its result tells the tab whether the scene took the tap.
    auto handler = [&](const char* name) {
        return [&, name] {
            taps.emplace_back(name);
            return accept;
        };
    };
    screen->SetEvents(handler("total"), handler("monthly"), handler("last"));
    struct Case {
        void (RankingTab::*tap)();
        bool accept;
        const char* lit;
    };
    // From "100", a refused monthly tap changes nothing and an accepted one gives "010". Tapping
    // the lit tab leaves "010", a refused last-monthly tap does too, and an accepted total tap
    // returns to "100". Each case starts from the state the one before left, so the order matters.
    for (const Case& c : {Case{&RankingTab::OnClickMonthly, false, "100"}, Case{&RankingTab::OnClickMonthly, true, "010"},
                          Case{&RankingTab::OnClickMonthly, true, "010"}, Case{&RankingTab::OnClickLastMonthly, false, "010"},
                          Case{&RankingTab::OnClickTotal, true, "100"}}) {
        accept = c.accept;
        (tabs.*c.tap)();
        EXPECT_EQ(lit(), c.lit) << taps.back();
    }
    // Refused taps and the tap on the lit tab reach their handlers as well, so five taps leave
    // five names.
    EXPECT_EQ(taps, (std::vector<std::string>{"monthly", "monthly", "monthly", "last", "total"}));
}

TEST_F(RankingScreensTest, RowsShowPlacesNamesAsTypedAndTheRunsEquipment) {
    RankingUIBridge* screen = Open<RankingUIBridge>();
    ASSERT_NE(screen, nullptr);
    auto reply = std::make_shared<ResponseGetRankingData>();
    // Five rows cover the three places with a mark of their own and two that fall back to the
    // written place.
    reply->RankingDatas = {Row("<color=red>x</color>", 11, 1), Row("B", 12), Row("C", 13), Row("D", 14), Row("E", 15)};
    ASSERT_TRUE(Run(screen->SetRankingData(reply)));
    Steps(5);
    ASSERT_EQ(screen->Rows().size(), 5u);
    for (size_t i = 0; i < 5; ++i) {
        SCOPED_TRACE(i);
        RankingPUIBridge& row = *screen->Rows()[i];
        EXPECT_EQ(Shown(row.Rank1), i == 0);
        EXPECT_EQ(Shown(row.Rank2), i == 1);
        EXPECT_EQ(Shown(row.Rank3), i == 2);
        EXPECT_EQ(Shown(row.RankOut), i >= 3);
        if (i >= 3) {
            // The index starts at zero, so row 3 reads as place 4.
            EXPECT_EQ(row.RankOutText->text(), std::to_string(i + 1) + "位");
        }
        EXPECT_EQ(row.ScoreText->text(), "Turn " + std::to_string(11 + i));
        EXPECT_FLOAT_EQ(row.StatusR->value(), 1.0f);
        // Colour values are scaled by 255 for the bars: 255 gives 1.0 and 51 gives 0.2, while the
        // text beside the bar keeps the plain number.
        EXPECT_FLOAT_EQ(row.StatusG->value(), 0.2f);
        EXPECT_EQ(row.TextG->text(), "51");
        // The armour is none in every row: dashes and no icon.
        EXPECT_EQ(row.ArmorR->text() + row.ArmorG->text() + row.ArmorB->text(), "---");
        EXPECT_EQ(row.EquipArmorWdgt->gameObject()->GetComponentInChildren<ItemPanel>(true), nullptr);
    }
    RankingPUIBridge& first = *screen->Rows()[0];
    EXPECT_EQ(first.NameText->text(), "<color=red>x</color>");
    EXPECT_FALSE(first.NameText->supportRichText);
    // The three texts joined: 7, 8 and 9 from the row builder, in the order red, green, blue.
    EXPECT_EQ(first.WeaponR->text() + first.WeaponG->text() + first.WeaponB->text(), "789");
    ItemPanel* weapon = first.EquipWeaponWdgt->gameObject()->GetComponentInChildren<ItemPanel>(true);
    ASSERT_NE(weapon, nullptr);
    EXPECT_NE(weapon->ItemData, nullptr);
    EXPECT_EQ(screen->Rows()[1]->WeaponR->text(), "-");
    EXPECT_EQ(screen->Rows()[1]->EquipWeaponWdgt->gameObject()->GetComponentInChildren<ItemPanel>(true), nullptr);
}

// A long ranking makes the list tall; a short one after it shrinks it back
// to the layout's own height, never below.
TEST_F(RankingScreensTest, TheListHeightFollowsEachRanking) {
    RankingUIBridge* screen = Open<RankingUIBridge>();
    ASSERT_NE(screen, nullptr);
    // Taken before any ranking is set, so this is the layout's own height, the floor for the
    // checks below.
    const float layout = screen->ScrollView->Content->SizeDelta().y;
    ASSERT_TRUE(Run(screen->SetRankingData(Ranking(12))));
    ASSERT_EQ(screen->Rows().size(), 12u);
    const float h = screen->Rows()[0]->GetHeight();
    // Confirms that twelve rows really outgrow the layout. Otherwise the height would stay at the
    // floor and the next check would not test growth.
    ASSERT_GT(12 * h, layout);
    EXPECT_EQ(screen->ScrollView->Content->SizeDelta().y, 12 * h);
    ASSERT_TRUE(Run(screen->SetRankingData(Ranking(3))));
    Steps(2);
    EXPECT_EQ(screen->Rows().size(), 3u);
    EXPECT_EQ(screen->ScrollView->Content->SizeDelta().y, layout);
    ASSERT_TRUE(Run(screen->SetRankingData(Ranking(0))));
    EXPECT_TRUE(screen->Rows().empty());
    EXPECT_EQ(screen->ScrollView->Content->SizeDelta().y, layout);
}

// A row whose scene request the sequencer refuses stays live for the next tap.
TEST_F(RankingScreensTest, ARefusedRequestLeavesTheRowsLive) {
    RankingListUIBridge* screen = Open<RankingListUIBridge>();
    ASSERT_NE(screen, nullptr);
    auto clear = std::make_shared<ResponseGetClearDungeonList>();
    clear->DungeonList = {{1, 12}, {2, 30}};
    clear->NewDungeonId = 3;
    screen->SetClearData(clear);
    // Two cleared dungeons and the new one make three rows. Row 1 is the one for dungeon 2, as the
    // request's parameter shows further down.
    ASSERT_EQ(screen->Rows().size(), 3u);
    // A request of higher priority is pending: the row's request is refused.
    ASSERT_TRUE(SequenceManager::Instance()->NextScene(SceneDef::Home, false, SequenceManager::Priority::Error));
    screen->Rows()[1]->OnClick();
    EXPECT_FALSE(screen->Requested());
    // A fresh sequencer takes it.
    platform::Object::Destroy(SequenceManager::Instance()->gameObject());
    // Destruction is deferred, so a frame passes before the new sequencer is created and the old
    // one is out of the way.
    Step();
    platform::GameObject::Create("Sequencer")->AddComponent<SequenceManager>();
    screen->Rows()[1]->OnClick();
    EXPECT_TRUE(screen->Requested());
    const SequenceManager::Next& request = SequenceManager::Instance()->Request();
    EXPECT_EQ(request.SceneName, SceneDef::RankingView);
    // The pointer form of any_cast gives null when the parameter holds another type, so a wrong
    // type fails the assert below instead of throwing.
    const auto* setting = std::any_cast<GameEngine::SettingData>(&request.Parameter);
    ASSERT_NE(setting, nullptr);
    EXPECT_EQ(setting->DungeonData, _master->DungeonDatabase().FindId(2));
    EXPECT_FALSE(setting->DevelopTest);
}

// The panel screen no scene opens, made from its templates.
TEST_F(RankingScreensTest, PanelScreenLaysOutPlayersAndDungeons) {
    RankingUI* screen = Open<RankingUI>();
    ASSERT_NE(screen, nullptr);
    RankingDataResponse row = Row("<b>Oren</b>", 21, 1);
    // Three panels get this same row, so the expected place is 7 whatever the panel's position.
    row.Order = 7;
    // Set although the armour id is -1: this screen prints the colour numbers even when there is
    // no armour icon to show. Green and blue are left unset and read as 0.
    row.AR = 4;
    for (int i = 0; i < 3; ++i) ASSERT_TRUE(Run(screen->AddRankingData(row)));
    screen->AlignmentPlayerPanel();
    ASSERT_EQ(screen->PlayerPanels().size(), 3u);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(X(screen->PlayerPanels()[i]->gameObject()), 300);
        // Panels go down in steps of 110 from -60: -60, -170, -280.
        EXPECT_EQ(Y(screen->PlayerPanels()[i]->gameObject()), -110.0f * i - 60);
    }
    PlayerPanelBridge& panel = *screen->PlayerPanels()[0];
    EXPECT_EQ(panel.Ranking()->text(), "7位");  // this screen shows the service's place
    EXPECT_EQ(panel.PlayerName()->text(), "<b>Oren</b>");
    EXPECT_FALSE(panel.PlayerName()->supportRichText);
    EXPECT_EQ(panel.UseTurn()->text(), "21ターン");
    EXPECT_EQ(panel.Status()->text(), "R:255 G:51 B:0");
    EXPECT_EQ(panel.WeaponStatus()->text(), "R:7\nG:8\nB:9");
    EXPECT_EQ(panel.ArmorStatus()->text(), "R:4\nG:0\nB:0");
    Steps(3);
    EXPECT_NE(panel.Weapon()->gameObject()->GetComponentInChildren<ItemPanel>(true), nullptr);
    EXPECT_EQ(panel.Armor()->gameObject()->GetComponentInChildren<ItemPanel>(true), nullptr);

    std::vector<int> tapped;
    for (int id : {2, 5, 9, 31}) ASSERT_TRUE(Run(screen->AddDungeonData(id, [&](int d) { tapped.push_back(d); })));
    screen->AlignmentDungeonPanel();
    ASSERT_EQ(screen->DungeonPanels().size(), 4u);
    // The four panels stand 200 apart from 110, at 110, 310, 510 and 710, and the content ends 100
    // past the last one.
    EXPECT_EQ(screen->DungeonView()->GetContent()->SizeDelta().x, 810);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(X(screen->DungeonPanels()[i]->gameObject()), 200.0f * i + 110);
    EXPECT_EQ(screen->DungeonPanels()[1]->DungeonName()->text(), "D5");
    screen->DungeonPanels()[2]->OnClickE();
    // The callback receives the dungeon id given when the panel was added, 9 for the third panel,
    // not its index 2.
    EXPECT_EQ(tapped, (std::vector<int>{9}));

    screen->ClearPlayerPanels();
    EXPECT_TRUE(screen->PlayerPanels().empty());
}

}  // namespace
