// The desktop window offscreen: the camera scene on synthetic cameras (the
// pattern, a switch to a turned and mirrored camera, a shot frozen with the
// menu bar hidden) and the in-game picture picker over a pictures folder.
// Each is kept as a picture (in QM_SCREENSHOT_DIR when set, else in a
// temporary folder) and checked for its main shapes.
#include <gtest/gtest.h>

#include "DesktopScreensFixture.h"

#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "game/core/SceneDef.h"
#include "game/core/SequenceManager.h"
#include "game/screens/SeqPhotograph.h"
#include "platform/backend/sdl/FolderPicturePicker.h"
#include "platform/backend/sdl/V4l2Camera.h"
#include "platform/codec/PngWriter.h"
#include "platform/device/CameraDevice.h"
#include "platform/device/PicturePicker.h"
#include "platform/object/SceneManager.h"
#include "platform/object/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/UILayout.h"

namespace {

// Runs the camera scene and the picture picker in the offscreen window, stepping it at a sixtieth
// of a second per frame. Each of the two screen tests first installs a replacement device service,
// then lets frames pass until the screen has settled, takes a picture and samples its pixels. The
// services are installed through static calls and outlive a single screen, so those tests put
// nullptr back at their end. Waiting is counted in frames, so the limits do not depend on the
// speed of the machine.
class CameraScreensTest : public DesktopScreensFixture {
protected:
    // An ASSERT in this void helper ends only the helper, so a failed step marks the test as
    // failed but the caller carries on with its next line.
    void Frames(int n) {
        for (int i = 0; i < n; ++i) ASSERT_TRUE(backend.Step(1.0f / 60.0f));
    }
    // The condition is tested before each step, so a state already reached costs no frame, and
    // once more after the last one. It may therefore run many times and must bear repetition. The
    // default limit of 600 frames is ten seconds of stepped time; a failed step gives false at
    // once.
    template <class Ready>
    bool FramesUntil(Ready ready, int limit = 600) {
        for (int i = 0; i < limit && !ready(); ++i)
            if (!backend.Step(1.0f / 60.0f)) return false;
        return ready();
    }
    // Counts strongly coloured pixels by the spread between their largest and smallest channel.
    // Pure red (255, 0, 0) has a spread of 255 and counts, while any grey has 0 and does not. The
    // right and bottom bounds are exclusive.
    static int Colourful(const platform::SdlPixels& f, int x0, int y0, int x1, int y1) {
        int n = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) {
                const uint8_t* p = &f.rgba[(static_cast<size_t>(y) * f.width + x) * 4];
                n += std::max({p[0], p[1], p[2]}) - std::min({p[0], p[1], p[2]}) > 150;
            }
        return n;
    }
};

TEST_F(CameraScreensTest, TheDesktopOffersTheTestPatternWithoutACamera) {
    // This service is used directly and never installed, so the test leaves the installed camera
    // service alone.
    platform::V4l2CameraService desktop;
    const auto devices = desktop.Devices();
    ASSERT_FALSE(devices.empty());
    // With real hardware first in the list the size checked below would depend on that hardware,
    // so the test is skipped.
    if (devices.front() != platform::V4l2CameraService::SyntheticName) GTEST_SKIP() << "a real camera is attached";
    auto stream = desktop.Open(devices.front(), 0, 0);
    ASSERT_TRUE(stream);
    EXPECT_EQ(stream->Width(), 640);
}

TEST_F(CameraScreensTest, ThePatternASwitchAndAShot) {
    // The second camera differs in height, turn and mirroring, so the console text checked after
    // the switch can only come from it.
    platform::DeviceCamera::Install(std::make_shared<platform::SyntheticCameraService>(
        std::vector<platform::SyntheticCameraService::Device>{{"front", 640, 480, 0, false},
                                                              {"back", 640, 360, 90, true}}));
    ASSERT_TRUE(platform::SceneManager::LoadScene(SceneDef::Init));
    ASSERT_TRUE(FramesUntil([] { return platform::SceneManager::ActiveSceneName() == SceneDef::Logo; }));
    Frames(30);
    ASSERT_TRUE(SequenceManager::Instance()->NextScene(SceneDef::Photograph, true, SequenceManager::Priority::Force));
    SeqPhotograph* scene = nullptr;
    // The scene object is looked up anew on each frame because it does not exist until the load is
    // done. The tests run left to right, so the screen and its stream are read only once they are
    // there, and the fade must be over or it would tint the picture.
    ASSERT_TRUE(FramesUntil([&] {
        scene = platform::FindObjectOfType<SeqPhotograph>();
        return scene && scene->Screen() && scene->Screen()->Stream() && !SequenceManager::Instance()->IsFade();
    })) << platform::SceneManager::ActiveSceneName() << " " << (scene && scene->Screen() ? scene->Screen()->Console()->text() : "-");
    Frames(20);
    const platform::SdlPixels& pattern = Shot("camera_jp.png");
    // The region holds 720 x 700 = 504000 pixels, so about a fifth of them must be strongly
    // coloured.
    EXPECT_GT(Colourful(pattern, 0, 300, 720, 1000), 100000) << "the colour bars fill the middle";

    scene->Screen()->ChangeCamera();
    Frames(20);
    EXPECT_EQ(scene->Screen()->SelectCamera(), 1);
    Shot("camera_switched_jp.png");
    // Turned a quarter, the bars run across the screen: the top and bottom rows differ.
    {
        // This is the frame that Shot has just captured, so the samples and the kept picture
        // agree.
        const platform::SdlPixels& turned = *backend.CapturedFrame();
        const uint8_t* top = &turned.rgba[(static_cast<size_t>(250) * turned.width + 100) * 4];
        const uint8_t* low = &turned.rgba[(static_cast<size_t>(1000) * turned.width + 100) * 4];
        EXPECT_FALSE(top[0] == low[0] && top[1] == low[1] && top[2] == low[2]);
        // Two points of the same row, 500 pixels apart, must match exactly: upright bars would
        // give them different colours.
        const uint8_t* right = &turned.rgba[(static_cast<size_t>(640) * turned.width + 600) * 4];
        const uint8_t* left = &turned.rgba[(static_cast<size_t>(640) * turned.width + 100) * 4];
        EXPECT_TRUE(right[0] == left[0] && right[1] == left[1] && right[2] == left[2]) << "one band across the middle";
    }
    EXPECT_EQ(scene->Screen()->Console()->text(), "Rot:90 Mirrored:True W:640 H:360");

    scene->Screen()->ShutterCamera();
    // Only ten frames are allowed, so the shutter must lead to the preview almost at once.
    ASSERT_TRUE(FramesUntil([&] { return scene->Screen()->CurrentState() == PhotographBridge::State::Preview; }, 10));
    Frames(2);
    const platform::SdlPixels& frozen = Shot("camera_shot_jp.png");
    EXPECT_FALSE(scene->MenuBar()->gameObject()->ActiveSelf());
    EXPECT_GT(Colourful(frozen, 0, 300, 720, 1000), 100000) << "the frozen screen shows the camera";
    // The preview has to end by itself within these 35 frames. The menu bar is checked one frame
    // after the main state is back.
    Frames(35);
    EXPECT_TRUE(scene->Screen()->IsMainUpdate());
    Frames(1);
    EXPECT_TRUE(scene->MenuBar()->gameObject()->ActiveSelf());
    platform::DeviceCamera::Install(nullptr);
}

TEST_F(CameraScreensTest, ThePicturePickerListsTheFolderAndAnswersTheTappedName) {
    // Each file holds a single letter and no image data, so the listing must work from the file
    // names alone.
    for (const char* name : {"beach.png", "cat.jpg", "sunset.png"}) std::ofstream(scratch.File(name)) << "x";
    std::ofstream(scratch.File("notes.txt")) << "x";
    platform::PicturePicker::Install(std::make_shared<platform::FolderPicturePicker>(scratch.Path()));
    std::vector<std::optional<std::string>> answers;
    // The callback writes into the local vector by reference and runs in a later frame, so the
    // vector has to outlive the picker.
    platform::PicturePicker::Pick("", "image/*", [&](std::optional<std::string> path) { answers.push_back(path); });
    Frames(2);
    Shot("picture_picker.png");
    platform::GameObject* picker = nullptr;
    for (platform::GameObject* root : platform::World::Roots())
        if (root->Name() == "PicturePicker") picker = root;
    ASSERT_NE(picker, nullptr);
    // Entries are numbered from 0, so three pictures take File0 to File2 and a File3 would mean
    // that the text file was listed.
    EXPECT_EQ(platform::UILayout::FindObject(picker, "Files/File3"), nullptr) << "three pictures, no text file";
    auto* second = platform::UILayout::Find<platform::Button>(picker, "Files/File1");
    ASSERT_NE(second, nullptr);
    second->onClick.Invoke();
    Frames(2);
    // Comparing the whole vector also proves that the callback ran exactly once.
    EXPECT_EQ(answers, (std::vector<std::optional<std::string>>{scratch.File("cat.jpg")}));

    platform::PicturePicker::Pick("", "image/*", [&](std::optional<std::string> path) { answers.push_back(path); });
    Frames(1);
    // The first picker may still be among the roots while its destruction is pending, so it is
    // passed over and the pointer moves to the new one.
    for (platform::GameObject* root : platform::World::Roots())
        if (root->Name() == "PicturePicker" && !root->IsDestroyPending()) picker = root;
    platform::UILayout::Find<platform::Button>(picker, "Cancel")->onClick.Invoke();
    Frames(2);
    ASSERT_EQ(answers.size(), 2u);
    EXPECT_FALSE(answers[1]) << "a cancel answers none";
    platform::PicturePicker::Install(nullptr);
}

}  // namespace
