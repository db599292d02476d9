/*
 * Follows an item from the floor into the player's bag, and what happens when the bag is full. The
 * first tests replace the discard window with a callback that answers at once, so a pick-up
 * finishes inside the call. The later one goes through the real window with taps and buttons,
 * where the pick-up stays open over several frames. Both check the same promises: the finish
 * callback runs, the bag holds the right items, and the input lock is released.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "game/dungeon/engine/hud/BattleDiscardUIBridge.h"
#include "game/dungeon/engine/run/GameEngine.h"
#include "game/dungeon/engine/hud/ItemFrameComponent.h"
#include "game/dungeon/engine/hud/ItemOverflowWindow.h"
#include "game/dungeon/engine/input/InputController.h"
#include "game/dungeon/engine/objects/ItemObject.h"
#include "game/dungeon/engine/characters/PlayerObject.h"
#include "game/items/model/BagContent.h"
#include "game/items/model/ItemBagControl.h"
#include "game/items/model/ItemStock.h"
#include "tests/game/items/model/BagTestWorld.h"

namespace {

// What the discard window does with one full-bag pick-up.
enum class Choice { None, Cancel, KeepBag, ThrowFirst };

// Holds a player with a connected bag, an engine and an input controller. Cases may call SetUp
// again, so whatever it prepares must be rebuilt there.
class PickUp : public BagWorld {
protected:
    void SetUp() override {
        BagWorld::SetUp();
        input = platform::GameObject::Create("InputController")->AddComponent<InputController>();
        player = platform::GameObject::Create("Player")->AddComponent<PlayerObject>();
        player->Param->Status() = ColorRGB(10.0f, 10.0f, 10.0f);
        player->ConnectBag();
        // The bag connection finishes over later frames, and the bag control below is only set up
        // once the player reports itself ready.
        for (int i = 0; i < 5 && !player->IsInitialize; ++i) Step();
        ASSERT_TRUE(player->IsInitialize);
        player->ItemBag().Control()->Initialize(weaponPlace, armorPlace, skillButtons[0], skillButtons[1]);
        engine.SetPlayer(player);
    }
    void TearDown() override {
        engine.SetPlayer(nullptr);
        BagWorld::TearDown();
    }
    // The object has to be a real one in the scene, since GetItem takes the floor object and not
    // the bare item.
    ItemObject* OnFloor(std::shared_ptr<ItemData> item) {
        ItemObject* object = platform::GameObject::Create("Item")->AddComponent<ItemObject>();
        object->SetItemData(std::move(item));
        object->SetPosition(3, 3);
        return object;
    }
    // Picks the item up with the window answering `choice`; true once finished.
    bool Get(const std::shared_ptr<ItemData>& item, Choice choice) {
        window = 0;
        if (choice == Choice::None) {
            // An empty callback stands for having no window to ask with.
            player->DiscardWindow = nullptr;
        } else {
            player->DiscardWindow = [this, choice](PlayerObject::DiscardRequest r) {
                ++window;
                offered = r.GetItem;
                if (choice == Choice::Cancel) return r.OnCancel();
                // The first argument is the item to take in and the second the one thrown away, so
                // null with the new item means the bag stays as it was.
                if (choice == Choice::KeepBag) return r.OnDecide(nullptr, r.GetItem);
                // The window takes the chosen bag item out itself before it reports.
                CustomItemPanel* panel = r.Content->ItemPanels().front().get();
                // Copied before the removals below, because the thrown item must still be at hand
                // for the final report.
                std::shared_ptr<ItemData> thrown = panel->ItemData;
                player->ItemBag().RemoveItem(thrown);
                r.Content->RemoveItem(panel);
                r.OnDecide(r.GetItem, thrown);
            };
        }
        bool finished = false;
        // The lock is taken beforehand so that finding it open afterwards proves the pick-up
        // released it.
        input->SetInputLock(true);
        player->GetItem(&engine, OnFloor(item), [&finished] { finished = true; });
        // Returned without stepping a frame, so true means the callback ran during GetItem itself.
        return finished;
    }
    // Compares pointers, not item numbers, so another copy of the same item does not count.
    bool Holds(const std::shared_ptr<ItemData>& item) const {
        const auto& all = player->ItemBag().GetAllItems();
        return std::find(all.begin(), all.end(), item) != all.end();
    }

    InputController* input = nullptr;
    PlayerObject* player = nullptr;
    GameEngine engine;
    int window = 0;
    std::shared_ptr<ItemData> offered;
};

}  // namespace

// The equipment section holds 8. Below that the item goes straight in; at 8 the answer decides,
// and without a window the item is refused but the pick-up still finishes.
TEST_F(PickUp, RoomInTheBagFullBagRefusalAndSwap) {
    struct Case {
        const char* Name;
        int InBag;
        Choice Answer;
        bool WindowOpens, NewInBag;
        int CountAfter;
    };
    const Case cases[] = {
        {"room left", 3, Choice::Cancel, false, true, 4},
        {"full, cancelled", 8, Choice::Cancel, true, false, 8},
        {"full, the new one left on the floor", 8, Choice::KeepBag, true, false, 8},
        {"full, a bag item thrown for it", 8, Choice::ThrowFirst, true, true, 8},
        {"full and no window to choose in", 8, Choice::None, false, false, 8},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        // Rebuilds the world for each row. The pairs stay balanced, since the test framework
        // itself makes the first SetUp and the last TearDown.
        TearDown();
        SetUp();
        for (int i = 0; i < c.InBag; ++i) player->ItemBag().AddItem(Make(2));
        auto sword = Make(1, 0, false);
        EXPECT_TRUE(Get(sword, c.Answer));
        EXPECT_EQ(window, c.WindowOpens ? 1 : 0);
        if (c.WindowOpens) {
            EXPECT_EQ(offered, sword);
        }
        EXPECT_EQ(Holds(sword), c.NewInBag);
        EXPECT_EQ(player->ItemBag().GetEquipCount(), c.CountAfter);
        // Every way out gives the dungeon input back.
        EXPECT_FALSE(input->OwnLock());
    }
}

TEST_F(PickUp, ThrowingTheEquippedWeaponTakesItOffFirstAndFlagsItsStockEntry) {
    // The carried weapon and its stock entry share item number 1 and the multi number 40, which is
    // how the entry can be found again when the weapon is thrown.
    auto carried = Make(1, 2, true, 40);
    auto entry = std::make_shared<ItemStock::Item>();
    entry->Bring = true;
    entry->ItemId = 1;
    entry->MultiId = 40;
    _network->ItemStock().Add(entry);
    player->ItemBag().AddItem(carried);
    // Seven more items fill the section to 8, with the carried weapon in front, where ThrowFirst
    // picks it.
    for (int i = 0; i < 7; ++i) player->ItemBag().AddItem(Make(2));
    ASSERT_TRUE(player->ItemBag().SetEquip(1, 40));
    Steps(3);  // the equipped icon loads first
    ASSERT_NE(player->Param->WeaponParam, nullptr);
    EXPECT_TRUE(Get(Make(3, 0, false), Choice::ThrowFirst));
    EXPECT_FALSE(Holds(carried));
    // The thrown weapon no longer counts in the damage formula...
    EXPECT_EQ(player->Param->WeaponParam, nullptr);
    EXPECT_EQ(player->WeaponItem(), nullptr);
    // ...and its carried-in entry is reported as lost, so a copy picked up
    // again later is only the found item it has become.
    EXPECT_TRUE(entry->Delete);
}

// The bag already holds eight of these, yet the window stays shut: a status item is applied on
// pick-up, taking green from 10 to 60 at once.
TEST_F(PickUp, AStatusItemChangesTheColourAtOnceAndNeverOpensTheWindow) {
    for (int i = 0; i < 8; ++i) player->ItemBag().AddItem(Make(61));
    EXPECT_TRUE(Get(Make(61, 0, false), Choice::Cancel));
    EXPECT_EQ(window, 0);
    EXPECT_FLOAT_EQ(player->Param->Status().G, 60.0f);
}

namespace {

// The player's side of the real discard window: what the bag holds after each
// way out, the sound of the answer, and the bag and the pad given back.
class DiscardFlow : public PickUp {
protected:
    // Fills the equipment section and keeps the items in order, so a test can name the one in a
    // given frame.
    void SetUp() override {
        PickUp::SetUp();
        SoundDatabase& sounds = SoundManager::Instance()->Database();
        // The clips get distinct names so that the tests can tell the answer's sound by name.
        sounds.SequenceOkSe = std::make_shared<platform::AudioClip>("Ok", 10.0f);
        sounds.SequenceCancelSe = std::make_shared<platform::AudioClip>("Cancel", 10.0f);
        // SetUp runs again for each row, and items of the former world must not stay in the list.
        bagItems.clear();
        for (int i = 0; i < 8; ++i) {
            bagItems.push_back(Make(2));
            player->ItemBag().AddItem(bagItems.back());
        }
    }
    static platform::Vector2 Centre(ItemFrameComponent* frame) {
        return platform::EventSystem::ScreenCenterOf(*frame->GetLocate());
    }
    // A tap takes two frames, one pressed and one released at the same spot.
    void Tap(platform::Vector2 at) {
        Step(true, at);
        Step(false, at);
    }

    std::vector<std::shared_ptr<ItemData>> bagItems;
};

}  // namespace

TEST_F(DiscardFlow, TheWindowOpensOverTheFullSectionAndEachAnswerEndsThePickUpOnce) {
    enum class Answer { ThrowThirdBagItem, ThrowTheNewOne, CloseButton, TapOutside };
    struct Case {
        const char* Name;
        Answer How;
        bool NewInBag;
        int ThrownBagItem;  // -1: none
        const char* Sound;
    };
    // The bag ends with 8 items in every row, because a swap takes one out and puts one in. Only
    // the item checks tell a swap from a refusal.
    const Case cases[] = {
        {"a bag item thrown for the new one", Answer::ThrowThirdBagItem, true, 2, "Ok"},
        {"the new one thrown away", Answer::ThrowTheNewOne, false, -1, "Ok"},
        {"closed", Answer::CloseButton, false, -1, "Cancel"},
        {"tapped outside", Answer::TapOutside, false, -1, "Cancel"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        TearDown();
        SetUp();
        auto sword = Make(1, 0, false);
        // Counts instead of setting a flag, so a callback that runs twice is caught.
        int finished = 0;
        input->SetInputLock(true);
        player->GetItem(&engine, OnFloor(sword), [&finished] { ++finished; });
        // The real window has to load and open, which takes several frames, unlike the callback
        // used above.
        Steps(8);
        auto* ui = platform::FindObjectOfType<BattleDiscardUIBridge>();
        ASSERT_NE(ui, nullptr);
        ItemOverflowWindow* window = ui->Window();
        ASSERT_NE(window, nullptr);
        // The pick-up waits on the window, which shows the new item beside the
        // whole equipment section and holds the bag.
        EXPECT_EQ(finished, 0);
        EXPECT_EQ(window->GetItemPanel()->ItemData, sword);
        EXPECT_EQ(window->Content().Count(), 8);
        ItemBagControl* bag = player->ItemBag().Control();
        EXPECT_TRUE(bag->Lock());
        EXPECT_TRUE(input->OwnLock());

        BattleDiscardUIComponents& parts = ui->Components();
        switch (c.How) {
            case Answer::ThrowThirdBagItem:
                // Frame 2 shows the third item added, matching index 2 in the row. The tap only
                // selects; the decide button confirms.
                Tap(Centre(parts.ItemFrames[2]));
                parts.DecideButton->onClick.Invoke();
                break;
            case Answer::ThrowTheNewOne:
                // The drop frame holds the new item, so choosing it leaves the bag untouched.
                Tap(Centre(parts.DropFrame.get()));
                parts.DecideButton->onClick.Invoke();
                break;
            case Answer::CloseButton: parts.CloseButton->onClick.Invoke(); break;
            case Answer::TapOutside: Tap({20.0f, 20.0f}); break;
        }
        Steps(4);
        EXPECT_EQ(finished, 1);
        EXPECT_EQ(Holds(sword), c.NewInBag);
        EXPECT_EQ(player->ItemBag().GetEquipCount(), 8);
        // With -1 no index matches, so all eight items must still be there; with 2 just the third
        // must be gone.
        for (int i = 0; i < 8; ++i) EXPECT_EQ(Holds(bagItems[static_cast<size_t>(i)]), i != c.ThrownBagItem) << i;
        EXPECT_EQ(Played(c.Sound), 1);
        // The window's object must be gone too, so that the next pick-up starts with none open.
        EXPECT_EQ(platform::FindObjectOfType<BattleDiscardUIBridge>(), nullptr);
        // Whatever the answer, the bag and the pad work again.
        EXPECT_FALSE(bag->Lock());
        EXPECT_FALSE(input->OwnLock());
    }
}
