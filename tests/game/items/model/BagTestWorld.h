/*
 * Gives bag tests a running world to act in. Set-up clears the static input, event and screen
 * state, starts the resident objects on the test's master data and builds the HUD; tear-down
 * undoes the static changes before the base fixture cleans up. Tests then make a player, whose bag
 * loads over a few frames, create items from records and move time on with Step. Results are read
 * back through recorded bag events, the sounds present and the open detail windows.
 */
#pragma once
// The item world with the resident loader and sound, a pointer on a
// 1080 x 1920 screen, and a HUD canvas holding the weapon and armour places
// and the two skill buttons that a bag control is given.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "ItemTestWorld.h"
#include "game/core/ResourceSystem.h"
#include "game/core/SoundBasic.h"
#include "game/core/SoundManager.h"
#include "game/dungeon/engine/hud/BattleSkillButton.h"
#include "game/dungeon/engine/objects/ItemManager.h"
#include "game/dungeon/engine/characters/PlayerObject.h"
#include "game/items/model/CoinItem.h"
#include "game/items/model/CustomItemPanel.h"
#include "game/items/model/StoneItem.h"
#include "game/items/screens/ItemDetailUIBridge.h"
#include "platform/asset/AudioClip.h"
#include "platform/asset/TextAsset.h"
#include "platform/device/Screen.h"
#include "platform/input/Input.h"
#include "platform/object/World.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/UILayout.h"

class BagWorld : public itemtest::ItemWorld {
protected:
    // A derived fixture has to call this first: the player, items and HUD places it needs exist
    // only afterwards.
    void SetUp() override {
        itemtest::ItemWorld::SetUp();
        // These settings are static and outlive a test, so they are reset here and again in
        // TearDown.
        platform::Input::Reset();
        platform::EventSystem::Reset();
        platform::Screen::Reset();
        // With no added latency, loads finish within the small fixed numbers of steps that the
        // tests wait.
        platform::Resources::SetAsyncLatency(0);
        // A layout path that is not found fails the test by name, where it might otherwise only
        // show up as a null pointer later.
        platform::UILayout::SetMissingHandler(
            [](std::string_view path) { ADD_FAILURE() << "no element " << path; });
        CustomItemPanel::ViewDetail = true;
        auto* resident = platform::GameObject::Create("Resident");
        resident->AddComponent<ResourceSystem>();
        resident->AddComponent<SoundManager>();
        // The master data's own start reads the shipped document: it is the test's here.
        const std::string master = itemtest::kMasterDocument;
        // Has to be registered before the steps below, during which the master data is read.
        platform::Resources::Add("DeliveryResource/Param/master",
                                 std::make_shared<platform::TextAsset>(
                                     "DeliveryResource/Param/master",
                                     std::vector<uint8_t>(master.begin(), master.end())));
        // Gives the resident objects time to start and load; the record asked for next shows that
        // the master data is in.
        for (int i = 0; i < 5; ++i) Step();
        ASSERT_TRUE(Record(1));
        // Ten seconds is 600 of the steps used here, so the sound is still present when a test
        // looks for it some frames after the tap.
        SoundManager::Instance()->Database().SequenceBtnSe = std::make_shared<platform::AudioClip>("Button", 10.0f);
        MakeHud();
    }
    void TearDown() override {
        CustomItemPanel::ViewDetail = true;
        platform::UILayout::SetMissingHandler({});
        platform::EventSystem::Reset();
        platform::Screen::Reset();
        platform::Input::Reset();
        // The base comes last, once everything set on top of it has been put back.
        itemtest::ItemWorld::TearDown();
    }

    void MakeHud() {
        hud = platform::UILayout::CreateUIObject("Hud", nullptr);
        hud->AddComponent<platform::Canvas>();
        hud->AddComponent<platform::CanvasScaler>();
        weaponPlace = Rect(platform::UILayout::CreateUIObject("WeaponPlace", hud));
        armorPlace = Rect(platform::UILayout::CreateUIObject("ArmorPlace", hud));
        for (int i = 0; i < 2; ++i) {
            platform::GameObject* b = platform::UILayout::CreateUIObject("Skill" + std::to_string(i + 1), hud);
            auto* button = b->AddComponent<BattleSkillButton>();
            // The buttons are built by hand and not from a layout, so their parts have to be
            // assigned here.
            button->Icon = Rect(platform::UILayout::CreateUIObject("Icon", b));
            button->Empty = platform::UILayout::CreateUIObject("Empty", b);
            skillButtons[i] = button;
        }
    }
    // Null if the object has an ordinary transform; objects made by CreateUIObject are expected to
    // have a RectTransform.
    static platform::RectTransform* Rect(platform::GameObject* o) {
        return dynamic_cast<platform::RectTransform*>(o->transform());
    }

    // Each step replaces the whole input state, so a press lasts only as long as `held` is passed
    // again. The default position lies off the screen, where the pointer touches nothing.
    void Step(bool held = false, platform::Vector2 at = {-1, -1}) {
        platform::InputState s;
        s.pointerHeld = held;
        s.pointerPosition = at;
        platform::Input::SetState(s);
        platform::Headless::Step(1.0f / 60.0f);
    }
    void Steps(int n) {
        for (int i = 0; i < n; ++i) Step();
    }

    // A new player once its bag has loaded.
    std::unique_ptr<PlayerObject> MakePlayer() {
        auto player = std::make_unique<PlayerObject>();
        bool ready = false;
        player->ItemBag().Initialize([&] { ready = true; });
        // Stops as soon as the bag reports that it is ready, and gives up after five frames so
        // that a failed load cannot hang the test.
        for (int i = 0; i < 5 && !ready; ++i) Step();
        EXPECT_TRUE(ready) << "the bag's window never loaded";
        return player;
    }
    // Every event of the bag, each written into `events` by describe(name, panel, item).
    template <class Describe>
    static void RecordEvents(ItemBag& bag, std::vector<std::string>& events, Describe describe) {
        // The name and describe are copied because the handlers live on after this function
        // returns. `events` is held by reference and must outlive the handlers.
        auto note = [&events, describe](const char* name) {
            return [&events, describe, name](CustomItemPanel* panel, std::shared_ptr<ItemData> data) {
                events.push_back(describe(name, panel, data));
            };
        };
        // The names are matched to the bag's events by position alone, so their order must follow
        // the parameters of SetupEvents.
        bag.SetupEvents(note("setEquip"), note("useSkill"), note("useItem"), note("unsetWeapon"),
                        note("unsetArmor"), note("setSkill1"), note("setSkill2"), note("unsetSkill1"),
                        note("unsetSkill2"));
    }

    // An item of the record; coins and stones are built by hand (the
    // floor's factory makes none of them).
    std::shared_ptr<ItemData> Make(int id, int strong = 0, bool bring = true, int multiId = -1) {
        std::shared_ptr<ItemData> item;
        auto record = Record(id);
        if (record && record->Type == ItemJsonData::ItemType::Coin) {
            item = std::make_shared<CoinItem>();
            item->Initialize(record, strong, {}, false, multiId, false);
        } else if (record && record->Type == ItemJsonData::ItemType::Stone) {
            item = std::make_shared<StoneItem>();
            item->Initialize(record, strong, {}, false, multiId, false);
        } else {
            // An id without a record comes here too, with a null record. If no item results, null
            // is returned.
            item = ItemManager::CreateItem(record, strong, {10, 20, 30}, false, bring, multiId, false);
        }
        if (item) {
            // Set for all kinds alike: the Initialize calls above are not given `bring`, so coins
            // and stones receive it only here.
            item->SetStrong(strong);
            item->SetBring(bring);
        }
        return item;
    }

    // Counts the root objects that hold the clip at this moment, not the times it was ever
    // started.
    static int Played(const std::string& clip) {
        int n = 0;
        for (platform::GameObject* root : platform::World::Roots())
            if (auto* p = root->GetComponent<SoundBasic>(); p && p->Audio() && p->Audio()->clip() &&
                                                            p->Audio()->clip()->Path() == clip)
                ++n;
        return n;
    }
    // A window that has been closed can still be among the roots until its destruction is carried
    // out, so those pending are left out.
    static std::vector<ItemDetailUIBridge*> DetailWindows() {
        std::vector<ItemDetailUIBridge*> found;
        for (platform::GameObject* root : platform::World::Roots())
            if (auto* d = root->GetComponent<ItemDetailUIBridge>(); d && !root->IsDestroyPending())
                found.push_back(d);
        return found;
    }

    // Borrowed pointers to objects of the world, null until MakeHud has run. Index 0 of the
    // buttons is the object named Skill1.
    platform::GameObject* hud = nullptr;
    platform::RectTransform* weaponPlace = nullptr;
    platform::RectTransform* armorPlace = nullptr;
    BattleSkillButton* skillButtons[2] = {nullptr, nullptr};
};
