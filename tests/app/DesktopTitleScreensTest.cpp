// The menu side booted offscreen in Japanese as the desktop program starts it,
// in local-server mode: the title, the first start's name dialog over it, the
// home screen with its bar and the options screen. Each is kept as a picture
// (in QM_SCREENSHOT_DIR when set, else in a temporary folder) and checked for
// its main shapes; a share from the home bar writes the drawn screen. The
// older immediate-mode options panel is drawn on its own.
#include <gtest/gtest.h>

#include "DesktopScreensFixture.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "game/core/Boot.h"
#include "game/core/Coroutine.h"
#include "game/core/DialogManager.h"
#include "game/core/InfomationUIBridge.h"
#include "game/core/SceneDef.h"
#include "game/core/SequenceManager.h"
#include "game/data/FileUtil.h"
#include "game/screens/NameInputUIBridge.h"
#include "game/online/NetworkSystem.h"
#include "game/screens/OptionSettingBridge.h"
#include "game/screens/SeqHome.h"
#include "game/screens/SeqOptionSetting.h"
#include "platform/ui/Dropdown.h"
#include "platform/ui/EventSystem.h"
#include "game/core/DropdownComponent.h"
#include "game/screens/ConfigUIBridge.h"
#include "game/data/MessageTextSystem.h"
#include "game/screens/SeqStart.h"
#include "game/screens/ShareSystem.h"
#include "platform/audio/AudioMixer.h"
#include "platform/backend/headless/Headless.h"
#include "platform/backend/sdl/SdlBackend.h"
#include "platform/codec/PngReader.h"
#include "platform/device/Sharing.h"
#include "platform/device/SystemLanguage.h"
#include "platform/input/Input.h"
#include "platform/object/SceneManager.h"
#include "platform/object/World.h"
#include "platform/ui/Image.h"
#include "platform/ui/UILayout.h"
#include "platform/ui/immediate/Gui.h"
#include "support/TemporaryDirectory.h"

namespace {

class TitleScreensTest : public DesktopScreensFixture {
protected:
    void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            ASSERT_TRUE(backend.Step(1.0f / 60.0f));
            runner.Update();
        }
    }
    template <class Seq>
    Seq* Open(std::string_view scene, typename Seq::State idle) {
        Seq* seq = nullptr;
        for (int i = 0; i < 900; ++i) {
            Frames(1);
            seq = platform::SceneManager::ActiveSceneName() == scene ? platform::FindObjectOfType<Seq>() : nullptr;
            if (seq && seq->CurrentState() == idle && !SequenceManager::Instance()->IsFade()) break;
        }
        EXPECT_NE(seq, nullptr) << scene;
        return seq;
    }

    Coroutine runner;
};

TEST_F(TitleScreensTest, TitleNameDialogHomeAndOptionsInJapanese) {
    // Through the start-up scene to the logo, then on as the login scene goes.
    ASSERT_TRUE(platform::SceneManager::LoadScene(SceneDef::Init));
    for (int i = 0; i < 600 && platform::SceneManager::ActiveSceneName() != SceneDef::Logo; ++i) Frames(1);
    ASSERT_TRUE(SequenceManager::Instance()->NextScene(SceneDef::Start, true, SequenceManager::Priority::Force));
    ASSERT_NE(Open<SeqStart>(SceneDef::Start, SeqStart::State::MainUpdate), nullptr);
    Frames(30);
    const platform::SdlPixels& title = Shot("title_jp.png");
    ASSERT_EQ(title.width, 720);
    // The pale logo plate in the upper half.
    EXPECT_GT(Count(title, 160, 300, 560, 500, 200, 255), 40000);

    runner.Start(DialogManager::NameEntry());
    Frames(5);
    const platform::SdlPixels& name = Shot("name_dialog_jp.png");
    // The dark frame in the middle, the white name field inside it.
    EXPECT_GT(Count(name, 110, 400, 610, 900, 0, 70), 50000);
    EXPECT_GT(Count(name, 200, 580, 520, 640, 220, 255), 5000);
    // A name holding markup shows as typed: no red.
    if (auto* entry = platform::FindObjectOfType<NameInputUIBridge>(); entry && entry->Input()) {
        entry->Input()->SetText("<color=red>Vuze");
        Frames(2);
        const platform::SdlPixels& typed = Shot("name_markup_jp.png");
        int red = 0;
        for (int y = 580; y < 640; ++y)
            for (int x = 200; x < 520; ++x) {
                const size_t i = (static_cast<size_t>(y) * typed.width + x) * 4;
                if (typed.rgba[i] > 200 && typed.rgba[i + 1] < 80 && typed.rgba[i + 2] < 80) ++red;
            }
        EXPECT_EQ(red, 0);
    }

    ASSERT_TRUE(SequenceManager::Instance()->NextScene(SceneDef::Home, true, SequenceManager::Priority::Force));
    SeqHome* home = Open<SeqHome>(SceneDef::Home, SeqHome::State::MainUpdate);
    ASSERT_NE(home, nullptr);
    Frames(10);
    const platform::SdlPixels& homeShot = Shot("home_jp.png");
    // The bottom bar's lit home slot: a warm orange button at the lower left.
    int orange = 0;
    for (int y = 1100; y < 1220; ++y)
        for (int x = 0; x < 160; ++x) {
            const size_t i = (static_cast<size_t>(y) * homeShot.width + x) * 4;
            if (homeShot.rgba[i] > 200 && homeShot.rgba[i + 1] > 140 && homeShot.rgba[i + 2] < 120) ++orange;
        }
    EXPECT_GT(orange, 3000);

    // A share from the bar writes what the window shows at its full size.
    platform::Sharing::Install(nullptr);
    ShareSystem::Instance()->Tweet();
    Frames(90);
    ASSERT_EQ(platform::Sharing::Recording()->Shared().size(), 1u);
    std::ifstream in(ShareSystem::imagePath(), std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    const std::string png = bytes.str();
    auto decoded = platform::PngReader::Decode(reinterpret_cast<const uint8_t*>(png.data()), png.size(), 4096, 1 << 24);
    ASSERT_TRUE(decoded);
    EXPECT_EQ(decoded->width, 720);
    EXPECT_EQ(decoded->height, 1280);

    ASSERT_TRUE(SequenceManager::Instance()->NextScene(SceneDef::OptionSetting, true, SequenceManager::Priority::Force));
    ASSERT_NE(Open<SeqOptionSetting>(SceneDef::OptionSetting, SeqOptionSetting::State::MainUpdate), nullptr);
    Frames(10);
    const platform::SdlPixels& options = Shot("options_jp.png");
    // The panel's dark frame fills the middle.
    EXPECT_GT(Count(options, 60, 300, 660, 1000, 0, 70), 150000);
}

// A first start on a Korean system: the home screen's words and the options in
// Korean, and the options' open language list over the buttons below it.
TEST_F(TitleScreensTest, HomeAndOptionsInKoreanWithTheLanguageListOpen) {
    platform::Device::SetLanguage(platform::SystemLanguage::Korean);
    ASSERT_TRUE(platform::SceneManager::LoadScene(SceneDef::Init));
    for (int i = 0; i < 600 && platform::SceneManager::ActiveSceneName() != SceneDef::Logo; ++i) Frames(1);
    ASSERT_EQ(MessageTextSystem::Language(), LanguageJsonData::Language::Kr);
    ASSERT_TRUE(SequenceManager::Instance()->NextScene(SceneDef::Home, true, SequenceManager::Priority::Force));
    ASSERT_NE(Open<SeqHome>(SceneDef::Home, SeqHome::State::MainUpdate), nullptr);
    Frames(10);
    Shot("home_kr.png");

    ASSERT_TRUE(SequenceManager::Instance()->NextScene(SceneDef::OptionSetting, true, SequenceManager::Priority::Force));
    SeqOptionSetting* options = Open<SeqOptionSetting>(SceneDef::OptionSetting, SeqOptionSetting::State::MainUpdate);
    ASSERT_NE(options, nullptr);
    platform::Dropdown* list = options->ConfigUI()->LanguageList()->GetDropdown();
    list->Show();
    Frames(30);
    ASSERT_TRUE(list->IsExpanded());
    const platform::SdlPixels& open = Shot("options_language_list_kr.png");
    // The list's rows are drawn: where the transfer-code button lay, the pale
    // rows of the list now show.
    const platform::Vector2 english = platform::EventSystem::ScreenCenterOf(
        *list->List()->Children()[1]->GetComponent<platform::RectTransform>());
    const auto hits = platform::EventSystem::RaycastAll(english);
    ASSERT_FALSE(hits.empty());
    EXPECT_TRUE(hits.front()->gameObject() == list->List()->Children()[1] ||
                hits.front()->gameObject()->Parent() == list->List()->Children()[1]);
    EXPECT_EQ(open.width, 720);
    MessageTextSystem::SetLanguage(LanguageJsonData::Language::Jp);
}

class OlderPanelHook : public platform::GuiHook {
public:
    explicit OlderPanelHook(OptionSettingBridge* panel) : _panel(panel) {}
    void OnGui() override {
        platform::GuiScale scale(2.0f);
        platform::Gui::BeginArea({20, 60, 320, 500});
        _panel->ViewGUI(160, 40);
        platform::Gui::EndArea();
    }

private:
    OptionSettingBridge* _panel;
};

TEST_F(TitleScreensTest, TheOlderOptionsPanelDrawsItsControls) {
    ASSERT_TRUE(platform::SceneManager::LoadScene(SceneDef::Init));
    for (int i = 0; i < 600 && platform::SceneManager::ActiveSceneName() != SceneDef::Logo; ++i) Frames(1);
    // A plain dark backdrop, where its white words read.
    platform::GameObject* backdrop = platform::UILayout::CreateUIObject("Backdrop", nullptr);
    backdrop->AddComponent<platform::Canvas>()->sortingOrder = 2000;  // over the logo and its fade
    backdrop->AddComponent<platform::Image>()->color = platform::Color{0.08f, 0.08f, 0.12f, 1.0f};
    NetworkSystem::Instance()->SetName("Dizi");
    OptionSettingBridge* panel = nullptr;
    OptionSettingBridge::Instantiate([&](OptionSettingBridge* p) { panel = p; });
    for (int i = 0; i < 30 && panel == nullptr; ++i) Frames(1);
    ASSERT_NE(panel, nullptr);
    int decided = 0;
    panel->Initialize([&] { ++decided; });
    OlderPanelHook hook(panel);
    Frames(2);
    platform::Gui::Type("Dizi", "ディジオーラです");
    Frames(1);
    EXPECT_EQ(NetworkSystem::Instance()->Name(), "ディジオーラ");
    platform::Gui::Press("AdventureAllSkip");
    Frames(2);
    const platform::SdlPixels& shot = Shot("options_older_panel.png");
    const platform::GuiControl* decide = platform::Gui::Find("Decide", platform::GuiKind::Button);
    ASSERT_NE(decide, nullptr);
    EXPECT_GE(decide->rect.width, 320.0f) << "its minimum width at the drawing scale";
    // The button's fill, lighter than the backdrop, is painted where the recording puts it.
    EXPECT_GT(Count(shot, static_cast<int>(decide->rect.x) + 4, static_cast<int>(decide->rect.y) + 4,
                    static_cast<int>(decide->rect.x) + 60, static_cast<int>(decide->rect.YMax()) - 4, 25, 140),
              1000);
    EXPECT_EQ(decided, 0);
}

}  // namespace
