// The bag popup on its layout: the element paths, the cells, the three tabs
// and what a tap on a cell reaches.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "game/data/MessageTextSystem.h"
#include "game/dungeon/engine/hud/BattleItemUIBridge.h"
#include "game/dungeon/engine/input/InputController.h"
#include "game/dungeon/engine/hud/ItemFrameComponent.h"
#include "game/dungeon/engine/characters/PlayerObject.h"
#include "game/items/model/BagTestWorld.h"
#include "game/items/model/ItemBagControl.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Image.h"

namespace {

using TabMode = BattleItemUIBridge::TabMode;

// Drives the bag popup on its real layout, with a player's bag behind it. Items go in through
// Take(), a tab or view call lays them into the eight cells, and LitTab() and CellItems() read the
// outcome back from the layout objects instead of asking the popup. Taps are sent as a press and a
// release at screen points, so they pass through the same hit testing as a finger. What the bag
// asks of the player is recorded in events as a request name, a space and the item's name.
class BattleItemWindowTest : public BagWorld {
protected:
    // The input controller exists before the player and the popup, and Initialize() gives the
    // popup its equipment places and skill buttons before a test opens it. RecordEvents() comes
    // last; an event without item data is written with "-".
    void SetUp() override {
        BagWorld::SetUp();
        input = platform::GameObject::Create("Input")->AddComponent<InputController>();
        player = MakePlayer();
        ui = bag().UI();
        ASSERT_NE(ui, nullptr);
        ui->Initialize(weaponPlace, armorPlace, skillButtons[0], skillButtons[1]);
        RecordEvents(bag(), events,
                     [](const char* name, CustomItemPanel*, const std::shared_ptr<ItemData>& data) {
                         return std::string(name) + " " + (data ? data->JsonData()->Name : "-");
                     });
    }
    // The player is owned by the fixture and would otherwise live until the fixture object itself
    // is destroyed, after the world it belongs to has been torn down.
    void TearDown() override {
        player.reset();
        BagWorld::TearDown();
    }
    ItemBag& bag() { return player->ItemBag(); }
    platform::GameObject* Layout() const { return ui->UI(); }
    platform::Vector2 Centre(const std::string& path) const {
        return platform::EventSystem::ScreenCenterOf(*platform::UILayout::FindRect(Layout(), path));
    }
    // Press and release take one frame each at the same point, which makes a tap and not a drag.
    void TapAt(platform::Vector2 at) {
        Step(true, at);
        Step(false, at);
    }
    bool Shown(const std::string& path) const { return platform::UILayout::FindObject(Layout(), path)->ActiveSelf(); }
    // Which tab shows its lit button: 1 equipment, 2 skill pieces, 3 use items; 0 when not exactly one.
    int LitTab() const {
        int lit = 0;
        const char* names[] = {"EquipTab", "BitTab", "ItemTab"};
        for (int t = 0; t < 3; ++t) {
            const bool on = Shown(std::string("ItemPop/Tab/TrueTab/") + names[t]);
            EXPECT_NE(on, Shown(std::string("ItemPop/Tab/FalseTab/") + names[t])) << names[t];
            if (on) lit = lit == 0 ? t + 1 : -1;
        }
        return lit < 0 ? 0 : lit;
    }
    // The items laid into the cells, first cell first.
    std::vector<std::string> CellItems() const {
        std::vector<std::string> names;
        // Goes by what hangs under each cell's place and skips inactive panels, so an item that
        // was only hidden by a tab change does not count as laid in.
        for (ItemFrameComponent* frame : ui->Frames())
            for (platform::GameObject* child : frame->GetLocate()->gameObject()->Children())
                if (auto* panel = child->GetComponent<CustomItemPanel>(); panel && panel->gameObject()->ActiveSelf())
                    names.push_back(panel->ItemData->JsonData()->Name);
        return names;
    }
    std::string Name(int id) { return Record(id)->Name; }
    void Take(int id) { bag().AddItem(Make(id)); }

    InputController* input = nullptr;
    std::unique_ptr<PlayerObject> player;
    BattleItemUIBridge* ui = nullptr;
    std::vector<std::string> events;
};

TEST_F(BattleItemWindowTest, TheLayoutHoldsEveryElementAtItsPath) {
    // The loops add 2 * 3 * 3 = 18 tab paths, where the empty part stands for the tab button
    // itself, and 8 * 11 = 88 cell paths. Cells are numbered from 1 in the layout.
    std::vector<std::string> paths = {"ItemPop", "ItemPop/CloseButton"};
    for (const char* side : {"TrueTab", "FalseTab"})
        for (const char* tab : {"EquipTab", "BitTab", "ItemTab"})
            for (const char* part : {"", "/Background", "/Text"})
                paths.push_back(std::string("ItemPop/Tab/") + side + "/" + tab + part);
    const char* cellParts[] = {"Wdgt",  "Select", "Select/Text", "Value", "Value/Text", "Equip", "Select/Background",
                               "Value/Background", "Equip/Background", "Equip/E", "Background"};
    for (int i = 1; i <= 8; ++i)
        for (const char* part : cellParts) paths.push_back("ItemPop/ItemFrame" + std::to_string(i) + "/" + part);
    for (const std::string& path : paths) EXPECT_NE(platform::UILayout::FindObject(Layout(), path), nullptr) << path;
    ASSERT_EQ(ui->Frames().size(), 8u);
    EXPECT_NE(ui->CloseButton(), nullptr);
    EXPECT_NE(ui->GetControl(), nullptr);
    // Tab labels, on both buttons of a tab.
    const std::pair<const char*, std::string> labels[] = {{"EquipTab", MessageTextSystem::UI_Equip()},
                                                          {"BitTab", MessageTextSystem::UI_Skill_Short()},
                                                          {"ItemTab", MessageTextSystem::UI_Item()}};
    // A tab has two buttons of which one is shown at a time, so a label set on one alone would
    // change when the tab is lit.
    for (const auto& [tab, label] : labels)
        for (const char* side : {"TrueTab", "FalseTab"})
            EXPECT_EQ(platform::UILayout::Find<platform::Text>(
                          Layout(), std::string("ItemPop/Tab/") + side + "/" + tab + "/Text")->text(),
                      label);
}

TEST_F(BattleItemWindowTest, ACellShowsOnlyItsPanelAndLetsTouchesThroughItsMarks) {
    const std::string cell = "ItemPop/ItemFrame3/";
    // Looks up by the common Graphic type, so one helper serves both pictures and texts.
    auto find = [&](const char* part) { return platform::UILayout::Find<platform::Graphic>(Layout(), cell + part); };
    EXPECT_EQ(find("Wdgt")->color, (platform::Color{0, 0, 0, 0}));
    // The marks lie over the item's panel. If one of them took raycasts, a tap on it would stop
    // there and never reach the panel.
    for (const char* part : {"Select/Background", "Value/Background", "Equip/Background", "Equip/E", "Select/Text",
                             "Value/Text"})
        EXPECT_FALSE(find(part)->raycastTarget) << part;
    EXPECT_EQ(platform::UILayout::Find<platform::Text>(Layout(), cell + "Select/Text")->text(),
              MessageTextSystem::UI_Select());
    // ItemFrame3 in the layout is index 2 here. Its place must be the Wdgt rectangle, as that is
    // where panels are hung.
    ItemFrameComponent* frame = ui->Frames()[2];
    EXPECT_EQ(frame->GetLocate(), find("Wdgt")->rectTransform());
    struct Case {
        int strong;
        bool shown;
        const char* text;
    };
    // At 0 the mark is hidden, yet its text is still written as ＋0, so visibility and text are
    // checked apart. The plus is the full-width character.
    for (const Case c : {Case{0, false, "＋0"}, Case{3, true, "＋3"}, Case{12, true, "＋12"}}) {
        frame->SetStrong(c.strong);
        EXPECT_EQ(Shown(cell + "Value"), c.shown) << c.strong;
        EXPECT_EQ(frame->StrongText(), c.text);
    }
    frame->SetSelect(true);
    frame->SetEquip(true);
    EXPECT_TRUE(Shown(cell + "Select"));
    EXPECT_TRUE(Shown(cell + "Equip"));
    // An item that cannot be brought along shows by a dark grey cell background.
    frame->SetBring(false);
    EXPECT_EQ(find("Background")->color, (platform::Color{0.2f, 0.2f, 0.2f, 1}));
}

// Tab clicks and SetView: which tab is lit, what the cells hold, what the
// popup remembers as its tab, and the click sound.
TEST_F(BattleItemWindowTest, TabsFillTheCellsAndOnlyEquipmentAndClicksMoveTheCurrentTab) {
    // One equipment item, two skill pieces and one use item, so each tab has its own contents and
    // the skill tab also proves the order of the cells.
    Take(1);
    Take(41);
    Take(42);
    Take(72);
    Steps(2);
    struct Case {
        const char* step;
        const char* tabClick;  // a tab button to tap, or none
        TabMode view;          // otherwise a SetView on this tab
        int lit;
        std::vector<int> cells;
        TabMode current;
        bool sound;
    };
    // The rows form one sequence on the same popup, and each starts from the tab the one before
    // left. With None, SetView opens the remembered tab: after the click on the use tab that is
    // Item, so the reopening lights tab 3. Views on Skill and Item show their tab but leave the
    // remembered one alone, while the Equip view and each click move it. Adding or moving a row
    // changes what later rows expect.
    const Case cases[] = {
        {"opened on the remembered tab", nullptr, TabMode::None, 1, {1}, TabMode::Equip, false},
        {"the skill button opens the skill tab", nullptr, TabMode::Skill, 2, {41, 42}, TabMode::Equip, false},
        {"the bag button then shows equipment again", nullptr, TabMode::None, 1, {1}, TabMode::Equip, false},
        {"a click on the use tab", "ItemPop/Tab/FalseTab/ItemTab/Background", TabMode::None, 3, {72}, TabMode::Item,
         true},
        {"reopened on the clicked tab", nullptr, TabMode::None, 3, {72}, TabMode::Item, false},
        {"a click on the skill tab", "ItemPop/Tab/FalseTab/BitTab/Background", TabMode::None, 2, {41, 42},
         TabMode::Skill, true},
        {"the item view does not move it", nullptr, TabMode::Item, 3, {72}, TabMode::Skill, false},
        {"the equipment view does", nullptr, TabMode::Equip, 1, {1}, TabMode::Equip, false},
        {"a click on the lit tab runs it again", "ItemPop/Tab/TrueTab/EquipTab/Background", TabMode::None, 1, {1},
         TabMode::Equip, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.step);
        // The sound is judged by the growth of the play count during this step, since earlier
        // clicks have already added to it.
        const int before = Played("Button");
        if (c.tabClick != nullptr)
            TapAt(Centre(c.tabClick));
        else
            ui->SetView(true, c.view);
        EXPECT_EQ(LitTab(), c.lit);
        std::vector<std::string> expected;
        for (int id : c.cells) expected.push_back(Name(id));
        EXPECT_EQ(CellItems(), expected);
        EXPECT_EQ(ui->CurrentTab(), c.current);
        EXPECT_EQ(Played("Button") > before, c.sound);
    }
}

TEST_F(BattleItemWindowTest, TheOpenPopupHoldsTheDungeonInputAndClosingReleasesIt) {
    EXPECT_FALSE(input->InputLock());
    // Opened through the bag and closed through the popup's own button, so both ends must agree on
    // the same lock. OwnLock() is the input's own share of it.
    bag().SetView(true, TabMode::None, -1);
    EXPECT_TRUE(ui->IsView());
    EXPECT_TRUE(input->OwnLock());
    ui->CloseButton()->onClick.Invoke();
    EXPECT_FALSE(ui->IsView());
    EXPECT_FALSE(input->OwnLock());
}

// A finger on a cell reaches the item's panel through the cell's marks, and
// the bag turns it into the player's request.
TEST_F(BattleItemWindowTest, TapsOnCellsBecomeRequests) {
    Take(1);
    Take(41);
    Take(72);
    Steps(2);
    struct Case {
        TabMode tab;
        const char* expected;
    };
    const Case cases[] = {
        {TabMode::Equip, "setEquip "},
        // The piece's pictures are kept by now, so its slot is filled (and
        // reported) before the use is.
        {TabMode::Skill, "setSkill1 "},
        {TabMode::Item, "useItem "},
    };
    // Runs parallel to cases: entry i is the item expected in the first cell of the tab in case i.
    const int ids[] = {1, 41, 72};
    for (size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(cases[i].expected);
        bag().SetView(true, cases[i].tab, -1);
        Step();
        // Marks are shown over the cell, as on an equipped or chosen item.
        ui->Frames()[0]->SetSelect(true);
        ui->Frames()[0]->SetEquip(true);
        ui->Frames()[0]->SetStrong(2);
        // What the last case's pictures still bring in arrives before the tap.
        Steps(5);
        events.clear();
        // Aimed at the strength mark on purpose: SetStrong(2) has made it visible over the item,
        // and the tap must still get through to the panel below.
        TapAt(Centre("ItemPop/ItemFrame1/Value"));
        Steps(5);
        ASSERT_FALSE(events.empty());
        // Only the first event is compared, because one tap may be followed by further reports.
        // That works only with events cleared right before the tap.
        EXPECT_EQ(events.front(), cases[i].expected + Name(ids[i]));
    }
}

}  // namespace
