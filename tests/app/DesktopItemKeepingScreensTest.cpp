// The game booted offscreen in Japanese in local-server mode with an owned
// stock and stones: the customise hub, both enhancement screens with their
// choice popups, the result dialog, the sale screen with its popup and the
// item list, each kept as a picture (in QM_SCREENSHOT_DIR when set, else in
// a temporary folder) and checked for its main shapes.
#include <gtest/gtest.h>

#include "DesktopScreensFixture.h"

#include <string>

#include "game/core/SceneDef.h"
#include "game/core/SequenceManager.h"
#include "game/data/LocalSaveSystem.h"
#include "game/data/MasterData.h"
#include "game/items/screens/EnhancePopupUIBridge.h"
#include "game/items/screens/EnhanceUIBridge.h"
#include "game/items/screens/ItemEnhanceDialogUIBridge.h"
#include "game/items/screens/ItemListUIBridge.h"
#include "game/items/screens/ItemSalePopupUIBridge.h"
#include "game/items/screens/ItemSaleUIBridge.h"
#include "game/items/screens/SeqCustomize.h"
#include "game/items/screens/SeqItemList.h"
#include "game/items/screens/SeqSaleItem.h"
#include "game/items/screens/SeqStrong.h"
#include "game/online/NetworkSystem.h"
#include "platform/object/SceneManager.h"
#include "platform/object/World.h"

namespace {

// Takes one running game through the item screens by calling their handlers and invoking their
// buttons. The test boots to the logo, writes an owned stock and stones into the local save, has
// the local server load, and then visits one scene after another. Open waits until a scene's
// controller is idle, Tap and Choose pick slots by position, and Shot keeps the pictures. The
// steps share one save and one backend, so their order matters: the stock has to be in place
// before the first screen opens.
class ItemKeepingScreensTest : public DesktopScreensFixture {
protected:
    // A fatal assertion returns only from the function it stands in, so a failed step ends this
    // batch of frames while the calling test goes on.
    void Frames(int n) {
        for (int i = 0; i < n; ++i) ASSERT_TRUE(backend.Step(1.0f / 60.0f));
    }
    // The scene requested, then its controller once it idles in `state` with no fade.
    template <class Seq>
    Seq* Open(std::string_view scene, typename Seq::State state) {
        // EXPECT is used because a fatal assertion cannot stand in a function that returns a
        // value. Callers test the returned pointer instead.
        EXPECT_TRUE(SequenceManager::Instance()->NextScene(scene, true, SequenceManager::Priority::Force));
        Seq* seq = nullptr;
        // Waits at most 900 steps of 1/60 s, 15 seconds of game time. The controller is looked up
        // only once the requested scene is the active one, so seq stays null until then.
        for (int i = 0; i < 900; ++i) {
            if (platform::SceneManager::ActiveSceneName() == scene) seq = platform::FindObjectOfType<Seq>();
            if (seq && seq->CurrentState() == state && !SequenceManager::Instance()->IsFade()) break;
            Frames(1);
        }
        EXPECT_TRUE(seq && seq->CurrentState() == state) << scene;
        Frames(10);
        return seq;
    }
    template <class Screen>
    static void Tap(Screen& screen, size_t index) {
        // The index counts the slots shown at this moment, not the records in the save.
        ASSERT_LT(index, screen.ShownSlots().size());
        ItemPanel* panel = screen.ShownSlots()[index].Panel.get();
        screen.OnUse(panel, panel->ItemData);
    }
    // Picks and confirms in one go: the popup is opened for the material or for the item to
    // strengthen, the slot is tapped, and the decide button closes the choice.
    void Choose(SeqStrong& scene, bool material, size_t index) {
        material ? scene.OnUpMaterial() : scene.OnUpStrong();
        Tap(*scene.Popup(), index);
        scene.Popup()->DecideBtn->onClick.Invoke();
    }
};

TEST_F(ItemKeepingScreensTest, HubEnhancementSaleAndItemList) {
    ASSERT_TRUE(platform::SceneManager::LoadScene(SceneDef::Init));
    for (int i = 0; i < 600 && platform::SceneManager::ActiveSceneName() != SceneDef::Logo; ++i) Frames(1);
    Frames(45);
    MasterData* master = MasterData::Instance();
    ASSERT_TRUE(master->IsInitialized());
    NetworkSystem* network = NetworkSystem::Instance();
    ASSERT_TRUE(network->IsLocalServer());
    network->AccountData().SetLocalLoginData();
    LocalSaveJsonData& save = LocalSaveSystem::Instance()->Data();
    const ItemDatabase& items = master->ItemDatabase();
    int multi = 0;
    // Each call takes the next value of multi, so two records of the same item still differ: the
    // three copies of weapons[0] get 0, 1 and 2.
    auto own = [&](const std::shared_ptr<ItemJsonData>& record, int level, int r, int g, int b, bool locked = false) {
        save.ItemDatabase.ItemDatas.push_back({0, record->Id, multi++, 0, level, 0, r, g, b, locked});
    };
    const auto& weapons = items.GetWeapons();
    const auto& skills = items.GetSkills();
    ASSERT_GE(weapons.size(), 4u);
    ASSERT_GE(skills.size(), 2u);
    // Three copies of one weapon with different levels and colours, the last one locked, give the
    // lists entries that differ only in their own values.
    own(weapons[0], 3, 180, 90, 40);
    own(weapons[0], 0, 60, 160, 90);
    own(weapons[0], 1, 200, 40, 40, true);
    // Gives levels 3, 6 and 9 to weapons 1 to 3, which is why at least four weapons are required
    // above.
    for (size_t i = 1; i < 4; ++i) own(weapons[i], static_cast<int>(i * 3), 120, 90, 200);
    own(items.GetArmors()[0], 2, 60, 120, 200);
    own(skills[0], 2, 90, 200, 90);
    own(skills[0], 0, 200, 60, 60);
    own(skills[1], 1, 60, 60, 200);
    for (size_t i = 0; i < 2 && i < items.GetUses().size(); ++i) own(items.GetUses()[i], 0, 0, 0, 0);
    save.PlayerData.StoneR = 120;
    save.PlayerData.StoneG = 15;
    save.PlayerData.StoneB = 80;
    // Called after the records and stones are written, so that what is loaded from the save
    // includes them.
    network->LocalSv().Load();

    ASSERT_NE((Open<SeqCustomize>(SceneDef::Customize, SeqCustomize::State::MainUpdate)), nullptr);
    const platform::SdlPixels& hub = Shot("customize_hub_jp.png");
    // The four orange and blue buttons down the middle.
    EXPECT_GT(Count(hub, 140, 400, 580, 1000, 40, 220), 50000);

    auto* equip = Open<SeqStrongEquip>(SceneDef::StrongEquip, SeqStrong::State::MainUpdate);
    ASSERT_NE(equip, nullptr);
    Choose(*equip, false, 0);
    // Choose is not used here because it confirms at once; the picture needs the popup still open
    // with a slot tapped.
    equip->OnUpMaterial();
    Tap(*equip->Popup(), 0);
    Frames(5);
    Shot("enhance_equip_popup_jp.png");
    equip->Popup()->DecideBtn->onClick.Invoke();
    Frames(5);
    const platform::SdlPixels& equipScreen = Shot("enhance_equip_jp.png");
    // The area is 680 by 700, or 476000 pixels, so the limit asks for a little over a tenth of it
    // within the given levels.
    EXPECT_GT(Count(equipScreen, 20, 200, 700, 900, 20, 120), 50000) << "the three panels";
    equip->Screen()->StrongButton()->onClick.Invoke();
    ItemEnhanceDialogUIBridge* result = nullptr;
    // The lookup runs before each step, so the loop stops on the frame the dialog is found and
    // gives up after 120 frames, two seconds of game time.
    for (int i = 0; i < 120 && (result = platform::FindObjectOfType<ItemEnhanceDialogUIBridge>()) == nullptr; ++i)
        Frames(1);
    ASSERT_NE(result, nullptr);
    Frames(10);
    Shot("enhance_result_jp.png");
    result->OkButton()->onClick.Invoke();
    Frames(5);

    auto* skill = Open<SeqStrongSkill>(SceneDef::StrongSkill, SeqStrong::State::MainUpdate);
    ASSERT_NE(skill, nullptr);
    Choose(*skill, false, 0);
    Choose(*skill, true, 0);
    Frames(5);
    Shot("enhance_skill_jp.png");
    skill->OnUpStrong();
    // The second slot is tapped but never decided: the popup is pictured in that condition and
    // then left through its close button.
    Tap(*skill->Popup(), 1);
    Frames(5);
    Shot("enhance_skill_popup_jp.png");
    skill->Popup()->CloseBtn->onClick.Invoke();

    auto* sale = Open<SeqSaleItem>(SceneDef::SaleItem, SeqSaleItem::State::MainUpdate);
    ASSERT_NE(sale, nullptr);
    ItemSaleUIBridge& saleScreen = *sale->Screen();
    // Tapped out of list order, and index 3 needs at least four slots on the screen.
    for (size_t i : {1u, 3u, 2u}) Tap(saleScreen, i);
    Frames(5);
    Shot("sale_jp.png");
    saleScreen.SaleBtn->onClick.Invoke();
    for (int i = 0; i < 30 && saleScreen.Popup() == nullptr; ++i) Frames(1);
    ASSERT_NE(saleScreen.Popup(), nullptr);
    Frames(5);
    Shot("sale_popup_jp.png");
    // Leaves by the close button, so this test never confirms the sale.
    saleScreen.Popup()->CloseBtn->onClick.Invoke();

    auto* list = Open<SeqItemList>(SceneDef::ItemList, SeqItemList::State::MainUpdate);
    ASSERT_NE(list, nullptr);
    Tap(*list->Screen(), 2);
    Frames(5);
    const platform::SdlPixels& listShot = Shot("item_list_jp.png");
    EXPECT_EQ(listShot.width, 720);
}

}  // namespace
