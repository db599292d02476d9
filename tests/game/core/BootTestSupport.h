/*
 * Gives boot tests a known starting point and a way to advance by single frames. Set-up clears
 * what an earlier launch left before it puts its own master text, language and missing save in
 * place; a test then loads a scene and steps the headless back end, and tear-down clears again for
 * the next test.
 */
#pragma once
// A headless launch of the real game scenes: a clean world, the launch
// statics cleared, no save file, and a small master document served from
// memory in place of the shipped one.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "game/core/Boot.h"
#include "game/core/DialogManager.h"
#include "game/core/InfomationUIBridge.h"
#include "game/data/FileUtil.h"
#include "platform/asset/Resources.h"
#include "platform/asset/Template.h"
#include "platform/asset/TextAsset.h"
#include "platform/audio/AudioMixer.h"
#include "platform/backend/headless/Headless.h"
#include "platform/device/SystemLanguage.h"
#include "platform/input/Input.h"
#include "platform/object/Log.h"
#include "tests/support/LaunchReset.h"

class LaunchFixture : public ::testing::Test {
protected:
    void SetUp() override {
        Clean();
        std::string master = R"({"Version":5,"VersionDate":1})";
        platform::Resources::Add(
            "DeliveryResource/Param/master",
            std::make_shared<platform::TextAsset>("DeliveryResource/Param/master",
                                                  std::vector<uint8_t>(master.begin(), master.end())));
        platform::Device::SetLanguage(platform::SystemLanguage::English);
        // Removing a file that is not there only answers false, so a first run passes here too.
        std::filesystem::remove(Norvik::FileUtil::PersistentDataPath() + "/LocalData.json");
        std::filesystem::remove(Norvik::FileUtil::PersistentDataPath() + "/masterEnc.json");
    }
    void TearDown() override {
        Clean();
        platform::Device::SetLanguage(std::nullopt);
    }
    static void Clean() {
        testsupport::ResetLaunch();
        platform::Log::SetEnabled(true);
    }
    // Serves a scene from memory.
    static void AddScene(const std::string& name, std::string_view json) {
        auto scene = platform::Template::Parse("Scenes/" + name, json);
        // A failed assertion leaves only this helper, so the calling test runs on without the
        // scene.
        ASSERT_TRUE(scene) << name;
        platform::Resources::Add("Scenes/" + name, scene);
    }
    static void Frame(bool pointerHeld = false) {
        // The state is built anew each frame: a pointer not passed as held is up, so a fresh press
        // takes a false frame, then a true one.
        platform::InputState state;
        state.pointerHeld = pointerHeld;
        platform::Input::SetState(state);
        platform::Headless::Step();
    }
};
