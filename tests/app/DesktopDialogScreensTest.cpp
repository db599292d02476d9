// The game booted offscreen in Japanese as the desktop program starts it; on
// the logo screen a yes/no dialog opens, then the bag popup of a run with a
// few items of each kind. Each is kept as a picture (in QM_SCREENSHOT_DIR when
// set, else in a temporary folder) and checked for its main shapes.
#include <gtest/gtest.h>

#include "DesktopScreensFixture.h"

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "game/core/Boot.h"
#include "game/core/Coroutine.h"
#include "game/core/DialogManager.h"
#include "game/core/InfomationUIBridge.h"
#include "game/core/SceneDef.h"
#include "game/data/FileUtil.h"
#include "game/data/MasterData.h"
#include "game/data/MessageTextSystem.h"
#include "game/dungeon/engine/hud/BattleItemUIBridge.h"
#include "game/dungeon/engine/hud/GameClearUIBridge.h"
#include "game/dungeon/engine/hud/GameOverUIBridge.h"
#include "game/dungeon/engine/objects/ItemManager.h"
#include "game/dungeon/engine/characters/PlayerObject.h"
#include "game/items/model/ItemBagControl.h"
#include "game/items/model/ItemData.h"
#include "platform/asset/Resources.h"
#include "platform/asset/Template.h"
#include "platform/audio/AudioMixer.h"
#include "platform/backend/headless/Headless.h"
#include "platform/backend/sdl/SdlBackend.h"
#include "platform/device/SystemLanguage.h"
#include "platform/input/Input.h"
#include "platform/object/SceneManager.h"
#include "support/TemporaryDirectory.h"

namespace {

class DialogScreensTest : public DesktopScreensFixture {
protected:
    void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            ASSERT_TRUE(backend.Step(1.0f / 60.0f));
            runner.Update();
        }
    }
    void BootToLogo() {
        ASSERT_TRUE(platform::SceneManager::LoadScene(SceneDef::Init));
        for (int i = 0; i < 600 && platform::SceneManager::ActiveSceneName() != SceneDef::Logo; ++i) Frames(1);
        ASSERT_EQ(platform::SceneManager::ActiveSceneName(), "10_Logo");
        Frames(45);  // past the fade-in
        ASSERT_TRUE(MasterData::Instance()->IsInitialized());
    }

    Coroutine runner;
};

TEST_F(DialogScreensTest, AJapaneseYesNoDialogOverTheLogo) {
    BootToLogo();
    bool answered = false;
    runner.Start(DialogManager::OpenYesNo({MessageTextSystem::NotWriteServer(), MessageTextSystem::RetryWriteServer(),
                                           true, [&] { answered = true; }, [&] { answered = true; }}));
    Frames(3);
    const platform::SdlPixels& f = Shot("dialog_yesno_jp.png");
    ASSERT_EQ(f.width, 720);
    // The logo's light screen is darkened around the frame...
    EXPECT_EQ(Count(f, 0, 0, 720, 200, 200, 255), 0);
    // ...and the dark frame sits in the middle with two buttons in its lower part.
    EXPECT_GT(Count(f, 100, 460, 620, 820, 0, 60), 50000);
    EXPECT_FALSE(answered);
}

TEST_F(DialogScreensTest, TheBagPopupWithItemsOfEachKind) {
    BootToLogo();
    const ItemDatabase& items = MasterData::Instance()->ItemDatabase();
    ASSERT_GE(items.GetWeapons().size(), 2u);
    ASSERT_GE(items.GetArmors().size(), 1u);
    ASSERT_GE(items.GetSkills().size(), 3u);
    ASSERT_GE(items.GetUses().size(), 3u);
    PlayerObject player;
    bool ready = false;
    player.ItemBag().Initialize([&] { ready = true; });
    Frames(5);
    ASSERT_TRUE(ready);
    auto take = [&](const std::shared_ptr<ItemJsonData>& record, int strong, bool bring) {
        auto item = ItemManager::CreateItem(record, strong, {200, 60, 40}, false, bring, -1, false);
        ASSERT_TRUE(item);
        item->SetStrong(strong);
        player.ItemBag().AddItem(item);
    };
    take(items.GetWeapons()[0], 3, true);
    take(items.GetWeapons()[1], 0, false);
    take(items.GetArmors()[0], 1, true);
    for (int i = 0; i < 3; ++i) take(items.GetSkills()[static_cast<size_t>(i)], i, i != 1);
    for (int i = 0; i < 3; ++i) take(items.GetUses()[static_cast<size_t>(i)], 2, i != 2);
    Frames(10);
    player.ItemBag().SetAutoEquipWeapon();
    player.ItemBag().SetView(true, BattleItemUIBridge::TabMode::Equip, -1);
    Frames(10);
    const platform::SdlPixels& equip = Shot("bag_equip_jp.png");
    // The popup's dark frame in the middle of the screen.
    EXPECT_GT(Count(equip, 60, 400, 660, 880, 0, 80), 30000);
    player.ItemBag().SetView(true, BattleItemUIBridge::TabMode::Skill, -1);
    Frames(3);
    Shot("bag_skill_jp.png");
    player.ItemBag().SetView(true, BattleItemUIBridge::TabMode::Item, -1);
    Frames(3);
    Shot("bag_item_jp.png");
    EXPECT_EQ(player.ItemBag().GetEquipCount(), 3);
    EXPECT_EQ(player.ItemBag().GetSkillCount(), 3);
    EXPECT_EQ(player.ItemBag().GetUseCount(), 3);
}

// The two screens that end a run, once their animations have played.
TEST_F(DialogScreensTest, TheClearAndGameOverScreens) {
    BootToLogo();
    // A still scene of their own: the logo would move on to the login and
    // take the screens with it.
    platform::Resources::Add("Scenes/StillStage", platform::Template::Parse("Scenes/StillStage", R"({"objects":[]})"));
    ASSERT_TRUE(platform::SceneManager::LoadScene("StillStage"));
    Frames(2);
    GameClearUIBridge* clear = nullptr;
    GameClearUIBridge::Instantiate([&](GameClearUIBridge* c) { clear = c; });
    Frames(2);
    ASSERT_NE(clear, nullptr);
    EXPECT_FALSE(clear->IsEnd());
    Frames(80);
    EXPECT_TRUE(clear->IsEnd());
    const platform::SdlPixels& won = Shot("run_clear.png");
    // The dark band across the middle, grown from the left edge to the right
    // one, with the light title plate on it.
    EXPECT_GT(Count(won, 0, 515, 720, 555, 0, 90), 28000);
    EXPECT_EQ(Count(won, 300, 600, 420, 680, 0, 90), 0);
    platform::Object::Destroy(clear->gameObject());
    GameOverUIBridge* over = nullptr;
    GameOverUIBridge::Instantiate([&](GameOverUIBridge* o) { over = o; });
    Frames(2);
    ASSERT_NE(over, nullptr);
    Frames(70);
    EXPECT_TRUE(over->IsEnd());
    const platform::SdlPixels& lost = Shot("run_gameover.png");
    // The whole screen darkened, the title in the middle.
    EXPECT_EQ(Count(lost, 0, 0, 720, 200, 120, 255), 0);
}

}  // namespace
