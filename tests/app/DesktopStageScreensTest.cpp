// The game booted offscreen in Japanese as the desktop program starts it, in
// local-server mode with a few cleared dungeons and owned items: the stage
// selection, then the carry-in screen of a picked dungeon with two items
// carried. Each is kept as a picture (in QM_SCREENSHOT_DIR when set, else
// in a temporary folder) and checked for its main shapes.
#include <gtest/gtest.h>

#include "DesktopScreensFixture.h"

#include <cstdlib>
#include <filesystem>
#include <string>

#include "game/core/Boot.h"
#include "game/core/DialogManager.h"
#include "game/core/InfomationUIBridge.h"
#include "game/core/SceneDef.h"
#include "game/core/SequenceManager.h"
#include "game/data/FileUtil.h"
#include "game/data/LocalSaveSystem.h"
#include "game/data/MasterData.h"
#include "game/items/screens/ItemSortUIBridge.h"
#include "game/items/screens/SeqBringItem.h"
#include "game/online/NetworkSystem.h"
#include "game/screens/DungeonPUIBridge.h"
#include "game/screens/DungeonUIBridge.h"
#include "game/screens/SeqStageSelect.h"
#include "platform/audio/AudioMixer.h"
#include "platform/backend/headless/Headless.h"
#include "platform/backend/sdl/SdlBackend.h"
#include "platform/device/SystemLanguage.h"
#include "platform/input/Input.h"
#include "platform/object/SceneManager.h"
#include "platform/object/World.h"
#include "support/TemporaryDirectory.h"

namespace {

// Needs no service or setup beyond the base fixture, because the game runs here against its local
// server.
class StageScreensTest : public DesktopScreensFixture {
protected:
    void Frames(int n) {
        for (int i = 0; i < n; ++i) ASSERT_TRUE(backend.Step(1.0f / 60.0f));
    }
    // Waits up to 600 frames for the scene to become active. An active scene may still be fading
    // in or starting up, so callers also wait for its state before using it.
    void WaitForScene(std::string_view name) {
        for (int i = 0; i < 600 && platform::SceneManager::ActiveSceneName() != name; ++i) Frames(1);
        ASSERT_EQ(platform::SceneManager::ActiveSceneName(), name);
    }
    // Looks at root objects only and skips those about to be destroyed, so a scene on its way out
    // is not mistaken for the new one. Returns null when there is none.
    template <class T>
    static T* Find() {
        for (platform::GameObject* root : platform::World::Roots())
            if (auto* found = root->GetComponent<T>(); found && !root->IsDestroyPending()) return found;
        return nullptr;
    }
};

TEST_F(StageScreensTest, StageSelectionAndCarryIn) {
    ASSERT_TRUE(platform::SceneManager::LoadScene(SceneDef::Init));
    WaitForScene(SceneDef::Logo);
    // Gives start-up another 45 frames, 0.75 seconds, before the master data is required to be
    // initialised.
    Frames(45);
    MasterData* master = MasterData::Instance();
    ASSERT_TRUE(master->IsInitialized());
    NetworkSystem* network = NetworkSystem::Instance();
    // The progress and items below are written to the local save, so the test makes sense only in
    // local-server mode.
    ASSERT_TRUE(network->IsLocalServer());
    network->AccountData().SetLocalLoginData();  // what the login scene does
    LocalSaveJsonData& save = LocalSaveSystem::Instance()->Data();
    const auto& dungeons = master->DungeonDatabase().Dungeons();
    ASSERT_GE(dungeons.size(), 4u);
    // Clearing the first three dungeons should open the fourth, which is why at least four are
    // required above.
    for (int i = 0; i < 3; ++i) save.PlayerData.ClearTbl.push_back({dungeons[static_cast<size_t>(i)]->Id, true, false});
    const ItemDatabase& items = master->ItemDatabase();
    // Counts up with each item, so every owned item gets its own number, starting at 0.
    int multi = 0;
    auto own = [&](const std::shared_ptr<ItemJsonData>& record, int level, int r, int g, int b) {
        save.ItemDatabase.ItemDatas.push_back({0, record->Id, multi++, 0, level, 0, r, g, b});
    };
    // The loops stop early when the database has fewer records. With enough of them the player
    // owns 6 weapons, 1 armor, 3 skills and 2 usable items, 12 in all.
    for (size_t i = 0; i < 6 && i < items.GetWeapons().size(); ++i) own(items.GetWeapons()[i], static_cast<int>(i), 180, 90, 40);
    own(items.GetArmors()[0], 2, 60, 120, 200);
    for (size_t i = 0; i < 3 && i < items.GetSkills().size(); ++i) own(items.GetSkills()[i], 1, 90, 200, 90);
    for (size_t i = 0; i < 2 && i < items.GetUses().size(); ++i) own(items.GetUses()[i], 0, 0, 0, 0);
    // Called after the save has been filled, so that the cleared dungeons and items are already
    // there when the local server loads.
    network->LocalSv().Load();

    ASSERT_TRUE(SequenceManager::Instance()->NextScene(SceneDef::StageSelect, true, SequenceManager::Priority::Normal));
    WaitForScene(SceneDef::StageSelect);
    auto* scene = Find<SeqStageSelect>();
    ASSERT_NE(scene, nullptr);
    // Waits for the fade as well as the state, up to 300 frames or 5 seconds, since a fade still
    // running would change the brightness that Count measures.
    for (int i = 0; i < 300 && (scene->CurrentState() != SeqStageSelect::State::MainUpdate || SequenceManager::Instance()->IsFade()); ++i)
        Frames(1);
    ASSERT_EQ(scene->CurrentState(), SeqStageSelect::State::MainUpdate);
    DungeonUIBridge* screen = scene->Screen();
    ASSERT_NE(screen, nullptr);
    ASSERT_EQ(screen->Rows().size(), 4u);  // three cleared and the next one
    Frames(5);
    const platform::SdlPixels& stage = Shot("stage_select_jp.png");
    ASSERT_EQ(stage.width, 720);
    // The rows' panels fill the middle of the screen.
    EXPECT_GT(Count(stage, 40, 300, 680, 500, 40, 110), 20000);

    // The first row is the newest dungeon, not the first in the database: with three cleared it is
    // dungeons[3], as the carry-in setting confirms below.
    screen->Rows()[0]->Click();
    WaitForScene(SceneDef::BringItem);
    auto* carry = Find<SeqBringItem>();
    ASSERT_NE(carry, nullptr);
    for (int i = 0; i < 300 && (carry->CurrentState() != SeqBringItem::State::MainUpdate || SequenceManager::Instance()->IsFade()); ++i)
        Frames(1);
    ASSERT_EQ(carry->CurrentState(), SeqBringItem::State::MainUpdate);
    EXPECT_EQ(carry->Setting().DungeonData, dungeons[3]);
    ItemSortUIBridge* sort = carry->Screen();
    ASSERT_NE(sort, nullptr);
    // Each pass selects an item with OnUse and then carries it with Bring. The slots are read
    // again each time, so index 3 refers to the list as it stands after the first item was
    // carried.
    for (size_t i : {1u, 3u}) {
        ItemPanel* panel = sort->ShownSlots()[i].Panel.get();
        sort->OnUse(panel, panel->ItemData);
        sort->Bring();
    }
    // This item is selected but not carried, so the picture shows a selection while the carried
    // count below stays at 2.
    ItemPanel* shown = sort->ShownSlots()[2].Panel.get();
    sort->OnUse(shown, shown->ItemData);
    Frames(5);
    const platform::SdlPixels& bring = Shot("carry_in_jp.png");
    EXPECT_EQ(sort->GetBringEquipCount(), 2);
    // The bag's dark panel in the lower half.
    EXPECT_GT(Count(bring, 100, 820, 620, 1100, 20, 70), 20000);
}

}  // namespace
