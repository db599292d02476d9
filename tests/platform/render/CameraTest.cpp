/*
 * Checks how a camera projects world points to screen pixels, which camera is picked as main and
 * what copying settings carries over, then sorting layer order, mesh validity and a renderer built
 * from a template. The camera tests share a fixture that empties the headless world and fixes the
 * screen size, because the expected pixels and the main camera depend on that global state. The
 * remaining tests stand alone, and the one that builds objects resets the world itself.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/asset/Resources.h"
#include "platform/asset/Template.h"
#include "platform/backend/headless/Headless.h"
#include "platform/device/Screen.h"
#include "platform/object/GameObject.h"
#include "platform/object/Transform.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/SortingLayer.h"

namespace platform {
namespace {

class CameraTest : public testing::Test {
protected:
    void SetUp() override {
        Headless::Reset();
        // A 9:16 portrait screen: its centre is (360, 640), and the pixels expected below are
        // worked out from this size.
        Screen::SetSize(720, 1280);
    }
    void TearDown() override {
        Headless::Reset();
        Screen::Reset();
    }
    Camera* MakeCamera(const char* name, float depth, bool main) {
        auto* c = GameObject::Create(name)->AddComponent<Camera>();
        c->depth = depth;
        c->isMainCamera = main;
        return c;
    }
};

TEST_F(CameraTest, ProjectsThroughItsPoseAndFieldOfView) {
    Camera* camera = MakeCamera("Main", 0, true);
    camera->transform()->SetPosition(Vector3(1, 2, -10));
    // On the axis: the screen centre, z the distance in front.
    Vector3 s = camera->WorldToScreenPoint(Vector3(1, 2, 0));
    EXPECT_FLOAT_EQ(s.x, 360.0f);
    EXPECT_FLOAT_EQ(s.y, 640.0f);
    EXPECT_FLOAT_EQ(s.z, 10.0f);
    // At the edge of the 60 degree vertical view: the top of the screen.
    const float top = 10.0f * std::tan(30.0f * 3.14159265f / 180.0f);
    // The camera keeps its default field of view. Half of it is 30 degrees, so at distance 10 the
    // edge lies 10 * tan(30) = 5.77 above the axis.
    s = camera->WorldToScreenPoint(Vector3(1, 2 + top, 0));
    EXPECT_NEAR(s.y, 1280.0f, 0.01f);
    // Sideways the same angle reaches further on a narrow screen (aspect 9:16).
    s = camera->WorldToScreenPoint(Vector3(1 + top * 720.0f / 1280.0f, 2, 0));
    EXPECT_NEAR(s.x, 720.0f, 0.01f);
    // Behind the camera: negative z.
    EXPECT_LT(camera->WorldToScreenPoint(Vector3(1, 2, -20)).z, 0.0f);
    // Turned to look along +x, a point ahead lands in the centre.
    camera->transform()->SetEulerAngles(Vector3(0, 90, 0));
    s = camera->WorldToScreenPoint(Vector3(11, 2, -10));
    EXPECT_NEAR(s.x, 360.0f, 0.01f);
    EXPECT_NEAR(s.z, 10.0f, 1e-4f);
}

TEST_F(CameraTest, MainIsTheActiveMarkedCameraOfLowestDepth) {
    EXPECT_EQ(Camera::Main(), nullptr);
    // Lowest depth of the three but unmarked, so it would win if depth were looked at before the
    // mark.
    Camera* ui = MakeCamera("UI", -5, false);
    Camera* far = MakeCamera("Far", 3, true);
    Camera* near = MakeCamera("Near", 1, true);
    EXPECT_EQ(Camera::Main(), near);
    // Switching off the whole object here, and the component alone below, must each take a camera
    // out of the choice.
    near->gameObject()->SetActive(false);
    EXPECT_EQ(Camera::Main(), far);
    far->SetEnabled(false);
    EXPECT_EQ(Camera::Main(), nullptr);
    auto all = Camera::AllActive();
    ASSERT_EQ(all.size(), 1u);
    EXPECT_EQ(all[0], ui);
}

TEST_F(CameraTest, CopyFromTakesTheSettingsButNotThePose) {
    Camera* a = MakeCamera("A", 2, true);
    a->fieldOfView = 35;
    a->clearFlags = Camera::ClearFlags::Depth;
    a->backgroundColor = Color(0.1f, 0.2f, 0.3f, 0);
    a->transform()->SetPosition(Vector3(5, 5, 5));
    Camera* b = MakeCamera("B", 0, false);
    b->CopyFrom(*a);
    EXPECT_EQ(b->fieldOfView, 35);
    EXPECT_EQ(b->depth, 2);
    EXPECT_EQ(b->clearFlags, Camera::ClearFlags::Depth);
    EXPECT_EQ(b->backgroundColor, a->backgroundColor);
    // Still at the origin where it was created, although the source stands at (5, 5, 5).
    EXPECT_EQ(b->transform()->Position(), Vector3(0, 0, 0));
}

TEST(SortingLayerTest, FixedOrderWithUnknownNamesAsDefault) {
    EXPECT_LT(SortingLayer::Index("Default"), SortingLayer::Index("Alpha"));
    EXPECT_LT(SortingLayer::Index("Alpha"), SortingLayer::Index("Item"));
    EXPECT_LT(SortingLayer::Index("Item"), SortingLayer::Index("MapMask"));
    EXPECT_EQ(SortingLayer::Index("NoSuchLayer"), SortingLayer::Index("Default"));
}

TEST(MeshTest, TrianglesMustNameExistingVertices) {
    Mesh mesh("Model/test");
    EXPECT_TRUE(mesh.IsMissing());
    mesh.vertices = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}};
    mesh.triangles = {0, 1, 2};
    EXPECT_TRUE(mesh.IsValid());
    EXPECT_FALSE(mesh.IsMissing());
    // Three vertices allow the indices 0 to 2, so 3 is the first one out of range.
    mesh.triangles = {0, 1, 3};
    EXPECT_FALSE(mesh.IsValid());
    // Two indices do not make a whole triangle.
    mesh.triangles = {0, 1};
    EXPECT_FALSE(mesh.IsValid());
    mesh.triangles = {0, 1, -1};
    EXPECT_FALSE(mesh.IsValid());
    mesh.triangles = {0, 1, 2};
    // The triangles are good again, so one colour for three vertices is the only cause left; a
    // mesh with no colours at all passed above.
    mesh.colors = {Color::White()};
    EXPECT_FALSE(mesh.IsValid());
}

TEST(MeshRendererTest, ATemplateModelWithoutArtKeepsItsPathAndColour) {
    Headless::Reset();
    auto layout = Template::Parse("Test/Model", R"({"objects": [{"name": "Wall", "components": [
        {"type": "MeshRenderer", "mesh": "Model/Map/wall01", "color": [0.5, 0.25, 1, 1], "sortingOrder": 3}]}]})");
    ASSERT_NE(layout, nullptr);
    GameObject* wall = layout->Instantiate();
    auto* renderer = wall->GetComponent<MeshRenderer>();
    ASSERT_NE(renderer, nullptr);
    ASSERT_NE(renderer->mesh, nullptr);
    EXPECT_EQ(renderer->mesh->Path(), "Model/Map/wall01");
    // The mesh object exists and knows its path; missing means only that no geometry came with it.
    EXPECT_TRUE(renderer->mesh->IsMissing());
    EXPECT_EQ(renderer->material()->color(), Color(0.5f, 0.25f, 1, 1));
    EXPECT_EQ(renderer->sortingOrder(), 3);
    Headless::Reset();
}

}  // namespace
}  // namespace platform
