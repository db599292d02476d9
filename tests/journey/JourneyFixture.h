#pragma once
// The game launched headless as a new player would meet it: an empty data
// folder, no account, the shipped scenes and master data, English texts.
// Steps of the journey are played through the journey driver; the local save
// file is read back from the user folder after each step.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/core/BootTestSupport.h"
#include "game/core/SceneDef.h"
#include "game/data/FileUtil.h"
#include "game/data/JsonSerializer.h"
#include "game/data/LocalSaveJsonData.h"
#include "game/data/LocalSaveSystem.h"
#include "platform/device/CredentialStore.h"
#include "platform/device/Preferences.h"
#include "platform/asset/Resources.h"
#include "platform/audio/AudioMixer.h"
#include "platform/device/Screen.h"
#include "platform/object/SceneManager.h"
#include "platform/object/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/EventSystem.h"
#include "support/JourneyDriver.h"
#include "support/MissingArt.h"
#include "support/ScriptedPlayer.h"

namespace journey {

class JourneyFixture : public LaunchFixture {
protected:
    void SetUp() override {
        FreshStores();
        // The game keeps its files in the per-process data folder of the test
        // environment; emptied, it is a new user's.
        std::error_code ignored;
        for (const auto& entry : std::filesystem::directory_iterator(Norvik::FileUtil::PersistentDataPath(), ignored))
            std::filesystem::remove_all(entry.path(), ignored);
        platform::AudioMixer::ClearPlayed();
        Relaunch();
    }
    void TearDown() override {
        platform::EventSystem::Reset();
        platform::Screen::Reset();
        LaunchFixture::TearDown();
        FreshStores();
    }
    // No account, no name, a first start.
    static void FreshStores() {
        platform::Preferences::Install(std::make_shared<platform::MemoryPreferenceStorage>());
        platform::CredentialStore::Install(std::make_shared<platform::MemoryCredentialStorage>());
    }
    // The world and the launch statics as a fresh process has them; the user
    // folder and the preferences stay.
    void Relaunch() {
        Clean();
        platform::Device::SetLanguage(platform::SystemLanguage::English);
        platform::EventSystem::Reset();
        platform::Screen::Reset();
    }

    // The local save file as it is on disk now.
    std::optional<LocalSaveJsonData> SaveFile() const {
        return Norvik::JsonSerializer::DeserializeDec<LocalSaveJsonData>(Norvik::FileUtil::PersistentDataPath() +
                                                                         "/LocalData.json");
    }

    // Every screen passed showed shipped art only, and every sound and music
    // played has its sound file.
    void ExpectArtAndSoundShipped() const {
        EXPECT_EQ(driver.Placeholders(), std::vector<std::string>{}) << "stand-ins of missing art on screen";
        EXPECT_FALSE(platform::AudioMixer::Played().empty());
        EXPECT_EQ(testsupport::SoundsWithoutFile(platform::AudioMixer::Played()), std::vector<std::string>{})
            << "played without a sound file";
        // An effect without a file is never played at all: what was asked for counts too.
        std::vector<std::string> asked;
        for (const std::string& path : platform::Resources::RequestLog())
            if (path.starts_with("Sound/") && std::find(asked.begin(), asked.end(), path) == asked.end())
                asked.push_back(path);
        EXPECT_FALSE(asked.empty());
        EXPECT_EQ(testsupport::SoundsWithoutFile(asked), std::vector<std::string>{}) << "asked for without a sound file";
    }

    static bool InScene(std::string_view scene) { return platform::SceneManager::ActiveSceneName() == scene; }

    // The scene controller of type Seq once it stands in `state` with no fade running.
    template <class Seq>
    Seq* IdleIn(typename Seq::State state, int limit = 600) {
        Seq* seq = nullptr;
        driver.RunUntil(
            [&] {
                seq = platform::FindObjectOfType<Seq>();
                return seq && seq->CurrentState() == state && testsupport::JourneyDriver::Idle();
            },
            limit);
        return seq && seq->CurrentState() == state ? seq : nullptr;
    }

    // A new player: the title, the name entry with its offered name, the
    // prologue read to its end, into the first dungeon.
    void FirstStart();
    // Frames until the title stands, then its tap: a returning player goes home.
    void TitleToHome();
    // The menu bar's dungeon button on the home screen.
    void OpenStageSelect();
    // The stage selection's row of the story dungeon at master-list `index`.
    void PickStage(int index);
    // On the carry-in screen: the first `count` pictures of the equipment
    // list, each tapped and carried (their item ids into `carried`); then to
    // the dungeon.
    void CarryIn(int count, std::vector<int>* carried = nullptr);
    // The run on screen played by the scripted player to the result screen;
    // what the bag held at the end goes to `bag`.
    void PlayToResult(testsupport::ScriptedPlayer::Policy policy,
                      testsupport::ScriptedPlayer::BagContents& bag);
    // The result screen's item page opened, its owned items counted into
    // `listed`, and closed again.
    void ViewResultItems(size_t& listed);
    // Frames until the button stops moving on the screen.
    bool StandsStill(const platform::Button& button);
    // The result screen's confirm, then frames until `scene` is active.
    void ConfirmResult(std::string_view scene);
    // The menu bar's home button, from a menu scene.
    void GoHome();
    // From home to the options: music off and the scenario skipped; back home.
    void SetOptions();

    testsupport::JourneyDriver driver;
    // The events of the last run played, for failure messages.
    std::vector<std::string> runEvents;
};

}  // namespace journey
