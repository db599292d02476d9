// A camera's image on its way: into its target, through the image effects on
// its object in order, and what headless hands them (the camera's clear).
#include "platform/render/CameraImage.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/backend/headless/Headless.h"
#include "platform/device/Screen.h"
#include "platform/object/GameObject.h"
#include "platform/render/Camera.h"
#include "support/KernelTest.h"

namespace {

using platform::Camera;
using platform::Color;
using platform::RenderTexture;

std::vector<std::string>& Log() {
    static std::vector<std::string> log;
    return log;
}

std::string Describe(const platform::Texture& t) {
    std::string s = std::to_string(t.Width()) + "x" + std::to_string(t.Height());
    if (t.HasPixels() && !t.Pixels().empty())
        for (int i = 0; i < 4; ++i) s += " " + std::to_string(t.Pixels()[static_cast<size_t>(i)]);
    return s;
}

// Notes what it was handed and paints the destination one colour.
class PaintEffect : public platform::Component, public platform::ImageEffect {
public:
    std::string name;
    Color paint = Color::White();
    void OnRenderImage(const std::shared_ptr<platform::Texture>& source, RenderTexture& destination) override {
        Log().push_back(name + ": " + Describe(*source) + " -> " + std::to_string(destination.Width()) + "x" +
                        std::to_string(destination.Height()));
        destination.Clear(paint);
    }
};

class CameraImageTest : public testsupport::WorldTest {
protected:
    void SetUp() override {
        testsupport::WorldTest::SetUp();
        Log().clear();
        platform::Screen::SetSize(6, 4);
    }
    void TearDown() override {
        platform::Screen::Reset();
        testsupport::WorldTest::TearDown();
    }
    static Camera* MakeCamera(const char* name, float depth, Camera::ClearFlags clear, const Color& background) {
        auto* camera = platform::GameObject::Create(name)->AddComponent<Camera>();
        camera->depth = depth;
        camera->clearFlags = clear;
        camera->backgroundColor = background;
        return camera;
    }
    static PaintEffect* AddEffect(Camera* camera, const char* name, const Color& paint) {
        auto* effect = camera->gameObject()->AddComponent<PaintEffect>();
        effect->name = name;
        effect->paint = paint;
        return effect;
    }
};

TEST_F(CameraImageTest, EffectsTakeTheImageInComponentOrderByCameraDepthAndTheLastWritesTheDestination) {
    // Drawn last, to the screen, clearing nothing: a transparent screen-sized start.
    Camera* screen = MakeCamera("Screen", 3, Camera::ClearFlags::Nothing, Color(1, 0, 0, 1));
    AddEffect(screen, "screen", Color::White());
    // A plain camera takes no part.
    Camera* plain = MakeCamera("Plain", 0, Camera::ClearFlags::SolidColor, Color(1, 0, 0, 1));
    // Into a target without effects: cleared to its opaque background.
    Camera* target = MakeCamera("Target", 1, Camera::ClearFlags::SolidColor, Color(1, 0, 0, 0));
    target->targetTexture = std::make_shared<RenderTexture>(2, 2);
    // Through a chain into a target; the disabled effect is passed over.
    Camera* chain = MakeCamera("Chain", 2, Camera::ClearFlags::SolidColor, Color(0, 0, 1, 1));
    chain->targetTexture = std::make_shared<RenderTexture>(4, 2);
    AddEffect(chain, "first", Color(0, 1, 0, 1));
    AddEffect(chain, "off", Color::Black())->SetEnabled(false);
    AddEffect(chain, "second", Color(1, 1, 1, 1));

    EXPECT_FALSE(platform::CameraImage::IsTaken(*plain));
    EXPECT_TRUE(platform::CameraImage::IsTaken(*target));
    platform::Headless::Step();
    const std::vector<std::string> want = {
        "first: 4x2 0 0 255 255 -> 4x2",     // the chain camera's clear
        "second: 4x2 0 255 0 255 -> 4x2",    // what the first one wrote
        "screen: 6x4 0 0 0 0 -> 6x4",        // nothing cleared: transparent
    };
    EXPECT_EQ(Log(), want);
    std::vector<uint8_t> red;
    for (int i = 0; i < 4; ++i) red.insert(red.end(), {255, 0, 0, 255});
    EXPECT_EQ(target->targetTexture->Pixels(), red) << "cleared to its background, opaque";
    EXPECT_EQ(chain->targetTexture->Pixels()[1], 255) << "the last effect wrote the target";
    EXPECT_EQ(RenderTexture::TemporaryInUse(), 0) << "images between effects go back to the pool";
}

TEST_F(CameraImageTest, ADisabledCameraDrawsOnlyWhenRenderedAndATargetThatIsNotClearedKeepsItsPicture) {
    Camera* manual = MakeCamera("Manual", 0, Camera::ClearFlags::SolidColor, Color(0, 0, 1, 1));
    manual->targetTexture = std::make_shared<RenderTexture>(2, 1);
    AddEffect(manual, "manual", Color(0, 1, 0, 1));
    manual->SetEnabled(false);
    Camera* keeping = MakeCamera("Keeping", 1, Camera::ClearFlags::Nothing, Color(1, 0, 0, 1));
    keeping->targetTexture = std::make_shared<RenderTexture>(1, 1);
    keeping->targetTexture->Clear(Color(0, 1, 0, 1));

    platform::Headless::Step();
    EXPECT_TRUE(Log().empty()) << "a disabled camera is not drawn by the frame";
    EXPECT_EQ(keeping->targetTexture->Pixels(), (std::vector<uint8_t>{0, 255, 0, 255}));

    manual->Render();
    EXPECT_EQ(Log(), (std::vector<std::string>{"manual: 2x1 0 0 255 255 -> 2x1"}));
    EXPECT_EQ(manual->targetTexture->Pixels()[1], 255);

    // A copy takes the target too; the main camera mark stays behind.
    manual->isMainCamera = true;
    auto* copy = platform::GameObject::Create("Copy")->AddComponent<Camera>();
    copy->CopyFrom(*manual);
    EXPECT_EQ(copy->targetTexture, manual->targetTexture);
    EXPECT_FALSE(copy->isMainCamera);
}

}  // namespace
