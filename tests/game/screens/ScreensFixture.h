#pragma once
// The real menu scenes, launched headless through the start-up scene in
// local-server mode, with a master document that has two story dungeons,
// stand-ins for the scenes they lead to, the requested scene names recorded
// and a pointer that presses layout elements.
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "../core/BootTestSupport.h"
#include "game/core/SceneDef.h"
#include "game/core/SequenceManager.h"
#include "game/data/LocalSaveSystem.h"
#include "game/online/NetworkSystem.h"
#include "game/screens/HomeUIBridge.h"
#include "game/screens/SeqHome.h"
#include "platform/device/Preferences.h"
#include "platform/device/Screen.h"
#include "platform/input/Input.h"
#include "platform/object/SceneManager.h"
#include "platform/object/World.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/UILayout.h"

class ScreensFixture : public LaunchFixture {
protected:
    void SetUp() override {
        // A clean user folder: no account, no name, a first start.
        for (const char* key : {LocalSaveSystem::_loginIdTag, LocalSaveSystem::_loginPasswordTag,
                                LocalSaveSystem::_nameTag, LocalSaveSystem::_firstTag, LocalSaveSystem::_firstClearTag})
            platform::Preferences::DeleteKey(key);
        Prepare();
    }
    // The launch statics cleared and the fixture's assets served; the user's
    // preferences stay (a restart).
    void Prepare() {
        LaunchFixture::SetUp();
        platform::EventSystem::Reset();
        platform::Screen::Reset();
        const std::string master =
            R"({"Version":5,"VersionDate":20240501,"Dungeons":[{"Id":1,"SystemName":"First","TerevanRank":1},)"
            R"({"Id":2,"SystemName":"Second","TerevanRank":2}]})";
        platform::Resources::Add("DeliveryResource/Param/master",
                                 std::make_shared<platform::TextAsset>(
                                     "DeliveryResource/Param/master", std::vector<uint8_t>(master.begin(), master.end())));
        for (std::string_view scene : {SceneDef::Game, SceneDef::StageSelect, SceneDef::Customize, SceneDef::Gallery,
                                       SceneDef::Ranking, SceneDef::Shop, SceneDef::PresentBox})
            AddScene(std::string(scene), R"({"objects":[{"name":"Boot","components":[{"type":"Norvik.Boot"}]}]})");
        static const bool listening = [] {
            SequenceManager::AddSceneRequestListener([](std::string_view name) { Requested().emplace_back(name); });
            return true;
        }();
        (void)listening;
        Requested().clear();
        SeqHome::_extraOpen = false;
        HomeUIBridge::Reset();
    }
    void TearDown() override {
        platform::EventSystem::Reset();
        platform::Screen::Reset();
        LaunchFixture::TearDown();
    }
    static std::vector<std::string>& Requested() {
        static std::vector<std::string> names;
        return names;
    }
    static bool InScene(std::string_view name) { return platform::SceneManager::ActiveSceneName() == name; }

    static void Step(bool held = false, platform::Vector2 at = {-1, -1}) {
        platform::InputState s;
        s.pointerHeld = held;
        s.pointerPosition = at;
        platform::Input::SetState(s);
        platform::Headless::Step();
    }
    static void Steps(int frames) {
        for (int i = 0; i < frames; ++i) Step();
    }
    static void Tap(platform::Vector2 at) {
        Step(true, at);
        Step(false, at);
    }
    static void Press(const platform::GameObject* root, std::string_view path) {
        platform::RectTransform* rect = platform::UILayout::FindRect(root, path);
        ASSERT_NE(rect, nullptr) << path;
        Tap(platform::EventSystem::ScreenCenterOf(*rect));
    }
    // Boots through "00_Init" to the logo (in local-server mode unless told
    // otherwise), then asks the
    // sequencer for the scene as the game does (a scene loaded directly would
    // never fade in); its controller once it has arrived.
    template <class Seq>
    static Seq* Launch(std::string_view scene, bool localServer = true) {
        EXPECT_TRUE(platform::SceneManager::LoadScene(SceneDef::Init));
        for (int i = 0; i < 600 && !(InScene(SceneDef::Logo) && Idle()); ++i) {
            Step();
            if (localServer && NetworkSystem::Exists() && !NetworkSystem::Instance()->IsLocalServer())
                NetworkSystem::Instance()->SetLocalServer();
        }
        EXPECT_TRUE(InScene(SceneDef::Logo));
        EXPECT_TRUE(SequenceManager::Instance()->NextScene(scene, true, SequenceManager::Priority::Force));
        Requested().clear();
        Seq* seq = nullptr;
        for (int i = 0; i < 400 && seq == nullptr; ++i) {
            Step();
            if (InScene(scene)) seq = platform::FindObjectOfType<Seq>();
        }
        EXPECT_NE(seq, nullptr) << scene;
        return seq;
    }
    // Frames until no fade runs and `ready` holds, at most `limit`.
    template <class Ready>
    static bool RunUntil(Ready ready, int limit = 400) {
        for (int i = 0; i < limit; ++i) {
            if (ready()) return true;
            Step();
        }
        return ready();
    }
    static bool Idle() { return SequenceManager::Exists() && !SequenceManager::Instance()->IsFade(); }
    static bool Shown(const platform::GameObject* root, std::string_view path) {
        platform::GameObject* o = platform::UILayout::FindObject(root, path);
        return o != nullptr && o->ActiveInHierarchy();
    }
};
