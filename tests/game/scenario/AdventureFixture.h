#pragma once
// A headless dungeon screen for the scenario tests: the shipped HUD with its
// message window and log window, the adventure overlay, the input controller,
// the look settings and the player's name, driven frame by frame the way the
// dungeon engine drives the scenario layer.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "../../platform/ui/UiFixture.h"
#include "ScenarioTestTexts.h"
#include "game/core/DialogManager.h"
#include "game/core/ResourceSystem.h"
#include "game/data/LocalSaveSystem.h"
#include "game/dungeon/engine/hud/BattleMainUIBridge.h"
#include "game/dungeon/engine/run/GraphicSetting.h"
#include "game/dungeon/engine/input/InputController.h"
#include "game/online/NetworkSystem.h"
#include "game/scenario/AdventureParam.h"
#include "game/scenario/AdventureScreen.h"
#include "game/scenario/AdventureSystem.h"
#include "game/scenario/MessageWindow.h"
#include "platform/codec/Utf8.h"

class AdventureFixture : public UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        DialogManager::SetGameLock(false);
        platform::GameObject::Create("ResourceSystem")->AddComponent<ResourceSystem>();
        platform::GameObject* services = platform::GameObject::Create("Services");
        services->AddComponent<LocalSaveSystem>()->Name = "Mina";
        services->AddComponent<NetworkSystem>();
        input = services->AddComponent<InputController>();
        look = services->AddComponent<GraphicSetting>();
        BattleMainUIBridge::Instantiate([this](BattleMainUIBridge* h) { hud = h; });
        platform::Headless::StepFrames(2);
        ASSERT_NE(hud, nullptr);
        window = hud->_window.get();
        ASSERT_NE(window, nullptr);
        hud->StartCoroutine(window->Initialize());
        system = std::make_unique<AdventureSystem>(nullptr, window);
        input->SetInputLock(true);
        for (int i = 0; i < 5 && !system->IsSetup(); ++i) platform::Headless::Step();
        ASSERT_TRUE(system->IsSetup());
        param.GraphicSetting = look;
        look->Backup();
    }
    void TearDown() override {
        system.reset();
        DialogManager::SetGameLock(false);
        UiFixture::TearDown();
    }

    // One dungeon frame: the engine's update, then the layer with this frame's input.
    void Step(bool click = false, bool skip = false) {
        platform::Headless::Step();
        param.MouseDown = click;
        param.SkipAdventure = skip;
        system->Execute(param);
    }
    std::string Shown() const { return hud->_txtMessage->text(); }
    size_t ShownCount() const { return platform::Utf8::Count(Shown()); }
    std::string Label() const { return hud->_txtNameLabel->text(); }
    bool LabelShown() const { return hud->_nameLabel->gameObject()->ActiveSelf(); }
    AdventureScreen& Screen() const { return *system->Screen(); }

    BattleMainUIBridge* hud = nullptr;
    MessageWindow* window = nullptr;
    InputController* input = nullptr;
    GraphicSetting* look = nullptr;
    std::unique_ptr<AdventureSystem> system;
    AdventureParam param;
};
