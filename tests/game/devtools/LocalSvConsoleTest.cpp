// The local server console and the table viewer, opened by name and driven
// through their recorded controls: the console creates the account, adds
// stones and gives and uses items on the local server; the viewer lists the
// local save's rows in its formats.
#include <gtest/gtest.h>

#include "game/data/MasterData.h"
#include "game/data/MoneyJsonData.h"
#include "game/devtools/common/ConfirmButton.h"
#include "game/devtools/server/SocialSvTestWithLocalSvMain.h"
#include "support/ScriptedRandom.h"
#include "tests/game/devtools/DevSceneFixture.h"

namespace devtools_test {
namespace {

using platform::GuiKind;
using State = SocialSvTestWithLocalSvMain::State;

// Drives the local server console by its buttons and follows it by the text it shows. The name
// helpers read the master data, so they may be called after the console has reached "Game", as
// both tests do.
class LocalSvConsole : public DevSceneFixture {
protected:
    // Looked up afresh on each call, so it is null while no such console exists and follows a
    // scene change.
    SocialSvTestWithLocalSvMain* Console() const { return platform::FindObjectOfType<SocialSvTestWithLocalSvMain>(); }
    bool UntilConsole(const std::string& text, int limit = 600) {
        // The outer Console() is the fixture's lookup, the inner one the text shown. The null
        // check lets the wait begin before the object exists.
        return driver.RunUntil([&] { return Console() && Console()->Console() == text; }, limit);
    }
    // The first name of the master list that gives an item (stones give none).
    static std::string FirstItemName() {
        ItemDatabase& items = MasterData::Instance()->ItemDatabase();
        for (const std::string& name : items.GetAllList()) {
            // A name without a record is passed over, and so is a stone, since pressing it would
            // give no item to wait for.
            auto record = items.FindName(name);
            if (record && !std::dynamic_pointer_cast<StoneJsonData>(record)) return name;
        }
        // An empty string means that no name qualified.
        return {};
    }
    // The counterpart of FirstItemName; a missing record casts to null and is passed over too.
    static std::string FirstStoneName() {
        ItemDatabase& items = MasterData::Instance()->ItemDatabase();
        for (const std::string& name : items.GetAllList())
            if (std::dynamic_pointer_cast<StoneJsonData>(items.FindName(name))) return name;
        return {};
    }
};

TEST_F(LocalSvConsole, CreatesTheAccountAddsStonesGivesAndUsesItemsAndTheViewerListsTheRows) {
    testsupport::ScopedRandom random{35u};
    ASSERT_TRUE(OpenDirectly("LocalSvTest"));
    // The account is created on the way to this text, hence the longer limit. The message guards
    // against a null console, so a failure can still be reported.
    ASSERT_TRUE(UntilConsole("Game", 1200)) << (Console() ? Console()->Console() : "no console");
    EXPECT_EQ(platform::Preferences::GetString(LocalSaveSystem::_nameTag, "<none>"), "Dizi")
        << "the random name of the account creation is not kept";
    // The fallback of -1 differs from the expected 0, so a missing key fails instead of passing as
    // a login.
    EXPECT_EQ(platform::Preferences::GetInt(LocalSaveSystem::_loginIdTag, -1), 0);

    ASSERT_TRUE(Press("RedStone"));
    ASSERT_TRUE(Press("FullStone"));
    ASSERT_TRUE(UntilConsole("StoneFull"));
    ASSERT_TRUE(Press("TotalRank"));
    // Read straight after the press: this button's answer needs no wait, unlike the stone and item
    // requests.
    EXPECT_EQ(Console()->Console(), "Not Support");

    const std::string stone = FirstStoneName();
    // This part depends on the data and layout: it is passed over when the list has no stone or
    // its button is absent or clipped.
    if (!stone.empty() && Control(stone) && !Control(stone)->clipped) {
        ASSERT_TRUE(Press(stone));
        driver.Frames(3);
        EXPECT_EQ(Console()->Console(), "Not Support") << "a stone in the master list gives nothing";
    }
    const std::string item = FirstItemName();
    ASSERT_FALSE(item.empty());
    ASSERT_TRUE(Press(item));
    const int itemId = MasterData::Instance()->ItemDatabase().FindName(item)->Id;
    // The reply carries the master id, so the wait ends on the answer for this very item.
    ASSERT_TRUE(UntilConsole("GetItem:" + std::to_string(itemId)));
    driver.Frame();
    // The owned list: one button named after the item, in the second area.
    int named = 0;
    // The master list has a button with the same label, so position tells them apart: 380 * 2 is
    // 760, and a match at y 700 is not counted while one at 760 is.
    for (const auto& c : platform::Gui::Drawn())
        if (c.kind == GuiKind::Button && c.label == item && c.rect.y >= 380 * 2) ++named;
    EXPECT_EQ(named, 1);

    ASSERT_TRUE(Request("LocalSvView"));
    driver.Frames(2);
    // The rows are read from the save itself, which gives the viewer's labels something
    // independent to be compared with.
    const auto save = SaveFile();
    ASSERT_TRUE(save.has_value());
    // The viewer's lines in order: the account, the stones, then one line for each item row. The
    // stone line takes its first number from the save and expects 0 for the other four.
    std::vector<std::string> expected = {
        "UID:" + std::to_string(NetworkSystem::Instance()->UniqueId()) + " Name:Dizi",
        "R:" + std::to_string(save->PlayerData.StoneR) + " G:0 B:0 F:0 R:0",
    };
    // The label above would agree with any amount, so the amount itself is fixed here.
    EXPECT_EQ(save->PlayerData.StoneR, 10);
    // Exactly one row, which also makes the index 0 used at the end valid.
    ASSERT_EQ(save->ItemDatabase.ItemDatas.size(), 1u);
    for (const auto& row : save->ItemDatabase.ItemDatas)
        expected.push_back("UID:" + std::to_string(row.UniqueId) + " ItemId:" + std::to_string(row.ItemId) +
                           " MultiId:" + std::to_string(row.MultiId) + " CategoryId:" +
                           std::to_string(row.CategoryId) + " Level:" + std::to_string(row.Level) +
                           " R:" + std::to_string(row.R) + " G:" + std::to_string(row.G) +
                           " B:" + std::to_string(row.B));
    EXPECT_EQ(Labels(GuiKind::Label), expected);
    EXPECT_EQ(save->ItemDatabase.ItemDatas[0].ItemId, itemId);
}

TEST_F(LocalSvConsole, UsingAnOwnedItemRemovesItsRowAndClearAsksFirst) {
    testsupport::ScopedRandom random{36u};
    ASSERT_TRUE(OpenDirectly("LocalSvTest"));
    ASSERT_TRUE(UntilConsole("Game", 1200));
    const std::string item = FirstItemName();
    ASSERT_TRUE(Press(item));
    const int itemId = MasterData::Instance()->ItemDatabase().FindName(item)->Id;
    ASSERT_TRUE(UntilConsole("GetItem:" + std::to_string(itemId)));
    driver.Frame();
    // The second button of that name is the owned row.
    const platform::GuiControl* row = nullptr;
    // If several buttons matched, the last would be taken. The pointer is used for the position
    // below, before another frame is run.
    for (const auto& c : platform::Gui::Drawn())
        if (c.kind == GuiKind::Button && c.label == item && c.rect.y >= 380 * 2) row = &c;
    ASSERT_NE(row, nullptr);
    // Still in control coordinates, with y from the top; the two mouse frames flip it against the
    // screen height.
    const platform::Vector2 at{row->rect.x + row->rect.width / 2, row->rect.y + row->rect.height / 2};
    driver.Frame(true, {at.x, static_cast<float>(platform::Screen::Height()) - at.y});
    driver.Frame(false, {at.x, static_cast<float>(platform::Screen::Height()) - at.y});
    // A prefix is compared because the console may write more after the id.
    ASSERT_TRUE(driver.RunUntil([&] { return Console()->Console().starts_with("UseItem:" + std::to_string(itemId)); },
                                600));
    EXPECT_TRUE(SaveFile()->ItemDatabase.ItemDatas.empty());

    ASSERT_TRUE(Press("Clear"));
    driver.Frame();
    // Clear opens a question and leaves the login id at 0 until it is answered; each answer button
    // needs the frame before it to be drawn.
    EXPECT_EQ(platform::Preferences::GetInt(LocalSaveSystem::_loginIdTag, -1), 0) << "only asked";
    ASSERT_TRUE(Press(ConfirmButton::NoLabel("Clear")));
    driver.Frame();
    // Answering no keeps the account, and the question can then be opened again.
    EXPECT_EQ(platform::Preferences::GetInt(LocalSaveSystem::_loginIdTag, -1), 0);
    ASSERT_TRUE(Press("Clear"));
    driver.Frame();
    ASSERT_TRUE(Press(ConfirmButton::YesLabel("Clear")));
    // The fallback is 0 here, not -1 as above, so the check passes just when -1 has really been
    // stored and fails if the key is missing.
    EXPECT_EQ(platform::Preferences::GetInt(LocalSaveSystem::_loginIdTag, 0), -1);
}

}  // namespace
}  // namespace devtools_test
