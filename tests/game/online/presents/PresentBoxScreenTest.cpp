// The present box screen headless: what each kind of present shows, the
// count, and the list height.
#include <gtest/gtest.h>

#include <string>

#include "../../items/screens/ScreenTestWorld.h"
#include "game/data/MessageTextSystem.h"
#include "game/items/model/ItemData.h"
#include "game/online/presents/PresentPUIBridge.h"
#include "game/online/presents/PresentUIBridge.h"
#include "game/online/wire/PresentBoxRecords.h"

namespace {

// Opens the present box screen headless, feeds it replies built in code, and reads back the rows,
// the count text and the height of the scrolled content. The screen arrives through a callback, so
// the fixture steps frames until it is there. The test then sends a table of presents through
// SetPresentData and compares row i with case i, so it relies on the rows keeping the order of the
// reply. Afterwards the same screen is cleared and filled again to check what carries over from
// one list to the next.
class PresentBoxScreenTest : public ScreenWorld {
protected:
    PresentUIBridge* Open() {
        PresentUIBridge* screen = nullptr;
        PresentUIBridge::Instantiate([&](PresentUIBridge* s) { screen = s; });
        // Ten frames at most: a screen that never arrives comes back as null, which the test
        // asserts on instead of hanging.
        for (int i = 0; i < 10 && screen == nullptr; ++i) Step();
        return screen;
    }
    static PresentItemDataResponse Present(int category, int itemId = 0, int stones = 0) {
        PresentItemDataResponse present;
        present.CategoryId = category;
        present.ItemId = itemId;
        present.StoneCount = stones;
        present.Level = 5;  // never shown: items come unenhanced
        present.R = 120;
        present.G = 60;
        present.B = 30;
        return present;
    }
};

TEST_F(PresentBoxScreenTest, EachKindOfPresentAndTheCount) {
    PresentUIBridge* screen = Open();
    ASSERT_NE(screen, nullptr);
    ResponseGetPresentBoxList list;
    struct Case {
        PresentItemDataResponse present;
        std::string name, comment;
        // Chooses which checks run. When true, the expected texts come from the row's own item
        // data, and the case's name and comment are not compared.
        bool itemIcon;
    };
    const std::string layoutName = "";  // the row layout's own texts
    const Case cases[] = {
        {Present(1, 0, 5), MessageTextSystem::UI_RedStone(), MessageTextSystem::UI_StrongItem(), false},
        {Present(1, 0, 50), MessageTextSystem::UI_RedStone(), MessageTextSystem::UI_StrongItem(), false},
        {Present(2), MessageTextSystem::UI_GreenStone(), MessageTextSystem::UI_StrongItem(), false},
        {Present(3), MessageTextSystem::UI_BlueStone(), MessageTextSystem::UI_StrongItem(), false},
        {Present(4), MessageTextSystem::UI_VezudovStone(), MessageTextSystem::UI_ExchangeMaterial(), false},
        {Present(0, 1), "Sword", "", true},
        {Present(0, 987654), layoutName, layoutName, false},  // unknown to the master data
        {Present(7), layoutName, layoutName, false},          // an unknown kind
    };
    for (const Case& c : cases) list.Items.push_back(c.present);
    screen->SetPresentData(list);
    Steps(3);
    EXPECT_EQ(screen->ItemCount->text(), "8/8");
    // An assert, because the loop below indexes the rows by case number and would read past the
    // end if one were missing.
    ASSERT_EQ(screen->Rows().size(), std::size(cases));
    for (size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(i);
        const PresentPUIBridge& row = *screen->Rows()[i];
        if (cases[i].itemIcon) {
            ASSERT_NE(row.Icon()->ItemData, nullptr);
            EXPECT_EQ(row.NameText->text(), row.Icon()->ItemData->ViewName());
            EXPECT_EQ(row.CommentText->text(), row.Icon()->ItemData->Detail());
            EXPECT_EQ(row.Icon()->ItemData->Strong(), 0);
        } else {
            EXPECT_EQ(row.NameText->text(), cases[i].name);
            EXPECT_EQ(row.CommentText->text(), cases[i].comment);
            EXPECT_EQ(row.Icon()->ItemData, nullptr);
        }
        EXPECT_EQ(row.CommentText2->text(), "");
        EXPECT_FALSE(row.NameText->supportRichText);
    }

    // Clearing keeps the count; an empty box reads 0/0 at the layout's height.
    const float tall = screen->ScrollView->Content->SizeDelta().y;
    screen->Clear();
    EXPECT_TRUE(screen->Rows().empty());
    EXPECT_EQ(screen->ItemCount->text(), "8/8");
    screen->SetPresentData(ResponseGetPresentBoxList{});
    EXPECT_EQ(screen->ItemCount->text(), "0/0");
    const float layout = screen->ScrollView->Content->SizeDelta().y;
    EXPECT_LT(layout, tall);
    // One present fits within the empty list's height, so the height must be exactly that and not
    // one row's: the layout's height acts as a floor.
    list.Items.resize(1);
    screen->SetPresentData(list);
    EXPECT_EQ(screen->ScrollView->Content->SizeDelta().y, layout);
}

}  // namespace
