#pragma once
// A headless game with the resident loader, sound, local save, network
// system and input controller, the real text tables and layouts, and a
// pointer played frame by frame on a 1080 x 1920 screen.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "BootTestSupport.h"
#include "game/core/Coroutine.h"
#include "game/core/DialogUIBridge.h"
#include "game/core/ResourceSystem.h"
#include "game/core/SoundBasic.h"
#include "game/core/SoundManager.h"
#include "game/data/MessageTextSystem.h"
#include "game/dungeon/engine/input/InputController.h"
#include "game/online/NetworkSystem.h"
#include "platform/asset/AudioClip.h"
#include "platform/device/Screen.h"
#include "platform/object/World.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/UILayout.h"

class DialogFixture : public LaunchFixture {
protected:
    void SetUp() override {
        LaunchFixture::SetUp();
        platform::EventSystem::Reset();
        platform::Screen::Reset();
        platform::Resources::SetAsyncLatency(0);
        platform::UILayout::SetMissingHandler(
            [](std::string_view path) { ADD_FAILURE() << "no element " << path; });
        auto resident = platform::Template::Parse("Resident", R"({"objects":[{"name":"Resident","components":[
            {"type":"ResourceSystem"},{"type":"SoundManager"},{"type":"LocalSaveSystem"},{"type":"NetworkSystem"},
            {"type":"DialogManager"},{"type":"InputController"}]}]})");
        ASSERT_TRUE(resident);
        resident->InstantiateAll(nullptr);
        BeforeSystemLoad();
        ResourceSystem::Get()->SystemLoad();
        MessageTextSystem::Initialize();
        MessageTextSystem::SetLanguage(LanguageJsonData::Language::Jp);
        network = NetworkSystem::Instance();
        if (LocalServer()) network->SetLocalServer();
        Step();  // everything starts
        // Named clips, so each effect can be told apart.
        SoundDatabase& db = SoundManager::Instance()->Database();
        db.DialogSe = Clip("Dialog");
        db.SequenceOkSe = Clip("Ok");
        db.SequenceCancelSe = Clip("Cancel");
        db.StrongItemSe = Clip("Strong");
        db.SequenceBtnSe = Clip("Button");
    }
    void TearDown() override {
        platform::UILayout::SetMissingHandler({});
        platform::EventSystem::Reset();
        platform::Screen::Reset();
        MessageTextSystem::SetLanguage(LanguageJsonData::Language::Jp);
        LaunchFixture::TearDown();
    }
    virtual bool LocalServer() const { return true; }
    // A fixture may put its own assets in place before the resident ones load.
    virtual void BeforeSystemLoad() {}
    static std::shared_ptr<platform::AudioClip> Clip(const std::string& name) {
        return std::make_shared<platform::AudioClip>(name, 10.0f);
    }
    // Effects started so far, by clip name (players live for the clip's 10 s).
    static int Played(const std::string& clip) {
        int n = 0;
        for (platform::GameObject* root : platform::World::Roots())
            if (auto* p = root->GetComponent<SoundBasic>(); p && p->Audio() && p->Audio()->clip() &&
                                                            p->Audio()->clip()->Path() == clip)
                ++n;
        return n;
    }
    // One frame; the runner steps as a scene controller would.
    void Step(bool held = false, platform::Vector2 at = {-1, -1}) {
        platform::InputState s;
        s.pointerHeld = held;
        s.pointerPosition = at;
        platform::Input::SetState(s);
        platform::Headless::Step(1.0f / 60.0f);
        runner.Update();
    }
    void Tap(platform::Vector2 at) {
        Step(true, at);
        Step(false, at);
    }
    void Press(const platform::GameObject* root, std::string_view path) {
        platform::RectTransform* rect = platform::UILayout::FindRect(root, path);
        ASSERT_NE(rect, nullptr) << path;
        Tap(platform::EventSystem::ScreenCenterOf(*rect));
    }
public:
    static std::vector<DialogUIBridge*> Dialogs() {
        std::vector<DialogUIBridge*> found;
        for (platform::GameObject* root : platform::World::Roots())
            if (auto* d = root->GetComponent<DialogUIBridge>(); d && !root->IsDestroyPending()) found.push_back(d);
        return found;
    }

protected:
    // Runs the routine on the runner and notes when it has ended.
    void Run(platform::Routine routine) {
        ended = false;
        runner.Start(Watch(std::move(routine)));
    }
    platform::Routine Watch(platform::Routine routine) {
        co_yield std::move(routine);
        ended = true;
    }
    static bool Locked() { return InputController::Instance()->OwnLock(); }

    Coroutine runner;
    bool ended = false;
    NetworkSystem* network = nullptr;
};
