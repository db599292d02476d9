/*
 * Checks rotations, matrices and the parent-child transform hierarchy against poses worked out by
 * hand. ExpectNear compares vectors axis by axis within a tolerance, because the results pass
 * through float trigonometry. The Quaternion and Matrix4x4 tests are pure maths, while the
 * Transforms tests create game objects and so run on the WorldTest fixture.
 */
#include "platform/object/Transform.h"

#include <gtest/gtest.h>

#include "platform/object/GameObject.h"
#include "platform/math/Matrix4x4.h"
#include "platform/math/Quaternion.h"
#include "support/KernelTest.h"

namespace {

using platform::GameObject;
using platform::Matrix4x4;
using platform::Quaternion;
using platform::Space;
using platform::Vector3;

void ExpectNear(const Vector3& actual, const Vector3& expected, float eps = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, eps);
    EXPECT_NEAR(actual.y, expected.y, eps);
    EXPECT_NEAR(actual.z, expected.z, eps);
}

using Transforms = testsupport::WorldTest;

TEST(Quaternion, EulerAxesAndRoundTrip) {
    // Turning about up by 90 degrees brings forward to right.
    ExpectNear(Quaternion::Euler(0, 90, 0) * Vector3::Forward(), Vector3::Right());
    // These pin the signs: positive x tips forward down, positive z lifts right to up.
    ExpectNear(Quaternion::Euler(90, 0, 0) * Vector3::Forward(), Vector3::Down());
    ExpectNear(Quaternion::Euler(0, 0, 90) * Vector3::Right(), Vector3::Up());
    const Vector3 angles[] = {{10, 20, 30}, {0, 270, 0}, {350, 45, 5}, {80, 190, 300}};
    // Angles come back within 0 to 360, so 350 must not return as -10.
    for (const Vector3& e : angles) ExpectNear(Quaternion::Euler(e).EulerAngles(), e, 1e-2f);
    ExpectNear(Quaternion::LookRotation({1, 0, 0}) * Vector3::Forward(), Vector3::Right());
}

TEST(Matrix4x4, TrsInverseAndPoints) {
    Matrix4x4 m = Matrix4x4::TRS({1, 2, 3}, Quaternion::Euler(0, 90, 0), {2, 2, 2});
    // Scale, then rotation, then translation: (0, 0, 1) grows to (0, 0, 2), turns to (2, 0, 0) and
    // moves to (3, 2, 3).
    ExpectNear(m.MultiplyPoint3x4({0, 0, 1}), {3, 2, 3});
    ExpectNear(m.Inverse().MultiplyPoint({3, 2, 3}), {0, 0, 1});
    Matrix4x4 identity = m * m.Inverse();
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c) EXPECT_NEAR(identity(r, c), r == c ? 1.0f : 0.0f, 1e-5f);
    // A flat scale has determinant 0 and no inverse; the answer is the zero matrix.
    EXPECT_EQ(Matrix4x4::Scale({1, 0, 1}).Inverse(), Matrix4x4::Zero());
}

TEST_F(Transforms, WorldPoseThroughRotatedScaledParent) {
    GameObject* parent = GameObject::Create("parent");
    parent->transform()->SetLocalPosition({10, 0, 0});
    parent->transform()->SetLocalEulerAngles({0, 90, 0});
    parent->transform()->SetLocalScale({2, 2, 2});
    GameObject* child = GameObject::Create("child", parent);
    child->transform()->SetLocalPosition({0, 0, 1});
    // The local (0, 0, 1) doubles and turns to (2, 0, 0); the parent's 10 makes 12.
    ExpectNear(child->transform()->Position(), {12, 0, 0});
    child->transform()->SetPosition({10, 4, 0});
    // The world offset from the parent is (0, 4, 0), which the turn about y leaves alone and the
    // scale of 2 halves.
    ExpectNear(child->transform()->LocalPosition(), {0, 2, 0});
    ExpectNear(child->transform()->LocalToWorldMatrix().MultiplyPoint({0, 0, 0}), {10, 4, 0});

    // Reparenting: keep the world pose, or reset the local pose.
    GameObject* other = GameObject::Create("other");
    other->transform()->SetLocalPosition({0, 0, 5});
    child->SetParent(other, true);
    ExpectNear(child->transform()->Position(), {10, 4, 0});
    // other is unscaled, so the child must carry the factor 2 in its own local scale.
    ExpectNear(child->transform()->LossyScale(), {2, 2, 2});
    child->SetParent(parent, false);
    ExpectNear(child->transform()->LocalPosition(), Vector3::Zero());
    ExpectNear(child->transform()->LocalScale(), Vector3::One());
    ExpectNear(child->transform()->Position(), {10, 0, 0});
}

TEST_F(Transforms, TurnLookAndMove) {
    auto* t = GameObject::Create("mover")->transform();
    t->Rotate({0, 90, 0}, Space::World);
    ExpectNear(t->Forward(), Vector3::Right());
    // The same vector follows the mover's forward, now +x, in Self, but the world's z below.
    t->Translate({0, 0, 2}, Space::Self);
    ExpectNear(t->Position(), {2, 0, 0});
    t->Translate({0, 0, 2}, Space::World);
    ExpectNear(t->Position(), {2, 0, 2});
    t->LookAt({2, 0, -5});
    ExpectNear(t->Forward(), Vector3::Back());
    // A zero scale axis (flat sprite) maps that axis to 0 instead of dividing by zero.
    auto* flat = GameObject::Create("flat")->transform();
    flat->SetLocalScale({1, 0, 1});
    ExpectNear(flat->InverseTransformPoint({1, 5, 1}), {1, 0, 1});
}

}  // namespace
