// The item page of the run result: the owned items split by the stock's
// carried flags, the bag limits, the stone preview, the carried set stored,
// the sale through the local server with its lock and photo rules, and the
// page's life inside the result screen.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "ScreenTestWorld.h"
#include "game/data/FileUtil.h"
#include "game/dungeon/engine/hud/ResultUIBridge.h"
#include "game/items/model/ItemUtil.h"
#include "game/items/model/SkillItem.h"
#include "game/items/screens/ItemBringBridge.h"
#include "platform/asset/Resources.h"
#include "platform/codec/Bytes.h"

namespace {

using ItemType = ItemData::ItemType;

// Adds to the screen world a way to open the page, taps by item, and helpers that read the stock,
// the local server and the save file. Its Steps hides the one of the base class, so waiting for
// pictures happens without a word in the tests.
class ResultItemPageTest : public ScreenWorld {
protected:
    // The page, its lists loaded from the owned items.
    ItemBringBridge* Open() {
        // The order matters here: the page has to arrive, get its decide callback through
        // Initialize and finish Init, which fills the lists, before its pictures are waited for.
        ItemBringBridge* page = nullptr;
        ItemBringBridge::Instantiate([&](ItemBringBridge* p) { page = p; });
        for (int i = 0; i < 10 && page == nullptr; ++i) Step();
        if (page == nullptr) return nullptr;
        page->Initialize([this] { ++decided; });
        EXPECT_TRUE(Run(page->Init()));
        // Set before the Steps call below, because Steps waits for pictures only once it knows the
        // page.
        _page = page;
        Steps(8);
        return page;
    }
    // Frames, then more until the page's pictures have arrived: they load on
    // worker threads, slower on a loaded machine.
    void Steps(int n) {
        // The qualified name is needed: a plain Steps here would call this method again without
        // end.
        ScreenWorld::Steps(n);
        // At most 600 extra frames, so a picture that fails to load cannot hang the run. Tests
        // that do not go through Open leave _page empty and get just the n frames.
        for (int frame = 0; frame < 600 && _page && Loading(*_page.get()); ++frame) Step();
    }
    static bool Loading(const ItemBringBridge& page) {
        return page.ItemListContent().IsLoading() || page.ItemBringContent().IsLoading() ||
               page.ItemSaleContent().IsLoading();
    }
    // Carried in for the next run, as the carry-in commit leaves it.
    void Carry(int itemId, int multiId) {
        // Only the two ids are filled in. They are what the page matches against the owned items,
        // so an entry that matches no owned item carries nothing.
        auto response = std::make_shared<ItemDataResponse>();
        response->ItemId = itemId;
        response->MultiId = multiId;
        _network->ItemStock().AddBring(response);
    }
    // Taps the picture of the item in a grid, as a finger would.
    static void Tap(ItemBringBridge& page, const ScrollContentBody& grid, const std::shared_ptr<ItemData>& item) {
        // Compares pointers, not ids: the item must be the very object held in the page's lists.
        // Places without a picture are skipped.
        for (const auto& panel : grid.ItemPanels())
            if (panel && panel->ItemData == item) {
                page.OnUse(dynamic_cast<ItemPanel*>(panel.get()), item);
                return;
            }
        // A missing picture is recorded as a failure but does not stop the test, which goes on
        // with whatever was selected before.
        ADD_FAILURE() << "no picture of the item in the grid";
    }
    // Packs both ids into one number, id times 100 plus copy number: copy 1 of item 1 is 101, copy
    // 0 of item 41 is 4100. This stays unambiguous while copy numbers are below 100.
    static std::vector<int> Ids(const ItemBringBridge::Items& items) {
        std::vector<int> ids;
        for (const auto& item : items) ids.push_back(item->JsonData()->Id * 100 + item->MultiId());
        return ids;
    }
    // The same numbers as Ids, but read from the pictures in a grid. A place whose picture is
    // absent is left out, so frames must have run after a change of view before the result is
    // complete.
    static std::vector<int> GridIds(const ScrollContentBody& grid) {
        std::vector<int> ids;
        for (const auto& panel : grid.ItemPanels())
            if (panel) ids.push_back(panel->ItemData->JsonData()->Id * 100 + panel->ItemData->MultiId());
        return ids;
    }
    // Changes the rows in the save and then has the local server load them again. It must come
    // before Open, as the page takes its items from what the server holds.
    void Lock(int itemId, int multiId) {
        for (auto& row : Save().ItemDatabase.ItemDatas)
            if (row.ItemId == itemId && row.MultiId == multiId) row.LockFlg = true;
        _network->LocalSv().Load();
    }
    int OwnedCount() { return static_cast<int>(_network->LocalSv().GetItemList()->Items.size()); }
    // Decide acts on the current mode: in sale mode it sells, in bag mode it stores the carried
    // set. Choosing sale mode again when the page is already in it keeps the sale list, which the
    // callers rely on.
    void Sell(ItemBringBridge& page) {
        page.OnSaleClick();
        page.OnDecideClick();
        Steps(3);
        EXPECT_EQ(page.CurrentState(), ItemBringBridge::State::MainUpdate);
    }
    std::string Photo(const std::string& name) {
        const std::string path = Norvik::FileUtil::GetDocumentsPath() + "/" + name;
        // The stream is a temporary, so the file is closed and on disk when the statement ends.
        // The content is no real image; the tests look only at whether the file exists.
        std::ofstream(path) << "png";
        return path;
    }

    // What the local save file holds now, read back from the disk.
    static LocalSaveJsonData SavedFile() {
        // A separate SaveData object on the same path, so the result cannot simply mirror the save
        // in memory. Without data after loading, the defaults come back.
        Norvik::SaveData<LocalSaveJsonData> file;
        file.SetPath(LocalSaveSystem::Instance()->LocalData.Path());
        file.Load();
        return file.Data().value_or(LocalSaveJsonData{});
    }

    // How often the page has called the callback passed to Initialize.
    int decided = 0;
    platform::Ref<ItemBringBridge> _page;
};

TEST_F(ResultItemPageTest, OwnedItemsSplitIntoKindsAndWhatTheStockCarries) {
    Own(1, 0, 0, 100, 50, 20);
    Own(1, 1, 2, 100, 50, 20);
    Own(11, 0, 0, 10, 10, 10);
    Own(41, 0, 1, 10, 20, 30);
    Own(72, 0, 0, 0, 0, 0);
    Own(31, 0, 0, 0, 0, 0);   // a stone: in no list
    Own(999, 0, 0, 0, 0, 0);  // no master record
    // Matched by item id and copy number together: copy 1 of item 1 moves to the carried list as
    // 101, while copy 0 stays among the equipment as 100.
    Carry(1, 1);
    Carry(41, 0);
    Carry(72, 5);  // not owned: carries nothing
    ItemBringBridge* page = Open();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->CurrentState(), ItemBringBridge::State::MainUpdate);
    EXPECT_EQ(Ids(page->Kind(ItemType::Equip)), (std::vector<int>{100, 1100}));
    EXPECT_TRUE(page->Kind(ItemType::Skill).empty());
    EXPECT_EQ(Ids(page->Kind(ItemType::Use)), (std::vector<int>{7200}));
    EXPECT_EQ(Ids(page->GetBringList()), (std::vector<int>{101, 4100}));
    EXPECT_EQ(page->GetBringEquipCount(), 1);
    EXPECT_EQ(page->GetBringSkillCount(), 1);
    // Both grids open on the equipment.
    EXPECT_EQ(GridIds(page->ItemListContent()), (std::vector<int>{100, 1100}));
    EXPECT_EQ(GridIds(page->ItemBringContent()), (std::vector<int>{101}));
    // The carried grid shows one kind at a time, so the skill piece 4100 appears only after this
    // switch, although GetBringList already held it.
    page->ViewSkillBring();
    Steps(8);
    EXPECT_EQ(GridIds(page->ItemBringContent()), (std::vector<int>{4100}));
}

TEST_F(ResultItemPageTest, TheDetailShowsTheTappedItem) {
    // Gives the status and cost lines known patterns, so that the piece's colour 10, 20, 30 must
    // come out as S10/20/30 whatever texts the game ships.
    const std::string texts = R"({"DetailStatus": {"Jp": "S{0}/{1}/{2}"}, "DetailCost": {"Jp": "C{0}/{1}/{2}"}})";
    ASSERT_TRUE(MessageTextSystem::LoadGameText(platform::AsBytes(texts)));
    Own(41, 0, 3, 10, 20, 30);
    ItemBringBridge* page = Open();
    ASSERT_NE(page, nullptr);
    page->ViewSkill();
    Steps(8);
    const auto piece = page->Kind(ItemType::Skill).at(0);
    Tap(*page, page->ItemListContent(), piece);
    ASSERT_NE(page->ActiveItem(), nullptr);
    EXPECT_EQ(page->ActiveItem()->ItemData, piece);
    EXPECT_EQ(page->ActiveItem()->GetWidth(), 256.0f);
    EXPECT_EQ(page->ItemName()->text(), "Name:" + piece->ViewName());
    EXPECT_EQ(page->ItemStrong()->text(), "Strong:3");
    EXPECT_EQ(page->ItemDetail()->text(), "Detail:" + piece->Detail());
    EXPECT_EQ(page->ItemStatus()->text(), "S10/20/30");
    // The cost belongs to SkillItem and not to the common item type, hence the cast before the
    // expected line can be put together.
    const auto* skill = dynamic_cast<const SkillItem*>(piece.get());
    ASSERT_NE(skill, nullptr);
    EXPECT_EQ(page->ItemCost()->text(), "C" + std::to_string(skill->SkillCost().GetR()) + "/" +
                                            std::to_string(skill->SkillCost().GetG()) + "/" +
                                            std::to_string(skill->SkillCost().GetB()));
    // A second tap replaces the detail picture.
    CustomItemPanel* first = page->ActiveItem();
    Tap(*page, page->ItemListContent(), piece);
    Steps(8);
    // The old pointer is only compared and not read, as the picture it named may be gone by now.
    EXPECT_NE(page->ActiveItem(), first);
    // The texts are held statically, so they are emptied here to keep these patterns out of later
    // tests.
    MessageTextSystem::LoadGameText({});
}

TEST_F(ResultItemPageTest, EightOfAKindAreCarriedAndOnlyFromTheKindLists) {
    // One copy more than the limit of eight, so the last round of the loop below meets the
    // refusal.
    for (int m = 0; m < 9; ++m) Own(1, m, 0, 100, 50, 20);
    Own(41, 0, 0, 10, 20, 30);
    ItemBringBridge* page = Open();
    ASSERT_NE(page, nullptr);
    for (int m = 0; m < 9; ++m) {
        // Each accepted item leaves the list, so front() is a new one in every round. No frames
        // run between the rounds, which means the pictures of the remaining items must stay in the
        // grid while others are taken out.
        Tap(*page, page->ItemListContent(), page->Kind(ItemType::Equip).front());
        page->Bring();
    }
    EXPECT_EQ(page->GetBringEquipCount(), 8);
    EXPECT_EQ(page->Kind(ItemType::Equip).size(), 1u) << "the ninth is refused";
    EXPECT_NE(page->SelectItem(), nullptr) << "a refusal keeps the selection";
    page->ViewSkill();
    Steps(8);
    Tap(*page, page->ItemListContent(), page->Kind(ItemType::Skill).front());
    page->Bring();
    EXPECT_EQ(page->GetBringSkillCount(), 1) << "the kinds have their own limits";

    // A carried picture can be neither carried again nor put on sale.
    Steps(8);
    // The skill piece was carried last and so is at the back, behind the eight pieces of
    // equipment. That makes the nine entries expected below.
    const auto carried = page->GetBringList().back();
    Tap(*page, page->ItemBringContent(), carried);
    page->Bring();
    page->AddSale();
    EXPECT_EQ(page->GetBringList().size(), 9u);
    EXPECT_TRUE(page->GetSaleList().empty());
    // Taken back, it goes to the end of its kind list.
    page->Remove();
    EXPECT_EQ(page->Kind(ItemType::Skill).back(), carried);
    EXPECT_EQ(page->GetBringSkillCount(), 0);
    // Taking an item back clears the selection, unlike the refused ninth item above, which stayed
    // selected.
    EXPECT_EQ(page->SelectItem(), nullptr);
}

TEST_F(ResultItemPageTest, TheStonePreviewFollowsColourLevelAndFactors) {
    // Local-server factors: 3 per level for colour, 1 for a colourless item.
    struct Case {
        const char* what;
        int level;
        ColorRGB colour;
        bool viewColor;
        std::string label;
    };
    // The amount is 3 times level plus one, shared out by channel and cut down to whole stones. At
    // level 2 that is 9; with 100, 50, 50 the shares are 4.5, 2.25 and 2.25, shown as 4, 2 and 2.
    // At level 0 it is 3, and 1.5, 0.75 and 0.75 become 1, 0 and 0, so the cut can lose stones.
    // With all channels at zero there is no share to give, and an item whose colour is not shown
    // yields one free stone even at level 5.
    const std::vector<Case> cases = {
        {"level 0 splits 3 by the channel shares", 0, {100, 50, 50}, true, "R:1 G:0 B:0 Free:0"},
        {"level 2 gives 9", 2, {100, 50, 50}, true, "R:4 G:2 B:2 Free:0"},
        {"no colour at all gives nothing", 4, {0, 0, 0}, true, "R:0 G:0 B:0 Free:0"},
        {"a colour not shown gives the free factor", 5, {100, 0, 0}, false, "R:0 G:0 B:0 Free:1"},
    };
    for (const Case& c : cases) {
        // SaleStoneText is called on the class with a list of items, so the arithmetic is tested
        // without opening a page.
        auto item = Make(72, c.level);
        item->SetViewColor(c.colour);
        item->SetIsViewColor(c.viewColor);
        EXPECT_EQ(ItemBringBridge::SaleStoneText({item}), c.label) << c.what;
    }
    auto a = Make(1);
    a->SetViewColor({100, 50, 50});
    auto b = Make(72);
    b->SetIsViewColor(false);
    // The same item twice counts twice: one red stone from a, and one free stone for each mention
    // of b.
    EXPECT_EQ(ItemBringBridge::SaleStoneText({a, b, b}), "R:1 G:0 B:0 Free:2") << "the list adds up";
}

TEST_F(ResultItemPageTest, DecidingStoresTheCarriedSetInTheStockAndTheLocalSave) {
    Own(1, 0, 2, 100, 50, 20);
    Own(41, 3, 1, 10, 20, 30);
    Own(72, 0, 0, 0, 0, 0);
    // One item is carried before the page opens, to show that deciding keeps earlier entries and
    // puts the new ones behind them.
    Carry(72, 0);
    ItemBringBridge* page = Open();
    ASSERT_NE(page, nullptr);
    Tap(*page, page->ItemListContent(), page->Kind(ItemType::Equip).front());
    page->Bring();
    page->ViewSkill();
    Steps(8);
    Tap(*page, page->ItemListContent(), page->Kind(ItemType::Skill).front());
    page->Bring();
    page->OnDecideClick();
    Steps(8);
    EXPECT_EQ(decided, 1);
    const auto& stock = _network->ItemStock().Stock();
    ASSERT_EQ(stock.size(), 3u);
    // The order is 72, then 1, then 41, as they were carried. The entries also take over the level
    // and colour of the owned item, here level 2 and red 100.
    EXPECT_EQ(stock[0]->ItemId, 72);
    EXPECT_EQ(stock[1]->ItemId, 1);
    EXPECT_EQ(stock[1]->Strong, 2);
    EXPECT_EQ(stock[1]->R, 100);
    EXPECT_EQ(stock[2]->ItemId, 41);
    EXPECT_EQ(stock[2]->MultiId, 3);
    const auto& list = Save().BringDatabase.BringList;
    ASSERT_EQ(list.size(), 3u);
    EXPECT_EQ(list[2].ItemId, 41);
    EXPECT_EQ(list[2].MultiId, 3);
    // Compares the file and not just memory: a carried set that was changed but not written would
    // pass the checks above and fail here.
    EXPECT_EQ(SavedFile().BringDatabase.BringList.size(), 3u) << "the file holds it";

    // Nothing carried empties both.
    for (int guard = 0; guard < 5 && !page->GetBringList().empty(); ++guard) {
        // The carried grid must be switched to the kind of the front item first, or Tap would find
        // no picture of it. The loop is limited to five rounds for three items, so a Remove that
        // did nothing would end in a failed check and not in an endless loop.
        const auto item = page->GetBringList().front();
        if (item->GetItemType() == ItemType::Equip) page->ViewEquipBring();
        if (item->GetItemType() == ItemType::Skill) page->ViewSkillBring();
        if (item->GetItemType() == ItemType::Use) page->ViewUseBring();
        Steps(8);
        Tap(*page, page->ItemBringContent(), item);
        page->Remove();
    }
    // Deciding with nothing carried has to replace the stored set with an empty one, not leave the
    // last one in place.
    page->OnDecideClick();
    Steps(8);
    EXPECT_TRUE(_network->ItemStock().Stock().empty());
    EXPECT_TRUE(Save().BringDatabase.BringList.empty());
}

TEST_F(ResultItemPageTest, ALockedItemIsNeverPutOnSaleAndTheRestSellsThroughTheServer) {
    Own(1, 0, 0, 100, 50, 50);
    Own(1, 1, 0, 100, 50, 50);
    // Locks the second copy before the page loads, so the page's own item object already has the
    // flag.
    Lock(1, 1);
    ItemBringBridge* page = Open();
    ASSERT_NE(page, nullptr);
    const auto free = page->Kind(ItemType::Equip).at(0);
    const auto locked = page->Kind(ItemType::Equip).at(1);
    ASSERT_TRUE(locked->LockFlg());
    page->OnSaleClick();
    Tap(*page, page->ItemListContent(), locked);
    page->AddSale();
    EXPECT_TRUE(page->GetSaleList().empty()) << "a locked item stays off the sale list";
    EXPECT_EQ(page->Kind(ItemType::Equip).size(), 2u);
    Tap(*page, page->ItemListContent(), free);
    page->AddSale();
    // Level 0 gives 3 stones, and half of that is 1.5 for red, shown as 1; the quarters for green
    // and blue fall to 0.
    EXPECT_EQ(page->LabelSaleStone()->text(), "R:1 G:0 B:0 Free:0");
    // Taken off and put back: the label follows at once.
    Steps(8);
    Tap(*page, page->ItemSaleContent(), free);
    page->RemoveSale();
    EXPECT_EQ(page->LabelSaleStone()->text(), "R:0 G:0 B:0 Free:0");
    // An item taken off the sale list goes to the end of its kind list, here behind the locked
    // copy that stood second.
    EXPECT_EQ(page->Kind(ItemType::Equip).back(), free);
    Steps(8);
    Tap(*page, page->ItemListContent(), free);
    page->AddSale();

    const int stonesBefore = _network->LocalSv().GetPlayerData()->StoneR;
    Sell(*page);
    EXPECT_TRUE(page->GetSaleList().empty());
    EXPECT_TRUE(page->ItemSaleContent().ItemPanels().empty());
    EXPECT_EQ(page->LabelSaleStone()->text(), "R:0 G:0 B:0 Free:0");
    EXPECT_EQ(OwnedCount(), 1) << "only the unlocked copy was sold";
    EXPECT_TRUE(_network->LocalSv().GetItemList()->Items[0]->LockFlg);
    // The local server has to pay out, not just remove the item. The check asks only for more red
    // stones than before.
    EXPECT_GT(_network->LocalSv().GetPlayerData()->StoneR, stonesBefore);
}

TEST_F(ResultItemPageTest, ASalesPhotoGoesOnlyWithTheLastCopyOfItsKind) {
    // Item 41 is owned twice and only one copy is sold, so it is the case where the photo must
    // survive. The other four are sold with their last copy.
    Own(41, 0, 0, 10, 20, 30);
    Own(41, 1, 0, 10, 20, 30);
    Own(42, 0, 0, 10, 20, 30);
    Own(43, 0, 0, 10, 20, 30);
    Own(44, 0, 0, 10, 20, 30);
    Own(45, 0, 0, 10, 20, 30);
    auto& photos = Save().ItemPhotoSettingDatabase;
    const std::string fire = Photo("41_Fire.png");
    const std::string guard = Photo("42_Guard.png");
    const std::string blank = Photo("45_2_Blank.png");
    // A name of the data folder that is no photo of the item stays.
    const std::string credentials = Photo("credentials.json");
    // A name that points out of the documents folder is never deleted.
    TemporaryDirectory outside;
    const std::string stray = outside.Path() + "/keep.png";
    std::ofstream(stray) << "png";
    // The setting stores a path relative to the documents folder. Deriving it from the real place
    // of the file makes the name truly lead to it, so the file would be lost if the name were
    // followed.
    const std::string strayName =
        std::filesystem::relative(stray, Norvik::FileUtil::GetDocumentsPath()).generic_string();
    // Two forms of name count as photos of an item: 42_Guard.png, with id and name, and
    // 45_2_Blank.png, with a number between them.
    photos.AddItemPhotoSetting(41, "Fire", "41_Fire.png");
    photos.AddItemPhotoSetting(42, "Guard", "42_Guard.png");
    photos.AddItemPhotoSetting(45, "Blank", "45_2_Blank.png");
    photos.AddItemPhotoSetting(43, "HalfCost", strayName);
    photos.AddItemPhotoSetting(44, "Dash", "credentials.json");
    ItemBringBridge* page = Open();
    ASSERT_NE(page, nullptr);
    page->ViewSkill();
    Steps(8);
    page->OnSaleClick();
    for (int id : {41, 42, 43, 44, 45}) {
        for (const auto& item : page->Kind(ItemType::Skill))
            if (item->JsonData()->Id == id) {
                Tap(*page, page->ItemListContent(), item);
                page->AddSale();
                // Leaves after one piece, so a single copy of item 41 goes on sale. It also ends
                // the walk through the kind list, which AddSale has just changed.
                break;
            }
        Steps(8);
    }
    ASSERT_EQ(page->GetSaleList().size(), 5u);
    Sell(*page);
    // What is left is the second copy of item 41.
    EXPECT_EQ(OwnedCount(), 1);
    EXPECT_TRUE(std::filesystem::exists(fire)) << "one Fire piece is still owned";
    EXPECT_EQ(photos.FindItemPhotoName(41, "Fire"), "41_Fire.png");
    EXPECT_FALSE(std::filesystem::exists(guard));
    EXPECT_FALSE(photos.FindItemPhotoName(42, "Guard"));
    EXPECT_TRUE(std::filesystem::exists(stray));
    // The setting goes although the file stays: forgetting a photo and deleting its file are
    // separate steps, and only the second depends on the name.
    EXPECT_FALSE(photos.FindItemPhotoName(43, "HalfCost"));
    EXPECT_TRUE(std::filesystem::exists(credentials));
    EXPECT_FALSE(photos.FindItemPhotoName(44, "Dash"));
    EXPECT_FALSE(std::filesystem::exists(blank)) << "the photo-setting scene's name";
    // Of the five settings the Fire one remains, and it is counted in the file on disk.
    EXPECT_EQ(SavedFile().ItemPhotoSettingDatabase.ItemPhotoSettingData.size(), 1u) << "the save was written";
}

TEST_F(ResultItemPageTest, TheButtonsWorkOnlyInTheMainStateAndTheModesSwapThePages) {
    Own(1, 0, 0, 100, 50, 20);
    ItemBringBridge* page = nullptr;
    // Open is not used because it runs Init at once, and this test needs the page while it is
    // still Idle.
    ItemBringBridge::Instantiate([&](ItemBringBridge* p) { page = p; });
    Steps(3);
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->CurrentState(), ItemBringBridge::State::Idle);
    EXPECT_FALSE(page->ButtonDecide()->IsInteractable());
    // Calling the handler directly gets past the disabled button, so the handler must check the
    // state too.
    page->OnDecideClick();
    Steps(8);
    EXPECT_EQ(page->CurrentState(), ItemBringBridge::State::Idle) << "decide waits for the lists";
    EXPECT_TRUE(Run(page->Init()));
    Steps(8);
    EXPECT_TRUE(page->ButtonDecide()->IsInteractable());
    platform::GameObject* root = page->gameObject();
    // Reads the switch of the page's own child, so the answer does not depend on whether the
    // objects above it are shown.
    auto shown = [root](const char* path) { return root->Find(path)->ActiveSelf(); };
    EXPECT_TRUE(shown("ItemBag"));
    EXPECT_FALSE(shown("ItemSale"));
    page->OnSaleClick();
    EXPECT_EQ(page->CurrentMode(), ItemBringBridge::Mode::Sale);
    EXPECT_FALSE(shown("ItemBag"));
    EXPECT_TRUE(shown("ItemSale"));
}

// Here the result screen creates and loads the page by itself, so Open is not used and _page stays
// empty.
class ResultScreenItemPageTest : public ResultItemPageTest {
protected:
    ResultUIBridge* OpenScreen() {
        ResultUIBridge* screen = nullptr;
        ResultUIBridge::Instantiate([&](ResultUIBridge* s) { screen = s; });
        // The order of the conditions protects the pointers: the screen is tested before its page,
        // and the page before its state. After twenty frames the screen is returned in whatever
        // state it has reached, so the tests check the page again.
        for (int i = 0; i < 20 && (screen == nullptr || screen->ItemBring() == nullptr ||
                                    screen->ItemBring()->CurrentState() != ItemBringBridge::State::MainUpdate);
             ++i)
            Step();
        return screen;
    }
};

TEST_F(ResultScreenItemPageTest, TheBagButtonShowsThePageAndDecidingHidesItAgain) {
    Own(1, 0, 0, 100, 50, 20);
    ResultUIBridge* screen = OpenScreen();
    ASSERT_NE(screen, nullptr);
    ItemBringBridge* page = screen->ItemBring();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->Kind(ItemType::Equip).size(), 1u) << "loaded while hidden";
    // The page is loaded but its parents or itself are switched off; the bag button only has to
    // show it.
    EXPECT_FALSE(page->gameObject()->ActiveInHierarchy());
    screen->ItemBagBtn()->onClick.Invoke();
    EXPECT_TRUE(page->gameObject()->ActiveInHierarchy());
    Steps(8);
    page->OnDecideClick();
    Steps(8);
    EXPECT_FALSE(page->gameObject()->ActiveInHierarchy());
    // Deciding hides the page but leaves it in its main state, ready to be shown again.
    EXPECT_EQ(page->CurrentState(), ItemBringBridge::State::MainUpdate);
}

// A screen that goes while its page is still loading leaves nothing behind,
// and the late page touches nothing of it.
TEST_F(ResultScreenItemPageTest, APageThatArrivesAfterItsScreenIsGoneIsThrownAway) {
    Own(1, 0, 0, 100, 50, 20);
    // The delay opens a gap between the arrival of the screen and that of its page. The loop below
    // stops as soon as the screen is there, while the page is still loading.
    platform::Resources::SetAsyncLatency(5);
    ResultUIBridge* screen = nullptr;
    ResultUIBridge::Instantiate([&](ResultUIBridge* s) { screen = s; });
    for (int i = 0; i < 20 && screen == nullptr; ++i) Step();
    ASSERT_NE(screen, nullptr);
    ASSERT_EQ(screen->ItemBring(), nullptr) << "the page template is still on its way";
    platform::Object::Destroy(screen->gameObject());
    // Runs on well after the screen is destroyed, so that the late page has time to arrive.
    // Neither object may then be found.
    Steps(20);
    EXPECT_EQ(Find<ItemBringBridge>(), nullptr);
    EXPECT_EQ(Find<ResultUIBridge>(), nullptr);
}

}  // namespace
