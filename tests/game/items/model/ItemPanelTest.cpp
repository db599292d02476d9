/*
 * Exercises item panels from the outside: how a picture set is spread over the icon, colour and
 * design layers, which layer takes the tint, what a tap does with and without a bag control, and
 * when a long press opens a detail window. Panels are created under the fixture's hud and get
 * their item through the ItemData field before they are tapped or pressed. The tests advance the
 * world after a press before they count windows. The comparison test also builds a run with a
 * player, whose bag supplies the worn equipment.
 */
#include "game/items/model/ItemPanel.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "BagTestWorld.h"
#include "game/dungeon/engine/run/GameEngine.h"
#include "game/dungeon/engine/run/GameSingleton.h"
#include "game/dungeon/engine/characters/PlayerObject.h"
#include "game/items/model/ItemBagControl.h"

namespace {

using ItemPanelTest = BagWorld;

std::shared_ptr<platform::Sprite> Picture(const char* name) {
    return std::make_shared<platform::Sprite>(name, nullptr, platform::Vector2{10, 10});
}

// Which layer shows which picture, and which one the item's colour tints.
TEST_F(ItemPanelTest, PictureSetsFillTheLayers) {
    enum Layer { None, Icon, Colour, Design };
    struct Case {
        const char* name;
        // -1 stands for no set at all, a null pointer, and 0 for a set with an empty list. Both
        // are expected to look the same.
        int pictures;
        bool photo;
        bool iconShown, colourShown;
        const char* icon;
        const char* colour;
        const char* design;
        Layer tinted;
    };
    // Two pictures go to colour and design, and a third adds the icon in front of them. The other
    // counts show at most the first picture, on the design layer, which then takes the tint too.
    // The photo flag does not change the layout: the last row equals the one with three pictures.
    const Case cases[] = {
        {"no set", -1, false, false, false, nullptr, nullptr, nullptr, Design},
        {"empty set", 0, false, false, false, nullptr, nullptr, nullptr, Design},
        {"one picture", 1, false, false, false, nullptr, nullptr, "p0", Design},
        {"two pictures", 2, false, false, true, nullptr, "p0", "p1", Colour},
        {"three pictures", 3, false, true, true, "p0", "p1", "p2", Colour},
        {"four pictures: the first only", 4, false, false, false, nullptr, nullptr, "p0", Design},
        {"a photo set", 3, true, true, true, "p0", "p1", "p2", Colour},
    };
    const char* names[] = {"p0", "p1", "p2", "p3"};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CustomItemPanel* panel = CustomItemPanel::Instantiate(hud, nullptr, 120, 120);
        PanelImage* image = panel->Image();
        // The icon layer gets half the panel's width, 120 / 2 = 60, while the design layer fills
        // it.
        EXPECT_EQ(image->IconLayer()->rectTransform()->SizeDelta().x, 60.0f);
        EXPECT_EQ(image->DesignLayer()->rectTransform()->SizeDelta().x, 120.0f);
        std::shared_ptr<SpriteResources> set;
        if (c.pictures >= 0) {
            set = std::make_shared<SpriteResources>();
            set->Photo = c.photo;
            for (int i = 0; i < c.pictures; ++i) set->Sprites.push_back(Picture(names[i]));
        }
        panel->SetSprite(set);
        const platform::Color tint{0.5f, 0.25f, 1, 1};
        panel->SetColor(tint);
        // Gives null for a layer without a sprite. EXPECT_STREQ counts two null pointers as equal,
        // so rows without a design picture can simply expect nullptr.
        auto nameOf = [](const platform::Image* layer) {
            return layer->sprite ? layer->sprite->Path().c_str() : nullptr;
        };
        EXPECT_EQ(image->IconLayer()->gameObject()->ActiveSelf(), c.iconShown);
        EXPECT_EQ(image->ColorLayer()->gameObject()->ActiveSelf(), c.colourShown);
        // The design layer stays active even without a sprite. The other two are checked for their
        // picture just when shown, so what a hidden layer holds is left open.
        EXPECT_TRUE(image->DesignLayer()->gameObject()->ActiveSelf());
        if (c.iconShown) {
            EXPECT_STREQ(nameOf(image->IconLayer()), c.icon);
        }
        if (c.colourShown) {
            EXPECT_STREQ(nameOf(image->ColorLayer()), c.colour);
        }
        EXPECT_STREQ(nameOf(image->DesignLayer()), c.design);
        platform::Image* tinted = c.tinted == Colour ? image->ColorLayer() : image->DesignLayer();
        EXPECT_EQ(image->TintedLayer(), tinted);
        EXPECT_EQ(tinted->color, tint);
        EXPECT_TRUE(panel->gameObject()->ActiveSelf());
    }
}

TEST_F(ItemPanelTest, BagPanelsWaitForTheirPicturesAndTapThroughTheirControl) {
    ItemPanel* panel = ItemPanel::Instantiate(hud, nullptr, 70, 70);
    EXPECT_EQ(panel->gameObject()->Name(), "ItemPanel");
    EXPECT_FALSE(panel->gameObject()->ActiveSelf());
    CustomItemPanel* plain = CustomItemPanel::Instantiate(hud, nullptr, 70, 70);
    EXPECT_EQ(plain->gameObject()->Name(), "CustomItemPanel");
    EXPECT_TRUE(plain->gameObject()->ActiveSelf());
    // A null set is enough to reveal a bag panel: the call to SetSprite counts, not the pictures
    // in it.
    panel->SetSprite(nullptr);
    EXPECT_TRUE(panel->gameObject()->ActiveSelf());

    // Without a control a tap only reports the use; the base tap callback stays silent.
    panel->ItemData = Make(1);
    std::vector<const char*> order;
    panel->SetClickCallback([&](std::shared_ptr<ItemData>) { order.push_back("click"); });
    panel->SetOnUse([&](ItemPanel*, std::shared_ptr<ItemData>) { order.push_back("use"); });
    panel->OnClick();
    EXPECT_EQ(order, std::vector<const char*>{"use"});

    // With a control, an equipped weapon is equipped again before the use is reported.
    auto* control = platform::GameObject::Create("Control")->AddComponent<ItemBagControl>();
    // The control gets its slots and its events before the panel is attached to it. All the event
    // callbacks are null, so equipping has to work without listeners.
    control->Initialize(weaponPlace, armorPlace, skillButtons[0], skillButtons[1]);
    control->SetupEvents(nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr);
    panel->SetControl(control);
    order.clear();
    panel->OnClick();
    EXPECT_EQ(control->WeaponItem(), panel);
    // Tapping the worn weapon again does not take it off: the slot still holds this panel and
    // Equip stays true.
    panel->OnClick();
    EXPECT_EQ(control->WeaponItem(), panel);
    EXPECT_TRUE(panel->Equip);
    EXPECT_EQ(order, (std::vector<const char*>{"use", "use"}));
    // Three taps were made in this test, but two sounds are expected, matching the two taps made
    // after the control was set.
    EXPECT_EQ(Played("Button"), 2);
}

// During a run the long press compares equipment with what the player wears.
TEST_F(ItemPanelTest, ALongPressComparesWithTheEquippedItemOfItsKind) {
    // The run is put together by hand: the singleton points to the engine and the engine to the
    // player, whose bag holds the worn items.
    auto* singleton = platform::GameObject::Create("Run")->AddComponent<GameSingleton>();
    GameEngine engine;
    PlayerObject& player = *platform::GameObject::Create("Player")->AddComponent<PlayerObject>();
    engine.SetPlayer(&player);
    singleton->SetGameEngine(&engine);
    bool ready = false;
    // The bag reports through a callback when it is ready, so the steps must run and the flag must
    // be checked before items are added.
    player.ItemBag().Initialize([&] { ready = true; });
    Steps(3);
    ASSERT_TRUE(ready);
    auto sword = Make(1), club = Make(2), mail = Make(11), fire = Make(41);
    for (const auto& item : {sword, club, mail, fire}) player.ItemBag().AddItem(item);
    Steps(3);

    struct Case {
        const char* name;
        std::shared_ptr<ItemData> pressed;
        bool equipSword;
        std::shared_ptr<ItemData> compared;
    };
    // The rows share one bag and depend on their order: the first must run before the sword is put
    // on, as nothing takes it off later. The third expects null although the sword is worn,
    // because mail is compared with armour alone.
    const Case cases[] = {
        {"weapon, none worn", club, false, nullptr},
        {"weapon beside the worn weapon", club, true, sword},
        {"armour, no armour worn", mail, true, nullptr},
        {"skill piece", fire, true, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.equipSword) player.ItemBag().SetEquip(1, -1);
        ItemPanel* panel = ItemPanel::Instantiate(hud, nullptr, 70, 70);
        panel->ItemData = c.pressed;
        panel->OnDown();
        Steps(3);
        auto windows = DetailWindows();
        ASSERT_EQ(windows.size(), 1u);
        EXPECT_EQ(windows[0]->ItemData(), c.pressed);
        EXPECT_EQ(windows[0]->EquipData(), c.compared);
        // The window is destroyed and a step taken so that the next row again finds exactly one.
        platform::Object::Destroy(windows[0]->gameObject());
        Step();
    }
    // Switched off on the panel itself: nothing opens.
    ItemPanel* quiet = ItemPanel::Instantiate(hud, nullptr, 70, 70);
    // The club did open a window in the rows above, so an empty list here is due to the panel's
    // own switch.
    quiet->ItemData = club;
    quiet->LocalViewDetail = false;
    quiet->OnDown();
    Steps(3);
    EXPECT_TRUE(DetailWindows().empty());
}

TEST_F(ItemPanelTest, APlainPanelsLongPressCallbackAndItsDetailSwitch) {
    CustomItemPanel* panel = CustomItemPanel::Instantiate(hud, nullptr, 70, 70);
    panel->ItemData = Make(41);
    int downs = 0;
    panel->SetDownCallback([&](std::shared_ptr<ItemData>) { ++downs; });
    // This option holds back the window alone; the press still reaches the callback, so the count
    // rises to 1.
    panel->SetViewDetailOption(false);
    panel->OnDown();
    Steps(3);
    EXPECT_EQ(downs, 1);
    EXPECT_TRUE(DetailWindows().empty());
    panel->SetViewDetailOption(true);
    panel->OnDown();
    Steps(3);
    EXPECT_EQ(downs, 2);
    EXPECT_EQ(DetailWindows().size(), 1u);
    // The class-wide switch goes further than the panel's option: the callback is skipped as well,
    // so the count stays at 2 even though this panel's option is on.
    CustomItemPanel::ViewDetail = false;
    panel->OnDown();
    EXPECT_EQ(downs, 2);
}

}  // namespace
