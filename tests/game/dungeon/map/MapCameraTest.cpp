/*
 * Drives a map camera through headless frames and checks where it ends up. Each frame steps the
 * platform and then runs Execute by hand. Drag goes in through the static SetDragY and comes out
 * as DragRate and as the camera's height, while the target's position pulls the camera sideways.
 * The drag state is static and would outlive the camera, so the fixture sets it back after each
 * test.
 */
#include "game/dungeon/map/MapCamera.h"

#include <gtest/gtest.h>

#include "game/dungeon/map/SkyModelBridge.h"
#include "game/dungeon/map/SnowParticle.h"
#include "platform/object/Transform.h"
#include "platform/render/LayerMask.h"
#include "support/FloorScene.h"
#include "support/KernelTest.h"

namespace {

class MapCameraTest : public testsupport::WorldTest {
protected:
    void SetUp() override {
        testsupport::WorldTest::SetUp();
        _scene = std::make_unique<testsupport::FloorScene>();
        MapCamera::Instantiate([this](MapCamera* c) { camera = c; });
        // The callback has to have run by the time Instantiate returns, since Setup goes through
        // the pointer right after.
        ASSERT_NE(camera, nullptr);
        target = platform::GameObject::Create("Target")->transform();
        camera->Setup(target, DungeonJsonData::MapPattern::Ptn1);
    }
    void TearDown() override {
        MapCamera::SetDragY(0);
        MapCamera::DragRate = 0;
        _scene.reset();
        testsupport::WorldTest::TearDown();
    }
    void Frame(float delta = platform::Headless::DefaultDelta) {
        platform::Headless::Step(delta);
        camera->Execute();
    }

    std::unique_ptr<testsupport::FloorScene> _scene;
    MapCamera* camera = nullptr;
    platform::Transform* target = nullptr;
};

TEST_F(MapCameraTest, DragRateFollowsTheCurve) {
    struct Case {
        float Drag;
        float Rate;
    };
    // Nothing up to 20 pixels, then linear to the high view at 150.
    const Case cases[] = {{10, 0}, {20, 0}, {85, 0.5f}, {150, 1}, {200, 1}, {-40, 0}};
    // Let the look point settle on the target first.
    for (int i = 0; i < 100; ++i) Frame();
    for (const Case& c : cases) {
        // Drag 85 gives (85 - 20) / 130 = 0.5 and a height of 9 + 3.8 * 0.5 = 10.9. The change
        // from 200 to -40 must read 0 within one frame, unlike a release to 0, which falls bit by
        // bit.
        MapCamera::SetDragY(c.Drag);
        Frame();
        EXPECT_NEAR(MapCamera::DragRate, c.Rate, 1e-5f) << "drag " << c.Drag;
        // The camera height moves between 9 and 12.8 with the rate.
        EXPECT_NEAR(camera->transform()->Position().y, 9.0f + 3.8f * c.Rate, 1e-4f) << "drag " << c.Drag;
    }
}

TEST_F(MapCameraTest, ReleasedDragFallsBackAt1200PerSecond) {
    MapCamera::SetDragY(150);
    Frame();
    ASSERT_FLOAT_EQ(MapCamera::DragRate, 1.0f);
    MapCamera::SetDragY(0);
    // 20 curve frames per 1/60 s: 130, 110, ... reaching the flat part at 20.
    const float expected[] = {110.0f / 130, 90.0f / 130, 70.0f / 130, 50.0f / 130, 30.0f / 130, 10.0f / 130, 0, 0};
    for (float rate : expected) {
        Frame();
        EXPECT_NEAR(MapCamera::DragRate, rate, 1e-4f);
    }
}

TEST_F(MapCameraTest, LookPointClosesFortyPercentAndTheSkyCameraSeesOnlyTheSky) {
    target->SetPosition(platform::Vector3(10, 0, 0));
    Frame();
    // The look point started at the camera's own place (0, 9, -11).
    EXPECT_NEAR(camera->transform()->Position().x, 4.0f, 1e-4f);
    Frame();
    // Each frame covers 40 percent of what is left: 0.4 * 10 = 4, then 4 + 0.4 * (10 - 4) = 6.4.
    EXPECT_NEAR(camera->transform()->Position().x, 6.4f, 1e-4f);

    platform::Camera* sky = camera->SubCamera();
    ASSERT_NE(sky, nullptr);
    EXPECT_EQ(sky->cullingMask, platform::LayerMask::GetMask("SkyDome"));
    EXPECT_EQ(sky->clearFlags, platform::Camera::ClearFlags::Nothing);
    EXPECT_EQ(sky->depth, 0.0f);
    EXPECT_EQ(sky->fieldOfView, camera->MainCamera()->fieldOfView) << "copied from the main camera";
    EXPECT_FALSE(sky->isMainCamera);
    // The main camera must leave the sky layer out, or both cameras would draw it.
    EXPECT_FALSE(camera->MainCamera()->DrawsLayer(platform::LayerMask::NameToLayer("SkyDome")));
    ASSERT_NE(camera->SkyModel(), nullptr);
    EXPECT_EQ(camera->SkyModel()->gameObject()->Parent(), camera->ParentSkyModel());
    ASSERT_NE(camera->FrontParticle(), nullptr) << "the front snow hangs on the snow anchor";
}

}  // namespace
