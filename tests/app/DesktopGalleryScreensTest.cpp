// The gallery drawn offscreen in Japanese in local-server mode with a few
// owned skill pieces: the grid with a piece chosen, then the photo editor
// with a picture read in. Each is kept as a picture (in QM_SCREENSHOT_DIR
// when set, else in a temporary folder) and checked for its main shapes.
#include <gtest/gtest.h>

#include "DesktopScreensFixture.h"

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "game/core/SceneDef.h"
#include "game/core/SequenceManager.h"
#include "game/data/LocalSaveSystem.h"
#include "game/data/MasterData.h"
#include "game/online/NetworkSystem.h"
#include "game/screens/SeqGallery.h"
#include "game/screens/SeqPhotoSetting.h"
#include "platform/asset/Resources.h"
#include "platform/asset/Sprite.h"
#include "platform/codec/PngWriter.h"
#include "platform/device/PicturePicker.h"
#include "platform/object/SceneManager.h"
#include "platform/object/World.h"

namespace {

class GalleryScreensTest : public DesktopScreensFixture {
protected:
    // Local-server mode with eight skill pieces owned, on the logo.
    void OwnPieces() {
        ASSERT_TRUE(platform::SceneManager::LoadScene(SceneDef::Init));
        ASSERT_TRUE(FramesUntil([] { return platform::SceneManager::ActiveSceneName() == SceneDef::Logo; }));
        Frames(45);
        NetworkSystem* network = NetworkSystem::Instance();
        ASSERT_TRUE(network->IsLocalServer());
        network->AccountData().SetLocalLoginData();
        LocalSaveJsonData& save = LocalSaveSystem::Instance()->Data();
        const auto& skills = MasterData::Instance()->ItemDatabase().GetSkills();
        const int colours[][3] = {{220, 60, 60}, {60, 200, 80}, {70, 90, 230}, {230, 200, 60}, {200, 80, 220},
                                  {60, 210, 210}, {240, 140, 40}, {150, 150, 150}};
        for (int i = 0; i < 8; ++i)
            save.ItemDatabase.ItemDatas.push_back({0, skills[static_cast<size_t>(i)]->Id, i, 0, 1, 0, colours[i][0],
                                                   colours[i][1], colours[i][2]});
        network->LocalSv().Load();
    }
    // A sunset: an orange sky fading to blue below, a yellow sun above the middle.
    std::string Sunset() {
        const std::string picture = scratch.File("sunset.png");
        std::vector<uint8_t> rgba(480u * 360u * 4u);
        for (int y = 0; y < 360; ++y)
            for (int x = 0; x < 480; ++x) {
                uint8_t* p = &rgba[(static_cast<size_t>(y) * 480 + x) * 4u];
                const int dx = x - 240, dy = y - 170;
                const bool sun = dx * dx + dy * dy < 60 * 60;
                p[0] = sun ? 255 : static_cast<uint8_t>(250 - y / 3);
                p[1] = sun ? 230 : static_cast<uint8_t>(120 + y / 4);
                p[2] = sun ? 90 : static_cast<uint8_t>(60 + y / 2);
                p[3] = 255;
            }
        EXPECT_TRUE(platform::PngWriter::WriteFile(picture, rgba.data(), 480, 360, 4));
        return picture;
    }
    // Skill-piece art of this test's own: a diamond icon, a ring tinted by the
    // piece's colour and a thin white border, each clear where it is not drawn.
    static void ServeSkillArt() {
        auto serve = [](const std::string& name, auto inside) {
            const int side = 128;
            std::vector<uint8_t> rgba(static_cast<size_t>(side) * side * 4u, 0);
            for (int y = 0; y < side; ++y)
                for (int x = 0; x < side; ++x)
                    if (inside(std::abs(x - side / 2), std::abs(y - side / 2))) {
                        uint8_t* p = &rgba[(static_cast<size_t>(y) * side + x) * 4u];
                        p[0] = p[1] = p[2] = p[3] = 255;
                    }
            auto texture = std::make_shared<platform::Texture>("Sprite/Item/skill/" + name, 0, 0, platform::Color::White());
            texture->SetPixels(side, side, std::move(rgba));
            platform::Resources::Add("Sprite/Item/skill/" + name,
                                     std::make_shared<platform::Sprite>("Sprite/Item/skill/" + name, texture,
                                                                        platform::Vector2{128, 128}));
        };
        for (int i = 1; i <= 8; ++i)
            serve("skill_icon_0" + std::to_string(i), [](int dx, int dy) { return dx + dy < 40; });
        for (int i = 1; i <= 4; ++i) {
            const std::string frame = "skill_frame_0" + std::to_string(i);
            serve(frame + "_02", [](int dx, int dy) { return std::max(dx, dy) >= 50 && std::max(dx, dy) < 62; });
            serve(frame + "_01", [](int dx, int dy) { return std::max(dx, dy) >= 61 && std::max(dx, dy) < 64; });
        }
    }

    void Frames(int n) {
        for (int i = 0; i < n; ++i) ASSERT_TRUE(backend.Step(1.0f / 60.0f));
    }
    template <class Ready>
    bool FramesUntil(Ready ready, int limit = 600) {
        for (int i = 0; i < limit && !ready(); ++i)
            if (!backend.Step(1.0f / 60.0f)) return false;
        return ready();
    }
};

TEST_F(GalleryScreensTest, TheGridAndTheEditorWithAPicture) {
    auto picker = std::make_shared<platform::ScriptedPicturePicker>();
    platform::PicturePicker::Install(picker);
    ServeSkillArt();
    OwnPieces();
    ASSERT_TRUE(SequenceManager::Instance()->NextScene(SceneDef::Gallery, true, SequenceManager::Priority::Normal));
    SeqGallery* gallery = nullptr;
    ASSERT_TRUE(FramesUntil([&] {
        gallery = platform::FindObjectOfType<SeqGallery>();
        return gallery && gallery->CurrentState() == SeqGallery::State::MainUpdate && !SequenceManager::Instance()->IsFade();
    }));
    GalleryUIBridge* screen = gallery->GalleryUI();
    ASSERT_EQ(screen->Items().size(), 8u);
    ASSERT_TRUE(FramesUntil([&] { return screen->Items()[7].Panel && screen->Items()[7].Panel->GetSprite(); }));
    screen->OnUse(screen->Items()[2].Panel.get(), screen->Items()[2].Panel->ItemData);
    Frames(5);
    const platform::SdlPixels& grid = Shot("gallery_jp.png");
    ASSERT_EQ(grid.width, 720);
    // The detail panel's dark blue block below the grid.
    EXPECT_GT(Count(grid, 40, 870, 680, 1100, 30, 80), 20000);

    const std::string picture = Sunset();
    screen->CustomizeBtn->onClick.Invoke();
    ASSERT_TRUE(FramesUntil([&] { return gallery->Editor() && gallery->Editor()->IconLayer(); }));
    GalleryPopupUIBridge* editor = gallery->Editor();
    picker->Answer(picture);
    editor->LoadTexture();
    ASSERT_TRUE(FramesUntil([&] { return editor->Window().Texture() && editor->Window().Texture()->Width() == 480; }));
    Frames(5);
    const platform::SdlPixels& shown = Shot("gallery_editor_jp.png");
    // The sun (bright yellow) shows in the middle of the icon layer, inside the piece's frame.
    int sun = 0;
    for (int y = 500; y < 580; ++y)
        for (int x = 320; x < 400; ++x) {
            const uint8_t* p = &shown.rgba[(static_cast<size_t>(y) * shown.width + x) * 4];
            sun += p[0] > 240 && p[1] > 210 && p[2] < 120;
        }
    EXPECT_GT(sun, 6000);
    platform::PicturePicker::Install(nullptr);
}

TEST_F(GalleryScreensTest, ThePhotoSettingSceneWithTheFilterPanel) {
    auto picker = std::make_shared<platform::ScriptedPicturePicker>();
    platform::PicturePicker::Install(picker);
    ServeSkillArt();
    OwnPieces();
    ASSERT_TRUE(SequenceManager::Instance()->NextScene(SceneDef::PhotoSetting, true, SequenceManager::Priority::Normal));
    SeqPhotoSetting* scene = nullptr;
    ASSERT_TRUE(FramesUntil([&] {
        scene = platform::FindObjectOfType<SeqPhotoSetting>();
        return scene && scene->CurrentState() == SeqPhotoSetting::State::MainUpdate && !SequenceManager::Instance()->IsFade() &&
               scene->ListPanel()->Grid().ItemPanels().size() == 8u;
    }));
    const auto& panels = scene->ListPanel()->Grid().ItemPanels();
    scene->OnUse(nullptr, panels[2]->ItemData);
    picker->Answer(Sunset());
    ASSERT_TRUE(FramesUntil([&] { return scene->FilterPanel()->gameObject()->ActiveSelf(); }));
    PhotoFilterBridge* filter = scene->FilterPanel();
    filter->Load();
    ASSERT_TRUE(FramesUntil([&] { return filter->Window().Texture() && filter->Window().Texture()->Width() == 480; }));
    // A quarter turn of hue, less saturation, a little darker, less red.
    filter->ScaleSlider()->SetValue(14);
    filter->HueSlider()->SetValue(90);
    filter->SaturateSlider()->SetValue(70);
    filter->BrightSlider()->SetValue(90);
    filter->RSlider()->SetValue(200);
    Frames(5);
    const platform::SdlPixels& shot = Shot("photo_setting_jp.png");
    ASSERT_EQ(shot.width, 720);
    // The window stays where the picture put it (centred at scale 1), so at
    // scale 1/1.4 the sun lies up and right of the view's centre, at (437, 482);
    // it turned green: green leads, red and blue lower.
    const uint8_t* sun = &shot.rgba[(static_cast<size_t>(482) * shot.width + 437) * 4];
    EXPECT_GT(sun[1], sun[0] + 30);
    EXPECT_GT(sun[1], sun[2] + 30);
    platform::PicturePicker::Install(nullptr);
}

}  // namespace
