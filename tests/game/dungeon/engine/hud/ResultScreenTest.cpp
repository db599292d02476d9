// The result panel at the end of a run: the sentence and record boxes from
// the score reply, the items of the stock backup by tab, the confirm press,
// and the drop-in of the panel.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "game/core/ResourceSystem.h"
#include "game/data/MessageTextSystem.h"
#include "game/data/TextFormat.h"
#include "game/dungeon/engine/hud/ItemFrameComponent.h"
#include "game/dungeon/engine/hud/ResultUIBridge.h"
#include "game/data/ItemJsonData.h"
#include "game/items/model/ItemData.h"
#include "game/items/model/ItemUtil.h"
#include "game/data/MasterData.h"
#include "game/data/ItemDatabase.h"
#include "game/online/wire/ScoreRecords.h"
#include "platform/device/Screen.h"
#include "platform/ui/Text.h"
#include "platform/ui/UILayout.h"
#include "tests/game/items/model/ItemTestWorld.h"

namespace {

// Every piece gets level 2, so the level text in a frame is known in advance, and an item kind
// that shows no level proves that it hides one it has.
std::shared_ptr<ItemStock::Item> Stock(int id, bool bring, bool deleted = false) {
    auto item = std::make_shared<ItemStock::Item>();
    item->ItemId = id;
    item->Bring = bring;
    item->Delete = deleted;
    item->Strong = 2;
    return item;
}

class ResultScreenTest : public itemtest::ItemWorld {
protected:
    // Account name and stock are in place before the screen is requested, so whatever it reads in
    // its first frames is already the test's data. A fatal assertion in here makes gtest skip the
    // test body, which is why the tests use ui without checking it.
    void SetUp() override {
        itemtest::ItemWorld::SetUp();
        platform::GameObject::Create("Resources")->AddComponent<ResourceSystem>();
        _network->AccountData().SetName("Mina");
        // Weapon 1, armour 11, skill 41 carried in, a lost skill, use 71.
        _network->ItemStockBackup() = {Stock(1, false), Stock(41, true), Stock(41, false, true), Stock(11, true),
                                       Stock(71, false), Stock(41, false)};
        // The first frames also start the master data's own load of the shipped
        // document; the test's records are put back once it has answered.
        ResultUIBridge::Instantiate([this](ResultUIBridge* made) { ui = made; });
        platform::Headless::StepFrames(3);
        ASSERT_NE(ui, nullptr);
        MasterJsonDataExport document;
        nlohmann::json::parse(itemtest::kMasterDocument).get_to(document);
        ASSERT_TRUE(_master->parse(document));
        // Makes sure the test's own records are the ones in force; ShownIds would otherwise report
        // -1 for the skills.
        ASSERT_NE(_master->ItemDatabase().Find(41), nullptr);
    }
    // Execute is given the upload request but not the reply, so the reply has to be stored in the
    // network system first. It can be called again on the same panel, which then shows the new
    // result.
    void Fill(bool clear, std::shared_ptr<ResponseUploadDungeonScore> score) {
        _network->DungeonScore = std::move(score);
        RequestUploadDungeonScore result;
        result.R = 200;
        itemtest::RunToEnd(ui->Execute(clear, result, [this] { ++finished; }));
    }
    static std::shared_ptr<ResponseUploadDungeonScore> Score(bool newRecord, int no, int pre) {
        auto s = std::make_shared<ResponseUploadDungeonScore>();
        s->NewRecord = newRecord;
        s->RecordNo = no;
        s->PreRecordNo = pre;
        return s;
    }
    // An item without a master record is listed as -1, so it shows up as a wrong id and not as a
    // null access.
    std::vector<int> ShownIds() const {
        std::vector<int> ids;
        for (const auto& item : ui->ShownItems()) ids.push_back(item->JsonData() ? item->JsonData()->Id : -1);
        return ids;
    }
    // Set by the callback of Instantiate during the frames that SetUp steps.
    ResultUIBridge* ui = nullptr;
    int finished = 0;
};

TEST_F(ResultScreenTest, TheRecordBoxesFollowTheScoreReply) {
    struct Case {
        const char* what;
        bool newRecord;
        int no, pre;
        bool newShown;
        std::string now, best, fresh;
    };
    // A number of -1 is written as a dash. With a new record of 2 over an old 3, the 2 goes to the
    // new-record box, the best score still shows the old 3, and the ordinary box is hidden and
    // left unwritten.
    const std::vector<Case> cases = {
        {"no ranking", false, -1, -1, false, "-", "-", ""},
        {"ordinary run", false, 7, 3, false, "7", "3", ""},
        {"new record", true, 2, 3, true, "", "3", "2"},
    };
    for (const Case& c : cases) {
        // The rows reuse one panel. Without clearing, the third row would still find the 7 of the
        // second in the ordinary box, and a box that was wrongly left unwritten could pass.
        ui->NowScore()->SetText("");
        ui->NewScore()->SetText("");
        Fill(true, Score(c.newRecord, c.no, c.pre));
        EXPECT_EQ(ui->NewRecord()->gameObject()->ActiveSelf(), c.newShown) << c.what;
        EXPECT_EQ(ui->NowRecord()->gameObject()->ActiveSelf(), !c.newShown) << c.what;
        EXPECT_EQ(ui->NowScore()->text(), c.now) << c.what;
        EXPECT_EQ(ui->NewScore()->text(), c.fresh) << c.what;
        EXPECT_EQ(ui->BestScore()->text(), c.best) << c.what;
    }
}

// The found-items label is in the player's language; the two record labels
// are fixed Japanese texts of the screen and stay so.
TEST_F(ResultScreenTest, TheItemLabelFollowsTheLanguageAndTheRecordLabelsStayJapanese) {
    // The language has to be chosen before the screen is requested and kept while its first frames
    // build the texts, so this test opens a second screen and does not use the one from SetUp.
    MessageTextSystem::Initialize();
    MessageTextSystem::SetLanguage(LanguageJsonData::Language::En);
    ResultUIBridge* english = nullptr;
    ResultUIBridge::Instantiate([&english](ResultUIBridge* made) { english = made; });
    platform::Headless::StepFrames(3);
    // Switched back before the first assertion, because the language is global and a failed ASSERT
    // would leave English behind for later tests.
    MessageTextSystem::SetLanguage(LanguageJsonData::Language::Jp);
    ASSERT_NE(english, nullptr);
    // The screen moves its parts under a panel of its own: found by path below their own part.
    const auto part = [english](const std::string& name) -> platform::GameObject* {
        // Walks the tree with its own stack and returns the first object of that name, or null.
        // Later siblings are visited first, so a name should be unique for the result to be clear.
        std::vector<platform::GameObject*> open{english->UI()};
        while (!open.empty()) {
            platform::GameObject* o = open.back();
            open.pop_back();
            if (o->Name() == name) return o;
            for (platform::GameObject* child : o->Children()) open.push_back(child);
        }
        return nullptr;
    };
    // An empty path reads the text on the part itself, otherwise the path is followed below it. A
    // missing part or text becomes a readable word that fails the comparison.
    const auto text = [&part](const std::string& name, const std::string& path) {
        const platform::GameObject* o = part(name);
        const auto* t = o ? (path.empty() ? o->GetComponent<platform::Text>()
                                          : platform::UILayout::Find<platform::Text>(o, path))
                          : nullptr;
        return t ? t->text() : std::string("(none)");
    };
    EXPECT_EQ(text("GetItem", ""), "New Item");
    EXPECT_EQ(text("BestRecord", "TitleText"), "前回の記録：");
    EXPECT_EQ(text("Record", "TitleText"), "今回の記録：");
}

TEST_F(ResultScreenTest, TheSentenceNamesThePlayerAndTheOutcome) {
    Fill(true, Score(false, 1, 1));
    // The expected sentence is built from the message table, so the test checks which message is
    // chosen and with which name, and survives a change of wording.
    EXPECT_EQ(ui->Message()->text(), TextFormat::Format(MessageTextSystem::UI_Result_Msg2(), {"Mina"}));
    EXPECT_NE(ui->DungeonName()->text().find("Mina"), std::string::npos);
    // Same score and same panel: only the clear flag differs, so it alone must pick the other
    // sentence.
    Fill(false, Score(false, 1, 1));
    EXPECT_EQ(ui->Message()->text(), TextFormat::Format(MessageTextSystem::UI_Result_Msg3(), {"Mina"}));
}

TEST_F(ResultScreenTest, TabsShowTheRunsItemsOfTheirKindWithoutTheLostOnes) {
    EXPECT_EQ(ui->CurrentTab(), ResultUIBridge::Tab::Equip) << "it opens on the equipment";
    ui->Equip();
    // Weapon and armour share this tab and keep their stock order, although skills lie between
    // them in the backup. No score was needed: the items come from the backup alone.
    EXPECT_EQ(ShownIds(), (std::vector<int>{1, 11}));
    ui->Skill();
    // Three skills with id 41 are in stock and the deleted one drops out. The remaining two have
    // equal ids, so only the frame colours below tell which was carried in.
    EXPECT_EQ(ShownIds(), (std::vector<int>{41, 41})) << "the lost piece is not shown";
    // Held by reference, so after the switch to the item tab the same name reads the frames as
    // they are then.
    const auto& frames = ui->ItemFrames();
    EXPECT_EQ(frames[0]->BackgroundColor(), (platform::Color{1, 1, 1, 1})) << "carried in";
    EXPECT_EQ(frames[1]->BackgroundColor(), (platform::Color{0.2f, 0.2f, 0.2f, 1})) << "found in the run";
    EXPECT_EQ(frames[0]->StrongText(), "＋2");
    ui->Item();
    EXPECT_EQ(ShownIds(), (std::vector<int>{71}));
    EXPECT_FALSE(frames[0]->IsStrongShown()) << "use items show no level";
}

TEST_F(ResultScreenTest, ThePanelDropsInOverADarkeningScreenAndConfirmCallsOnEveryPress) {
    // Three frames in: barely darker, the panel still far above.
    EXPECT_LT(ui->BackBG()->color.a, 0.05f);
    EXPECT_GT(ui->Locate()->LocalPosition().y, 0.9f * static_cast<float>(platform::Screen::Height()));
    Fill(true, Score(false, 1, 1));
    // Forty frames of 1/60 s are about 0.67 s, enough to finish the drop. The exact values below
    // demand that the animation lands on its end and does not merely come near it.
    platform::Headless::StepFrames(40, 1.0f / 60.0f);
    EXPECT_EQ(ui->BackBG()->color.a, 1.0f);
    EXPECT_EQ(ui->Locate()->LocalPosition().y, 0.0f);
    ui->DecideBtn()->onClick.Invoke();
    ui->DecideBtn()->onClick.Invoke();
    // One Fill and two presses give exactly 2, so running Execute does not call the callback by
    // itself and the button does not lock after the first press.
    EXPECT_EQ(finished, 2) << "the scene decides which press counts";
}

}  // namespace
