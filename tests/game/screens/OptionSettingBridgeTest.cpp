// The older options panel made from its own template: its save writes the
// volumes and the settings to the file, and with the name asks the server.
#include <gtest/gtest.h>

#include "game/core/DialogTestSupport.h"
#include "game/data/LocalSaveSystem.h"
#include "game/data/SaveData.h"
#include "game/screens/OptionSettingBridge.h"

namespace {

using OptionSettingBridgeTest = DialogFixture;

LocalSaveJsonData SavedFile() {
    Norvik::SaveData<LocalSaveJsonData> file;
    file.SetPath(LocalSaveSystem::Instance()->LocalData.Path());
    file.Load();
    return file.Data().value_or(LocalSaveJsonData{});
}

TEST_F(OptionSettingBridgeTest, ItIsMadeFromItsTemplateAndItsSaveReachesTheFile) {
    OptionSettingBridge* panel = nullptr;
    OptionSettingBridge::Instantiate([&](OptionSettingBridge* p) { panel = p; });
    for (int i = 0; i < 5 && panel == nullptr; ++i) Step();
    ASSERT_NE(panel, nullptr);

    for (const bool name : {false, true}) {
        SCOPED_TRACE(name ? "with the name" : "settings only");
        SoundManager::Instance()->SetVolumeBgm(name ? 2 : 3);
        SoundManager::Instance()->SetVolumeSe(7);
        LocalSaveSystem::Instance()->Data().AdventureData.AllSkip = !name;
        Run(panel->Save(name));
        for (int i = 0; i < 5 && !ended; ++i) Step();
        EXPECT_TRUE(ended) << "without a server the name needs no answer";
        const LocalSaveJsonData file = SavedFile();
        EXPECT_EQ(file.SoundData.VolumeBgm, name ? 2 : 3);
        EXPECT_EQ(file.SoundData.VolumeSe, 7);
        EXPECT_EQ(file.AdventureData.AllSkip, !name);
    }
}

}  // namespace
