// The adventure screen drawn offscreen: two stand images over the dungeon
// view and the message window typing a Japanese line under its speaker label.
// Set QM_SCREENSHOT_DIR to keep the picture for a person to look at.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>

#include "game/core/BootTestSupport.h"
#include "game/core/ResourceSystem.h"
#include "game/data/LocalSaveSystem.h"
#include "game/data/MessageTextSystem.h"
#include "game/dungeon/engine/hud/BattleMainUIBridge.h"
#include "game/dungeon/engine/run/GraphicSetting.h"
#include "game/dungeon/engine/input/InputController.h"
#include "game/online/NetworkSystem.h"
#include "game/scenario/AdventureScreen.h"
#include "game/scenario/AdventureSystem.h"
#include "game/scenario/MessageWindow.h"
#include "platform/backend/sdl/SdlBackend.h"
#include "platform/codec/Utf8.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "support/TemporaryDirectory.h"

namespace {

class DesktopAdventureTest : public LaunchFixture {
protected:
    void SetUp() override {
        LaunchFixture::SetUp();
        platform::SdlWindowOptions options;
        options.offscreen = true;
        ASSERT_TRUE(backend.Open(options)) << backend.Error();
    }
    void TearDown() override {
        system.reset();
        LaunchFixture::TearDown();
    }
    void Step() {
        ASSERT_TRUE(backend.Step(1.0f / 60.0f));
        system->Execute(param);
    }
    platform::SdlBackend backend;
    std::unique_ptr<AdventureSystem> system;
    AdventureParam param;
};

int Count(const platform::SdlPixels& f, int x0, int y0, int x1, int y1, auto pick) {
    int n = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
            const size_t i = (static_cast<size_t>(y) * f.width + x) * 4;
            if (pick(f.rgba[i], f.rgba[i + 1], f.rgba[i + 2])) ++n;
        }
    return n;
}

TEST_F(DesktopAdventureTest, StandImagesAndAJapaneseLineHalfTyped) {
    platform::GameObject* services = platform::GameObject::Create("Services");
    services->AddComponent<ResourceSystem>();
    services->AddComponent<LocalSaveSystem>()->Name = "ディジ";
    services->AddComponent<NetworkSystem>();
    services->AddComponent<InputController>()->SetInputLock(true);
    param.GraphicSetting = services->AddComponent<GraphicSetting>();
    MessageTextSystem::Initialize();
    MessageTextSystem::SetLanguage(LanguageJsonData::Language::Jp);
    BattleMainUIBridge* hud = nullptr;
    BattleMainUIBridge::Instantiate([&](BattleMainUIBridge* h) { hud = h; });
    for (int i = 0; i < 3; ++i) backend.Step(1.0f / 60.0f);
    ASSERT_NE(hud, nullptr);
    hud->StartCoroutine(hud->_window->Initialize());
    system = std::make_unique<AdventureSystem>(nullptr, hud->_window.get());
    for (int i = 0; i < 5 && !system->IsSetup(); ++i) backend.Step(1.0f / 60.0f);
    ASSERT_TRUE(system->IsSetup());

    param.Color = platform::Color{0.85f, 0.35f, 0.3f, 1.0f};
    system->SetScript(
        "View, Instance:Dizi, Image:Dizi, Position:Left\nView, Instance:Vuze, Image:Vuze, Position:Right\n"
        "Message, Name:voz, Instance:Vuze, Tag:Forest_01_0\nWait\n");
    // Until about half of the line has been typed.
    const std::string line = MessageTextSystem::FindScenarioText("Forest_01_0");
    const size_t half = platform::Utf8::Count(line) / 2;
    for (int i = 0; i < 200 && platform::Utf8::Count(hud->_txtMessage->text()) < half; ++i) Step();
    ASSERT_EQ(platform::Utf8::Count(hud->_txtMessage->text()), half);
    EXPECT_EQ(hud->_txtNameLabel->text(), MessageTextSystem::Vuze());
    backend.CaptureNextFrame();
    Step();
    const auto& f = *backend.CapturedFrame();
    ASSERT_EQ(f.width, 720);
    ASSERT_EQ(f.height, 1280);

    const char* keep = std::getenv("QM_SCREENSHOT_DIR");
    TemporaryDirectory temporary;
    const std::string path = (keep ? std::string(keep) : temporary.Path()) + "/adventure_screen.png";
    ASSERT_TRUE(backend.SaveCapturedFrame(path));
    EXPECT_GT(std::filesystem::file_size(path), 1000u);

    // The hero's tunic in the hero's colour, darkened while Vuze speaks, on the left half.
    EXPECT_GT(Count(f, 0, 500, 360, 1000, [](int r, int g, int b) { return r > 90 && r > g + 40 && r > b + 40; }), 5000);
    // Vuze, lit, on the right half: its round body in its own colour.
    EXPECT_GT(Count(f, 360, 500, 720, 1000, [](int r, int g, int b) { return g > 170 && b > 160 && r < 170; }), 4000);
    // The message panel at the bottom, with light text on it (the HUD's pads
    // show through its 0.6 alpha on the left).
    EXPECT_GT(Count(f, 40, 1000, 680, 1240, [](int r, int g, int b) { return r < 40 && g < 40 && b < 60; }), 30000);
    EXPECT_GT(Count(f, 60, 1040, 660, 1180, [](int r, int g, int b) { return r > 200 && g > 200 && b > 200; }), 200);
    // The skip button, the story's one control, in its own colour over the backdrop.
    auto* skip = dynamic_cast<platform::RectTransform*>(hud->_btnSkip->transform());
    ASSERT_NE(skip, nullptr);
    ASSERT_TRUE(skip->gameObject()->ActiveInHierarchy());
    const auto corner = skip->GetWorldCorners()[0];  // lower left, in screen pixels from the bottom
    const int x0 = static_cast<int>(corner.x) + 4, y0 = f.height - static_cast<int>(corner.y) - 12;
    const platform::Color own = hud->_btnSkip->GetComponent<platform::Image>()->color;
    EXPECT_EQ(Count(f, x0, y0, x0 + 8, y0 + 8,
                    [&](int r, int g, int b) {
                        return std::abs(r - static_cast<int>(own.r * 255)) < 8 &&
                               std::abs(g - static_cast<int>(own.g * 255)) < 8 &&
                               std::abs(b - static_cast<int>(own.b * 255)) < 8;
                    }),
              64);
}

// The first floor's line on the colour drain, in Chinese, typed to its end:
// every character is drawn (the game's font lacks many simplified ones).
TEST_F(DesktopAdventureTest, TheFirstFloorsDrainLineInChinese) {
    platform::GameObject* services = platform::GameObject::Create("Services");
    services->AddComponent<ResourceSystem>();
    services->AddComponent<LocalSaveSystem>()->Name = "Dizi";
    services->AddComponent<NetworkSystem>();
    services->AddComponent<InputController>()->SetInputLock(true);
    param.GraphicSetting = services->AddComponent<GraphicSetting>();
    MessageTextSystem::Initialize();
    MessageTextSystem::SetLanguage(LanguageJsonData::Language::Ch);
    BattleMainUIBridge* hud = nullptr;
    BattleMainUIBridge::Instantiate([&](BattleMainUIBridge* h) { hud = h; });
    for (int i = 0; i < 3; ++i) backend.Step(1.0f / 60.0f);
    ASSERT_NE(hud, nullptr);
    hud->StartCoroutine(hud->_window->Initialize());
    system = std::make_unique<AdventureSystem>(nullptr, hud->_window.get());
    for (int i = 0; i < 5 && !system->IsSetup(); ++i) backend.Step(1.0f / 60.0f);
    ASSERT_TRUE(system->IsSetup());
    param.Color = platform::Color{0.85f, 0.35f, 0.3f, 1.0f};
    system->SetScript(
        "View, Instance:Dizi, Image:Dizi, Position:Left\nView, Instance:Vuze, Image:Vuze, Position:Right\n"
        "Message, Name:voz, Instance:Vuze, Tag:Forest_01_3\nWait\n");
    const std::string line = MessageTextSystem::FindScenarioText("Forest_01_3");
    for (int i = 0; i < 600 && hud->_txtMessage->text() != line; ++i) Step();
    EXPECT_EQ(hud->_txtMessage->text(), line);
    EXPECT_EQ(hud->_txtNameLabel->text(), "薇兹");
    backend.CaptureNextFrame();
    Step();
    const auto& f = *backend.CapturedFrame();
    const char* keep = std::getenv("QM_SCREENSHOT_DIR");
    TemporaryDirectory temporary;
    const std::string path = (keep ? std::string(keep) : temporary.Path()) + "/adventure_screen_ch.png";
    ASSERT_TRUE(backend.SaveCapturedFrame(path));
    // Light text over the dark message panel.
    EXPECT_GT(Count(f, 60, 1040, 660, 1180, [](int r, int g, int b) { return r > 200 && g > 200 && b > 200; }), 1000);
    MessageTextSystem::SetLanguage(LanguageJsonData::Language::Jp);
}

}  // namespace
