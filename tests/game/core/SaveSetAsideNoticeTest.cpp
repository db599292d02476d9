// A save file that does not read is set aside at start-up; the player is told
// once, in the device's language, before the logo scene.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "BootTestSupport.h"
#include "game/core/DialogManager.h"
#include "game/core/DialogUIBridge.h"
#include "game/core/SceneDef.h"
#include "game/data/FileUtil.h"
#include "game/data/LocalSaveSystem.h"
#include "platform/object/SceneManager.h"
#include "platform/object/World.h"
#include "platform/ui/UILayout.h"

namespace {

// Searches only the root objects, where an open dialog sits. A closed dialog can still be in the
// world until its destruction is carried out, so objects waiting for that are not counted.
std::vector<DialogUIBridge*> OpenDialogs() {
    std::vector<DialogUIBridge*> found;
    for (platform::GameObject* root : platform::World::Roots())
        if (auto* d = root->GetComponent<DialogUIBridge>(); d && !root->IsDestroyPending()) found.push_back(d);
    return found;
}

using SaveSetAsideNoticeTest = LaunchFixture;

TEST_F(SaveSetAsideNoticeTest, ADamagedSaveIsToldOnceBeforeTheLogo) {
    const std::string file = Norvik::FileUtil::PersistentDataPath() + "/LocalData.json";
    std::filesystem::create_directories(Norvik::FileUtil::PersistentDataPath());
    // Has to be in place before the Init scene is loaded, because the save is read during
    // start-up.
    std::ofstream(file, std::ios::binary) << "not a save file";
    ASSERT_TRUE(platform::SceneManager::LoadScene(SceneDef::Init));
    int frames = 0;
    // Gives the notice up to 300 frames to appear. The counter is not set back, so the limit of
    // 600 in the later loop covers both waits together.
    while (OpenDialogs().empty() && frames < 300) {
        Frame();
        ++frames;
    }
    ASSERT_EQ(LocalSaveSystem::Instance()->Notice(), LocalSaveSystem::LoadNotice::SetAside);
    ASSERT_EQ(OpenDialogs().size(), 1u);
    DialogUIBridge* dialog = OpenDialogs()[0];
    EXPECT_EQ(dialog->Title()->text(), "Save Data");
    auto* body = platform::UILayout::Find<platform::Text>(dialog->UI(), "SafeArea/DialogUI/Comment/Text");
    ASSERT_NE(body, nullptr);
    EXPECT_EQ(body->text(), "The save data could not be read, so a new one was started.");
    // The game waits for the player.
    for (int i = 0; i < 120; ++i) Frame();
    EXPECT_EQ(platform::SceneManager::ActiveSceneName(), "00_Init");
    // Stands for the player's click on OK, which is what lets the start-up go on to the logo.
    dialog->OkBtn()->onClick.Invoke();
    while (platform::SceneManager::ActiveSceneName() != SceneDef::Logo && frames < 600) {
        Frame();
        ++frames;
        // Checked after every frame on the way to the logo, so a second notice would be caught
        // even if it showed only briefly.
        EXPECT_TRUE(OpenDialogs().empty());
    }
    EXPECT_EQ(platform::SceneManager::ActiveSceneName(), "10_Logo");
    // The start-up has already taken the notice, and taking it uses it up, so a later call gets
    // false.
    EXPECT_FALSE(LocalSaveSystem::Instance()->TakeSetAsideNotice());
    // The dialog manager lives on across scenes, on its own resident object.
    ASSERT_NE(DialogManager::Instance(), nullptr);
    EXPECT_EQ(DialogManager::Instance()->gameObject()->Name(), "DialogManager");
    // The save system keeps the unreadable file under another name that still contains
    // "LocalData". Both that copy and the current save are removed, so that later tests do not
    // start from them.
    std::filesystem::remove(file);
    for (const auto& entry : std::filesystem::directory_iterator(Norvik::FileUtil::PersistentDataPath()))
        if (entry.path().filename().string().find("LocalData") != std::string::npos)
            std::filesystem::remove(entry.path());
}

}  // namespace
