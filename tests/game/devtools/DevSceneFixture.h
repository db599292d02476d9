#pragma once
// The development scenes launched headless from the shipped assets. Their
// immediate-mode controls are read from the recording of the last pass and
// pressed by label. The web form runs against the loopback web service with
// an account that is already on it and on this device.
#include <gtest/gtest.h>

#include <chrono>
#include <random>
#include <string>
#include <string_view>
#include <thread>

#include <nlohmann/json.hpp>

#include "game/core/Define.h"
#include "game/core/SequenceManager.h"
#include "game/data/Encrypt.h"
#include "game/data/LocalSaveSystem.h"
#include "game/online/NetworkSystem.h"
#include "game/online/wire/ServerAddress.h"
#include "journey/JourneyFixture.h"
#include "platform/asset/Resources.h"
#include "platform/asset/TextAsset.h"
#include "platform/device/CredentialStore.h"
#include "platform/device/Preferences.h"
#include "platform/ui/immediate/Gui.h"
#include "tools/webservice/LoopbackService.h"

namespace devtools_test {

class DevSceneFixture : public journey::JourneyFixture {
protected:
    // The control of that label and kind in the last pass; none when it was not drawn.
    static const platform::GuiControl* Control(std::string_view label,
                                               platform::GuiKind kind = platform::GuiKind::Button) {
        return platform::Gui::Find(label, kind);
    }
    // The first label that starts with `prefix` ("" when none was drawn).
    static std::string LabelStarting(std::string_view prefix) {
        for (const auto& c : platform::Gui::Drawn())
            if (c.kind == platform::GuiKind::Label && c.label.starts_with(prefix)) return c.label;
        return {};
    }
    static std::vector<std::string> Labels(platform::GuiKind kind) {
        std::vector<std::string> labels;
        for (const auto& c : platform::Gui::Drawn())
            if (c.kind == kind) labels.push_back(c.label);
        return labels;
    }
    // Presses a control drawn in the last pass and runs the frame that sees it.
    bool Press(const std::string& label, platform::GuiKind kind = platform::GuiKind::Button) {
        const auto* control = Control(label, kind);
        if (control == nullptr || control->clipped) return false;
        platform::Gui::Press(label);
        driver.Frame();
        return true;
    }
    void Type(const std::string& afterLabel, const std::string& text) {
        platform::Gui::Type(afterLabel, text);
        driver.Frame();
    }
    // One frame; a real frame's time when pacedFrames is set, for scenes that
    // reach the web service without the network system (whose requests the
    // driver paces by itself): the web client's limit counts game time.
    void Step() {
        driver.Frame();
        if (pacedFrames) std::this_thread::sleep_for(std::chrono::milliseconds(16));
    }
    template <class Ready>
    bool Until(Ready ready, int limit = 1200) {
        for (int i = 0; i < limit; ++i) {
            if (ready()) return true;
            Step();
        }
        return ready();
    }
    // Frames until the control is drawn.
    bool UntilDrawn(const std::string& label, platform::GuiKind kind = platform::GuiKind::Button, int limit = 1200) {
        return Until([&] { return Control(label, kind) != nullptr; }, limit);
    }

    bool pacedFrames = false;
    // Opens a scene as the developer does: straight in, through the start-up scene.
    bool OpenDirectly(std::string_view scene, int limit = 3000) {
        if (!platform::SceneManager::LoadScene(scene)) return false;
        return driver.RunTo(scene, limit);
    }
    // From a scene that has the sequencer, as a scene change.
    bool Request(std::string_view scene, int limit = 3000) {
        SequenceManager* sequencer = SequenceManager::Instance();
        if (sequencer == nullptr || !sequencer->NextScene(scene, true, SequenceManager::Priority::Normal))
            return false;
        return driver.RunTo(scene, limit);
    }
};

// With the loopback web service and this device's account on it.
class WebDevSceneFixture : public DevSceneFixture {
protected:
    static constexpr int DeviceLoginId = 7;
    static constexpr int DeviceUniqueId = 100;
    static constexpr const char* DevicePassword = "device-password-7";

    void SetUp() override {
        DevSceneFixture::SetUp();
        ASSERT_EQ(Encrypt::LoadPassword(), Encrypt::PasswordStatus::Ready);
        ASSERT_TRUE(service.Start());
        ServerAddress::svAddr = service.BaseAddress();
        ServerAddress::masterDataAddr = service.MasterAddress();
        const int64_t shipped = ShippedMasterVersion();
        ASSERT_GT(shipped, 0);
        service.Edit([shipped](loopback::ServiceState& state) {
            state.BundleVer = shipped;
            state.UpdateVer = Define::AppVer;
            state.NextLoginId = 50;
        });
        AddAccount(DeviceLoginId, DeviceUniqueId, DevicePassword, "Device");
        platform::Preferences::SetInt(LocalSaveSystem::_loginIdTag, DeviceLoginId);
        platform::Preferences::SetString(LocalSaveSystem::_nameTag, "Device");
        platform::Preferences::SetInt(LocalSaveSystem::_firstTag, 0);
        platform::Preferences::SetInt(LocalSaveSystem::_firstClearTag, 0);
        ASSERT_TRUE(platform::CredentialStore::Write(LocalSaveSystem::_loginPasswordTag, DevicePassword));
        driver.SetPaced(true);
    }
    void TearDown() override {
        service.Stop();
        ServerAddress::svAddr.clear();
        ServerAddress::masterDataAddr.clear();
        DevSceneFixture::TearDown();
    }
    void AddAccount(int loginId, int uniqueId, const std::string& password, const std::string& name,
                    const std::string& transferId = {}) {
        service.Edit([&](loopback::ServiceState& state) {
            std::mt19937 random(static_cast<unsigned>(uniqueId));
            loopback::Account account;
            account.LoginId = loginId;
            account.UniqueId = uniqueId;
            account.OpenId = "open-" + std::to_string(uniqueId);
            account.Name = name;
            account.TransferId = transferId;
            account.SetPassword(password, random);
            state.Accounts.push_back(account);
        });
    }
    // The start-up scene, the logo and the login to the title, logged in.
    bool LaunchToTitle() {
        if (!platform::SceneManager::LoadScene(SceneDef::Init)) return false;
        return driver.RunTo(SceneDef::Start, 6000);
    }
    int Received(const std::string& operation) const {
        int count = 0;
        for (const auto& request : service.Received()) count += request.Operation == operation;
        return count;
    }
    static int64_t ShippedMasterVersion() {
        auto text = platform::Resources::Load<platform::TextAsset>("DeliveryResource/Param/master");
        if (!text) return 0;
        auto document = nlohmann::json::parse(text->Text(), nullptr, false);
        return document.is_object() ? document.value("VersionDate", int64_t{0}) : 0;
    }

    loopback::LoopbackService service;
};

}  // namespace devtools_test
