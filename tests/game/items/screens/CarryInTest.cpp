#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "ScreenTestWorld.h"
#include "game/core/SceneDef.h"
#include "game/data/FileUtil.h"
#include "game/data/MessageTextSystem.h"
#include "game/items/screens/EquipDetailComponent.h"
#include "game/items/screens/ItemSortFrameComponent.h"
#include "game/items/screens/ItemSortPUIBridge.h"
#include "game/items/screens/ItemSortUIBridge.h"
#include "game/items/screens/SeqBringItem.h"
#include "game/items/screens/SkillDetailComponent.h"

namespace {

using Tab = ItemSortUtil::TabType;

class CarryInTest : public ScreenWorld {
protected:
    // The screen of the first dungeon, its lists built.
    ItemSortUIBridge* Open() {
        ItemSortUIBridge* screen = nullptr;
        ItemSortUIBridge::Instantiate([&](ItemSortUIBridge* s) { screen = s; });
        for (int i = 0; i < 10 && screen == nullptr; ++i) Step();
        if (screen == nullptr) return nullptr;
        GameEngine::SettingData setting;
        setting.DungeonData = _master->DungeonDatabase().FindId(1);
        screen->Initialize([this] { ++decided; }, [this] { ++cancelled; }, setting);
        EXPECT_TRUE(Run(screen->Init()));
        Steps(3);  // pictures arrive
        return screen;
    }
    // Taps the shown list picture of the record at index.
    static void TapListed(ItemSortUIBridge& screen, size_t index) {
        ASSERT_LT(index, screen.ShownSlots().size());
        ItemPanel* panel = screen.ShownSlots()[index].Panel.get();
        ASSERT_NE(panel, nullptr);
        screen.OnUse(panel, panel->ItemData);
    }
    static int Carried(const ItemSortUIBridge& screen, Tab tab) {
        int n = 0;
        for (const auto& record : screen.TabList(tab)) n += record->Bring ? 1 : 0;
        return n;
    }
    static int CarryBadges(const ItemSortUIBridge& screen) {
        int n = 0;
        for (const auto& slot : screen.ShownSlots()) n += Shown(slot.Frame->Carry) ? 1 : 0;
        return n;
    }
    int decided = 0;
    int cancelled = 0;
};

TEST_F(CarryInTest, ListsRowsAndTheCountComeFromTheOwnedItems) {
    for (int m = 0; m < 6; ++m) Own(1, m, m % 3, 100, 50, 20);  // six swords
    Own(41, 0, 2, 10, 20, 30);
    Own(72, 0, 4, 0, 0, 0);
    Own(31, 0, 0, 0, 0, 0);    // a stone: in the count, in no list
    Own(999, 0, 0, 0, 0, 0);   // no master record
    ItemSortUIBridge* screen = Open();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->CurrentState(), ItemSortUIBridge::State::MainUpdate);
    EXPECT_EQ(screen->ItemCount->text(), "10/500");
    EXPECT_EQ(screen->TabList(Tab::Equip).size(), 6u);
    EXPECT_EQ(screen->TabList(Tab::Skill).size(), 1u);
    EXPECT_EQ(screen->TabList(Tab::Item).size(), 1u);
    // Five pictures and one: two rows, shown on the equipment tab only.
    ASSERT_EQ(screen->Rows(Tab::Equip).size(), 2u);
    EXPECT_TRUE(screen->Rows(Tab::Equip)[1]->IsActive());
    EXPECT_FALSE(screen->Rows(Tab::Skill)[0]->IsActive());
    EXPECT_EQ(screen->Rows(Tab::Equip)[1]->FindItemPanel(1), nullptr);
    EXPECT_EQ(screen->ShownSlots().size(), 6u);
    const float h = screen->Rows(Tab::Equip)[0]->GetHeight();
    EXPECT_EQ(screen->ScrollView->Content->SizeDelta().y, std::max(2 * h, 400.0f) + 10);
    // Level badges from level 1, never on use items.
    ItemSortPUIFrameComponent* second = screen->Rows(Tab::Equip)[0]->Frame(1);
    EXPECT_TRUE(Shown(second->Strong));
    EXPECT_EQ(second->StrongValue->text(), "+1");
    EXPECT_FALSE(Shown(screen->Rows(Tab::Equip)[0]->Frame(0)->Strong));
    screen->Item();
    EXPECT_FALSE(Shown(screen->ShownSlots()[0].Frame->Strong));
}

TEST_F(CarryInTest, EightOfAKindAndTheKindsAreIndependent) {
    for (int m = 0; m < 9; ++m) Own(1, m, 0, 100, 50, 20);
    Own(41, 0, 0, 10, 20, 30);
    Own(72, 0, 0, 0, 0, 0);
    ItemSortUIBridge* screen = Open();
    ASSERT_NE(screen, nullptr);
    for (size_t i = 0; i < 9; ++i) {
        TapListed(*screen, i);
        screen->Bring();
    }
    EXPECT_EQ(screen->GetBringEquipCount(), 8);
    EXPECT_EQ(Carried(*screen, Tab::Equip), 8);
    EXPECT_EQ(CarryBadges(*screen), 8);
    EXPECT_EQ(screen->BagSlots().size(), 8u);
    // The ninth stays selected, refused; the other kinds still go in.
    EXPECT_NE(screen->SelectedItem(), nullptr);
    screen->Skill();
    TapListed(*screen, 0);
    screen->Bring();
    screen->Item();
    TapListed(*screen, 0);
    screen->Bring();
    EXPECT_EQ(screen->GetBringSkillCount(), 1);
    EXPECT_EQ(screen->GetBringUseCount(), 1);
    EXPECT_EQ(screen->BagSlots().size(), 1u);  // the use item's bag

    // Carrying what is carried, or returning what is not, changes nothing.
    TapListed(*screen, 0);
    screen->Bring();
    EXPECT_EQ(screen->GetBringUseCount(), 1);
    EXPECT_NE(screen->SelectedItem(), nullptr);
    screen->Remove();
    EXPECT_EQ(screen->GetBringUseCount(), 0);
    EXPECT_EQ(screen->SelectedItem(), nullptr);
    EXPECT_TRUE(screen->BagSlots().empty());
    TapListed(*screen, 0);
    screen->Remove();
    EXPECT_NE(screen->SelectedItem(), nullptr);
}

// A selection made on one tab survives a tab change; carrying or returning
// it then redraws the bag and badges of the tab being shown, not its own.
TEST_F(CarryInTest, CarryAndReturnRedrawTheShownTab) {
    Own(1, 0, 0, 100, 50, 20);
    Own(1, 1, 0, 100, 50, 20);
    Own(41, 0, 0, 10, 20, 30);
    ItemSortUIBridge* screen = Open();
    ASSERT_NE(screen, nullptr);
    screen->Skill();
    TapListed(*screen, 0);
    screen->Bring();  // the skill piece shows in the skill bag
    screen->Equip();
    TapListed(*screen, 1);
    screen->Skill();  // the sword stays selected
    ASSERT_NE(screen->SelectedItem(), nullptr);
    screen->Bring();
    EXPECT_EQ(Carried(*screen, Tab::Equip), 1);
    ASSERT_EQ(screen->BagSlots().size(), 1u);
    EXPECT_EQ(screen->BagSlots()[0].Panel->ItemData, screen->TabList(Tab::Skill)[0]->ItemData);
    EXPECT_EQ(CarryBadges(*screen), 1);  // the skill piece keeps its badge

    screen->Equip();
    EXPECT_EQ(CarryBadges(*screen), 1);
    TapListed(*screen, 1);
    screen->Skill();
    screen->Remove();
    EXPECT_EQ(Carried(*screen, Tab::Equip), 0);
    EXPECT_EQ(CarryBadges(*screen), 1);
    ASSERT_EQ(screen->BagSlots().size(), 1u);
}

TEST_F(CarryInTest, StockFlaggedItemsStartCarriedAndNoMoreThanEightAreDrawn) {
    for (int m = 0; m < 10; ++m) Own(1, m, 0, 100, 50, 20);
    for (int m : {9, 2, 7, 0, 1, 3, 4, 5, 6}) {
        auto entry = std::make_shared<ItemStock::Item>();
        entry->ItemId = 1;
        entry->MultiId = m;
        entry->Bring = true;
        _network->ItemStock().Add(entry);
    }
    ItemSortUIBridge* screen = Open();
    ASSERT_NE(screen, nullptr);
    // In the order of the server's list; the bag draws eight of the nine.
    ASSERT_EQ(screen->GetBringList().size(), 9u);
    EXPECT_EQ(screen->GetBringList()[0]->ItemData->MultiId(), 0);
    EXPECT_EQ(screen->BagSlots().size(), 8u);
    EXPECT_EQ(CarryBadges(*screen), 9);
    TapListed(*screen, 8);
    screen->Bring();  // already full
    EXPECT_EQ(screen->GetBringEquipCount(), 9);
}

TEST_F(CarryInTest, TheCommitRewritesTheStockAndTheLocalCarryInList) {
    Own(1, 0, 3, 100, 50, 20);
    Own(41, 4, 2, 10, 20, 30);
    Own(72, 0, 0, 0, 0, 0);
    Save().BringDatabase.WeaponItemId = 1;
    Save().BringDatabase.WeaponMultiId = 0;
    Save().BringDatabase.BringList.push_back({72, 0});
    auto stale = std::make_shared<ItemStock::Item>();
    stale->ItemId = 72;
    _network->ItemStock().Add(stale);
    ItemSortUIBridge* screen = Open();
    ASSERT_NE(screen, nullptr);
    TapListed(*screen, 0);
    screen->Bring();
    screen->Skill();
    TapListed(*screen, 0);
    screen->Bring();
    screen->DungeonBtn->onClick.Invoke();
    EXPECT_EQ(screen->CurrentState(), ItemSortUIBridge::State::Decide);
    Steps(3);
    // Local-server mode holds its master data as current: no version dialog.
    EXPECT_EQ(decided, 1);
    EXPECT_EQ(screen->CurrentState(), ItemSortUIBridge::State::MainUpdate);
    ASSERT_EQ(_network->ItemStock().GetCount(), 2);
    EXPECT_EQ(_network->ItemStock().Get(0)->ItemId, 1);
    EXPECT_EQ(_network->ItemStock().Get(0)->Strong, 3);
    EXPECT_EQ(_network->ItemStock().Get(0)->R, 100);
    EXPECT_TRUE(_network->ItemStock().Get(0)->Bring);
    EXPECT_EQ(_network->ItemStock().Get(1)->ItemId, 41);
    EXPECT_EQ(_network->ItemStock().Get(1)->MultiId, 4);
    const auto& list = Save().BringDatabase.BringList;
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0].ItemId, 1);
    EXPECT_EQ(list[1].ItemId, 41);
    EXPECT_EQ(list[1].MultiId, 4);
    EXPECT_EQ(Save().BringDatabase.WeaponItemId, 1);
    EXPECT_TRUE(std::filesystem::exists(Norvik::FileUtil::GetDocumentsPath() + "/LocalData.json"));

    // Nothing carried still empties both and starts the run.
    screen->Remove();
    TapListed(*screen, 0);
    screen->Remove();
    screen->Equip();
    TapListed(*screen, 0);
    screen->Remove();
    screen->OnDecideClick();
    Steps(3);
    EXPECT_EQ(decided, 2);
    EXPECT_EQ(_network->ItemStock().GetCount(), 0);
    EXPECT_TRUE(Save().BringDatabase.BringList.empty());

    screen->SelectBtn->onClick.Invoke();
    Steps(2);
    EXPECT_EQ(cancelled, 1);
}

TEST_F(CarryInTest, SortingMovesPicturesAndIsSavedPerTab) {
    Own(1, 0, 1, 100, 50, 20);
    Own(2, 0, 5, 100, 50, 20);
    Own(1, 1, 3, 100, 50, 20);
    ItemSortUIBridge* screen = Open();
    ASSERT_NE(screen, nullptr);
    std::vector<ItemPanel*> before;
    for (const auto& slot : screen->ShownSlots()) before.push_back(slot.Panel.get());
    TapListed(*screen, 2);
    screen->SortChange(MessageTextSystem::UI_SortStrong());
    EXPECT_EQ(Save().SortTypeEquip, ItemSortUtil::SortType::Strong);
    EXPECT_EQ(Save().SortTypeSkill, ItemSortUtil::SortType::Get);
    std::vector<int> levels;
    for (const auto& slot : screen->ShownSlots()) levels.push_back(slot.Panel->ItemData->Strong());
    EXPECT_EQ(levels, (std::vector<int>{5, 3, 1}));
    // The same three pictures, moved; the selection is kept.
    for (const auto& slot : screen->ShownSlots())
        EXPECT_NE(std::find(before.begin(), before.end(), slot.Panel.get()), before.end());
    EXPECT_NE(screen->SelectedItem(), nullptr);
    screen->SortChange(MessageTextSystem::UI_SortType());
    std::vector<int> ids;
    for (const auto& slot : screen->ShownSlots()) ids.push_back(slot.Panel->ItemData->JsonData()->Id);
    EXPECT_EQ(ids, (std::vector<int>{1, 1, 2}));
}

// The detail panels of the screen: labels, and the lock that the local
// server keeps or gives back.
TEST_F(CarryInTest, TheZoomButtonsSpeakThePlayersLanguage) {
    MessageTextSystem::Initialize();
    for (const auto& [language, word] : {std::pair{LanguageJsonData::Language::En, "Zoom"},
                                         std::pair{LanguageJsonData::Language::Ch, "放大"}}) {
        SCOPED_TRACE(word);
        MessageTextSystem::SetLanguage(language);
        ItemSortUIBridge* screen = Open();
        ASSERT_NE(screen, nullptr);
        for (const char* detail : {"ItemDetail", "PieceDetail", "EquipDetail"})
            EXPECT_EQ(TextAt(screen->UI(), std::string("SafeArea/ItemSortUI/Detail/") + detail + "/GlassButton/Text"), word);
        platform::Object::Destroy(screen->gameObject());
        Steps(1);
    }
    MessageTextSystem::SetLanguage(LanguageJsonData::Language::Jp);
}

TEST_F(CarryInTest, DetailPanelsShowTheItemAndKeepItsLock) {
    Own(1, 0, 10, 100, 50, 20);
    Own(11, 0, 0, 30, 30, 30);
    ItemSortUIBridge* screen = Open();
    ASSERT_NE(screen, nullptr);
    platform::GameObject* ui = screen->UI();
    const std::string tag = "SafeArea/ItemSortUI/Detail/EquipDetail/";
    TapListed(*screen, 0);
    EXPECT_EQ(TextAt(ui, tag + "NameText"), screen->TabList(Tab::Equip)[0]->ItemData->ViewName() + "+10");
    EXPECT_EQ(TextAt(ui, tag + "Status/StatusText"), MessageTextSystem::UI_AttackPower());
    EXPECT_NE(screen->ActiveItem(), nullptr);
    TapListed(*screen, 1);
    EXPECT_EQ(TextAt(ui, tag + "NameText"), screen->TabList(Tab::Equip)[1]->ItemData->ViewName());
    EXPECT_EQ(TextAt(ui, tag + "Status/StatusText"), MessageTextSystem::UI_DefensePower());
    screen->EquipDetail->Reset();
    EXPECT_EQ(TextAt(ui, tag + "NameText"), "-");
    EXPECT_EQ(TextAt(ui, tag + "Status/StatusText"), MessageTextSystem::UI_Status());

    // Locking an owned item: the flag, the list mark and the local table at once.
    TapListed(*screen, 0);
    std::shared_ptr<ItemData> sword = screen->TabList(Tab::Equip)[0]->ItemData;
    screen->EquipDetail->LockOffButton()->onClick.Invoke();
    Steps(3);
    EXPECT_TRUE(sword->LockFlg());
    EXPECT_TRUE(Shown(screen->ShownSlots()[0].Frame->LockIcon));
    EXPECT_TRUE(screen->EquipDetail->LockOnButton()->gameObject()->ActiveSelf());
    EXPECT_TRUE(Save().ItemDatabase.ItemDatas[0].LockFlg);
    bool listed = false;
    itemtest::RunToEnd(_network->GetItemList([&](bool, std::shared_ptr<ResponseItemData> reply) {
        listed = reply && reply->Items.size() == 2 && reply->Items[0]->LockFlg && !reply->Items[1]->LockFlg;
    }));
    EXPECT_TRUE(listed);

    // An item the local server does not hold cannot be locked: all goes back.
    Save().ItemDatabase.ItemDatas.erase(Save().ItemDatabase.ItemDatas.begin() + 1);
    _network->LocalSv().Load();
    TapListed(*screen, 1);
    std::shared_ptr<ItemData> mail = screen->TabList(Tab::Equip)[1]->ItemData;
    screen->EquipDetail->LockOffButton()->onClick.Invoke();
    Steps(3);
    EXPECT_FALSE(mail->LockFlg());
    EXPECT_FALSE(Shown(screen->ShownSlots()[1].Frame->LockIcon));
    EXPECT_TRUE(screen->EquipDetail->LockOffButton()->gameObject()->ActiveSelf());
}

// Its screen and overlay arrive only after the scene has gone: their
// callbacks must not write into the scene's ended set-up (an address checker
// reports the write otherwise).
TEST_F(CarryInTest, AScenePutAwayBeforeItsScreensArriveIsLeftAlone) {
    platform::Resources::SetAsyncLatency(3);
    GameEngine::SettingData setting;
    setting.DungeonData = _master->DungeonDatabase().FindId(1);
    ASSERT_TRUE(
        SequenceManager::Instance()->NextScene(SceneDef::BringItem, true, SequenceManager::Priority::Force, setting));
    platform::Ref<SeqBringItem> alive(platform::GameObject::Create("Scene")->AddComponent<SeqBringItem>());
    Steps(2);  // the set-up has asked for both
    // The scene change may already have put it away.
    if (alive) platform::Object::Destroy(alive->gameObject());
    Steps(10);
    EXPECT_FALSE(alive);
    platform::Resources::SetAsyncLatency(0);
}

// The scene takes the stage selection's parameter and hands the same one
// on; only its first decide or cancel is taken.
TEST_F(CarryInTest, TheSceneRequestsOneSceneWithTheSameParameter) {
    struct Case {
        const char* name;
        bool decideFirst;
        const char* scene;
    };
    for (const Case& c : {Case{"decide, then cancel", true, "21_Game"}, Case{"cancel, then decide", false, "20_StageSelect"}}) {
        SCOPED_TRACE(c.name);
        GameEngine::SettingData setting;
        setting.DungeonData = _master->DungeonDatabase().FindId(7);
        SequenceManager* sequencer = SequenceManager::Instance();
        ASSERT_TRUE(sequencer->NextScene(SceneDef::BringItem, true, SequenceManager::Priority::Force, setting));
        // As the sequencer would once the fade has ended.
        auto* scene = platform::GameObject::Create("Scene")->AddComponent<SeqBringItem>();
        EXPECT_EQ(scene->Setting().DungeonData, setting.DungeonData);
        platform::Object::Destroy(sequencer->gameObject());
        Step();
        sequencer = platform::GameObject::Create("Sequencer")->AddComponent<SequenceManager>();
        static int requests = 0;
        requests = 0;
        static bool listening = false;
        if (!listening) SequenceManager::AddSceneRequestListener([](std::string_view) { ++requests; });
        listening = true;
        if (c.decideFirst) {
            scene->OnDecide();
            scene->OnCancel();
        } else {
            scene->OnCancel();
            scene->OnDecide();
        }
        EXPECT_EQ(requests, 1);
        EXPECT_EQ(sequencer->Request().SceneName, c.scene);
        const auto* passed = std::any_cast<GameEngine::SettingData>(&sequencer->Request().Parameter);
        EXPECT_EQ(passed != nullptr && passed->DungeonData == setting.DungeonData, c.decideFirst);
        platform::Object::Destroy(scene->gameObject());
        platform::Object::Destroy(sequencer->gameObject());
        Step();
        sequencer = platform::GameObject::Create("Sequencer")->AddComponent<SequenceManager>();
    }
}

}  // namespace
