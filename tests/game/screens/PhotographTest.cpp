// The camera scene headless on synthetic cameras: the fit of the view, the
// switch through the devices, the mirror flag taken every frame, a refit when
// a camera's size changes, the shot frozen for half a second with the menu
// bar hidden, and a device without cameras.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "ScreensFixture.h"
#include "game/screens/PhotographBridge.h"
#include "game/screens/SeqPhotograph.h"
#include "platform/device/CameraDevice.h"
#include "platform/ui/RectTransform.h"

namespace {

// The scale is the screen height divided by the side of the picture that stands upright: the
// height at 0 and 180 degrees, the width at 90 and 270. So 640 by 480 on a screen of 960 gives 960
// / 480 = 2, while 1280 by 720 turned by 90 gives 1280 / 1280 = 1. A camera without a size yet
// gives 1 instead of a division by zero.
TEST(PhotographFit, TheViewFillsTheScreensHeight) {
    struct Case {
        int w, h, rotation;
        float screen, want;
    };
    const Case cases[] = {
        {1280, 720, 90, 1280, 1.0f},
        {1280, 720, 270, 1280, 1.0f},
        {1280, 720, 0, 1280, 1280.0f / 720.0f},
        {1280, 720, 180, 1280, 1280.0f / 720.0f},
        {640, 480, 0, 960, 2.0f},
        {0, 0, 0, 1280, 1.0f},
    };
    for (const Case& c : cases)
        EXPECT_FLOAT_EQ(PhotographBridge::FitScale(c.w, c.h, c.rotation, c.screen), c.want)
            << c.w << "x" << c.h << " turned " << c.rotation;
}

// A camera that reports its true size only from its third frame, as real ones may.
class LateSizeCamera final : public platform::CameraService {
public:
    class Stream final : public platform::CameraStream {
    public:
        // Starts as an unturned 16 by 16 picture. The later change resizes this same texture
        // object, so a user of the stream has to compare sizes and not texture pointers to notice
        // it.
        Stream() : _frame(std::make_shared<platform::Texture>("late", 0, 0, platform::Color::Black())) {
            _frame->SetPixels(16, 16, platform::SyntheticCameraService::Pattern(16, 16, 0));
        }
        void Play() override { _playing = true; }
        void Stop() override { _playing = false; }
        bool IsPlaying() const override { return _playing; }
        std::shared_ptr<platform::Texture> Frame() const override { return _frame; }
        // The angle changes in the same update as the size, so both have to be taken up together
        // for a right fit.
        int RotationAngle() const override { return _count >= 3 ? 90 : 0; }
        bool VerticallyMirrored() const override { return false; }
        // Counts updates whether or not the stream plays, and changes the size once, on the third.
        void Update() override {
            if (++_count == 3) _frame->SetPixels(64, 48, platform::SyntheticCameraService::Pattern(64, 48, 3));
        }

    private:
        std::shared_ptr<platform::Texture> _frame;
        bool _playing = false;
        int _count = 0;
    };
    std::vector<std::string> Devices() override { return {"late"}; }
    // Name and requested size are ignored, and each call gives a new stream whose count starts
    // again at zero.
    std::shared_ptr<platform::CameraStream> Open(const std::string&, int, int) override {
        return std::make_shared<Stream>();
    }
};

class PhotographScene : public ScreensFixture {
protected:
    // The camera service is installed globally, so it is taken out here to keep one test's cameras
    // from reaching the next.
    void TearDown() override {
        platform::DeviceCamera::Install(nullptr);
        ScreensFixture::TearDown();
    }
    // The cameras must be installed before this call. It waits until the screen is in its main
    // state and no fade runs, then gives the view three more frames. The result is null if the
    // scene never arrived, so callers assert on it first.
    PhotographBridge* Open() {
        auto* scene = Launch<SeqPhotograph>(SceneDef::Photograph);
        if (scene == nullptr) return nullptr;
        RunUntil([&] { return scene->Screen() && scene->Screen()->IsMainUpdate() && Idle(); });
        Steps(3);
        return scene->Screen();
    }
    static platform::RectTransform* Rect(PhotographBridge& screen) {
        return dynamic_cast<platform::RectTransform*>(screen.View()->transform());
    }
};

TEST_F(PhotographScene, ThreeCamerasSwitchInTurnAndEachViewIsUprightAndUnmirrored) {
    // The middle camera is the only one both turned and mirrored, so going past it shows the flag
    // and the angle being set and then cleared.
    platform::DeviceCamera::Install(std::make_shared<platform::SyntheticCameraService>(
        std::vector<platform::SyntheticCameraService::Device>{
            {"front", 64, 48, 0, false}, {"back", 48, 32, 90, true}, {"wide", 80, 40, 0, false}}));
    PhotographBridge* screen = Open();
    ASSERT_NE(screen, nullptr);
    ASSERT_TRUE(screen->Stream());
    EXPECT_EQ(screen->Console()->text(), "Rot:0 Mirrored:False W:64 H:48");
    EXPECT_EQ(screen->View()->texture->Pixels(), screen->Stream()->Frame()->Pixels()) << "the pattern as it comes";
    // The height comes from the screen's own rectangle, the space in which the view is scaled. The
    // first camera stands upright, so its 48 rows fill that height.
    const float layoutHeight = dynamic_cast<platform::RectTransform*>(screen->transform())->GetRect().height;
    EXPECT_FLOAT_EQ(Rect(*screen)->LocalScale().x, layoutHeight / 48.0f);
    // A copy, since a reference would follow the moving pattern and compare the pixels with
    // themselves.
    const auto frameBefore = screen->Stream()->Frame()->Pixels();
    Steps(5);
    EXPECT_NE(screen->Stream()->Frame()->Pixels(), frameBefore) << "the pattern moves";

    std::vector<int> chosen;
    // Four switches over three cameras give 1, 2, 0, 1. This covers the wrap to the first camera
    // and a second visit to the mirrored one after unmirrored ones had reset the flag.
    for (int i = 0; i < 4; ++i) {
        screen->ChangeCamera();
        // The mirror flag and the console text are refreshed by a frame, so they are read only
        // after one.
        Step();
        chosen.push_back(screen->SelectCamera());
        if (screen->SelectCamera() == 1) {
            EXPECT_EQ(screen->Console()->text(), "Rot:90 Mirrored:True W:48 H:32");
            EXPECT_FLOAT_EQ(screen->MirroredMaterial().GetFloat("_FlipY"), 1.0f);
            EXPECT_FLOAT_EQ(Rect(*screen)->LocalScale().x, layoutHeight / 48.0f) << "turned: the width goes up";
            // The view is turned back against the camera's 90 degrees, and -90 reads as 270 in
            // Euler angles.
            EXPECT_NEAR(Rect(*screen)->LocalEulerAngles().z, 270.0f, 1e-3f);
            // The view's bottom row is the frame's top row.
            const auto& frame = screen->Stream()->Frame()->Pixels();
            const auto& shown = screen->View()->texture->Pixels();
            // One row is 48 pixels of four bytes, 192 bytes; the first row shown must equal the
            // last row of the frame.
            const size_t row = 48u * 4u;
            EXPECT_TRUE(std::equal(shown.begin(), shown.begin() + row, frame.end() - row));
        } else {
            EXPECT_FLOAT_EQ(screen->MirroredMaterial().GetFloat("_FlipY"), 0.0f) << "reset for an unmirrored camera";
        }
    }
    EXPECT_EQ(chosen, (std::vector<int>{1, 2, 0, 1}));
    auto* service = dynamic_cast<platform::SyntheticCameraService*>(platform::DeviceCamera::Service());
    int playing = 0;
    // The service keeps weak pointers, so a stream already released fails to lock and is not
    // counted, and one still alive counts only while it plays.
    for (const auto& weak : service->Opened())
        if (auto s = weak.lock(); s && s->IsPlaying()) ++playing;
    EXPECT_EQ(playing, 1) << "the camera left behind is stopped";
}

TEST_F(PhotographScene, AShotFreezesTheScreenForHalfASecondWithTheMenuBarHidden) {
    platform::DeviceCamera::Install(std::make_shared<platform::SyntheticCameraService>(
        std::vector<platform::SyntheticCameraService::Device>{{"front", 64, 48, 0, false}}));
    PhotographBridge* screen = Open();
    ASSERT_NE(screen, nullptr);
    auto* scene = platform::FindObjectOfType<SeqPhotograph>();
    ASSERT_TRUE(scene->MenuBar());
    EXPECT_TRUE(scene->MenuBar()->gameObject()->ActiveSelf());
    // With a single camera the next index wraps straight back to 0.
    screen->ChangeCamera();
    EXPECT_EQ(screen->SelectCamera(), 0) << "one camera: the switch does nothing";

    Press(screen->gameObject(), "ShutterButton");
    // One frame after the press the screen has already left its main state and the bar is gone,
    // before the preview itself begins.
    Step();
    EXPECT_FALSE(screen->IsMainUpdate());
    EXPECT_FALSE(scene->MenuBar()->gameObject()->ActiveSelf());
    ASSERT_TRUE(RunUntil([&] { return screen->CurrentState() == PhotographBridge::State::Preview; }, 10));
    Step();
    ASSERT_TRUE(screen->PreviewPicture());
    // The picture has the width of the screen and not the camera's 64, since the shot takes the
    // whole screen.
    EXPECT_EQ(screen->PreviewPicture()->Width(), platform::Screen::Width());
    EXPECT_EQ(screen->View()->texture, screen->PreviewPicture());
    // Twenty frames since the preview was seen, a third of a second at 60 a second, must still be
    // frozen. Fifteen more make 35, past the 30 of half a second.
    Steps(19);
    EXPECT_EQ(screen->CurrentState(), PhotographBridge::State::Preview) << "still frozen after a third of a second";
    EXPECT_FALSE(scene->MenuBar()->gameObject()->ActiveSelf());
    Steps(15);
    EXPECT_TRUE(screen->IsMainUpdate());
    // The scene brings the bar back a frame after the screen returns to its main state, so it is
    // checked after this step.
    Step();
    EXPECT_TRUE(scene->MenuBar()->gameObject()->ActiveSelf());
    EXPECT_NE(screen->View()->texture, screen->PreviewPicture()) << "the camera again";
    EXPECT_TRUE(Shown(screen->gameObject(), "ShutterButton"));
}

TEST_F(PhotographScene, ALateSizeRefitsTheViewAndNoCameraIsSaid) {
    platform::DeviceCamera::Install(std::make_shared<LateSizeCamera>());
    PhotographBridge* screen = Open();
    ASSERT_NE(screen, nullptr);
    // Enough frames for the third camera update to have happened, whatever the launch already
    // used.
    Steps(5);
    EXPECT_EQ(screen->Console()->text(), "Rot:90 Mirrored:False W:64 H:48");
    // The view must have left its first size of 16 for the new 64.
    EXPECT_EQ(Rect(*screen)->SizeDelta().x, 64.0f);
    EXPECT_EQ(screen->View()->texture->Width(), 64);

    platform::DeviceCamera::Install(std::make_shared<platform::SyntheticCameraService>());
    // Clears the launch state for a second start within the same test. The old `screen` pointer
    // belongs to the earlier launch and is replaced before it is used again.
    Prepare();
    screen = Open();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->Console()->text(), "No camera");
    EXPECT_FALSE(screen->Stream());
    // With an empty device list neither the switch nor the shutter has a stream to work on, and
    // both must still run.
    screen->ChangeCamera();
    Press(screen->gameObject(), "ShutterButton");
    ASSERT_TRUE(RunUntil([&] { return screen->CurrentState() == PhotographBridge::State::Preview; }, 10))
        << "the shutter still takes the screen";
}

}  // namespace
