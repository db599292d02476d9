/*
 * Converts a transform's pose between its parent's space and world space. Nothing in world space
 * is cached: each read climbs the parents recursively, so its cost grows with depth. World setters
 * convert into the parent's space and end in the local setters, which note a change only when bits
 * differ. Tree calls go through the owning game object, and without one the transform acts as a
 * root with no children.
 */
#include "platform/object/Transform.h"

#include "platform/object/GameObject.h"
#include "platform/object/World.h"

namespace platform {

namespace {
float SafeDivide(float a, float b) {
    return b == 0.0f ? 0.0f : a / b;
}
}  // namespace

Transform::Transform() = default;

// Assigns the fields directly rather than through the setters, so the copy itself notes no change.
void Transform::CopyFrom(const Transform& previous) {
    _localPosition = previous._localPosition;
    _localRotation = previous._localRotation;
    _localScale = previous._localScale;
}

void Transform::Moved() {
    if (GameObject* go = gameObject()) World::NoteChange(go);
}

Transform* Transform::Parent() const {
    GameObject* go = gameObject();
    return go != nullptr && go->Parent() != nullptr ? go->Parent()->transform() : nullptr;
}

// Scale, then rotation, then translation; the result is in the parent's space, so the parent
// carries on from there.
Vector3 Transform::TransformPoint(const Vector3& local) const {
    Vector3 p = _localRotation * Vector3::Scale(_localScale, local) + _localPosition;
    Transform* parent = Parent();
    return parent != nullptr ? parent->TransformPoint(p) : p;
}

// Undoes TransformPoint in reverse, outermost ancestor first. With an unrotated root parent at x =
// 10 and scale 2, world x = 14 becomes (14 - 10) / 2 = 2 in the parent's space.
Vector3 Transform::InverseTransformPoint(const Vector3& world) const {
    Transform* parent = Parent();
    Vector3 p = parent != nullptr ? parent->InverseTransformPoint(world) : world;
    p = _localRotation.Inverse() * (p - _localPosition);
    return {SafeDivide(p.x, _localScale.x), SafeDivide(p.y, _localScale.y), SafeDivide(p.z, _localScale.z)};
}

Vector3 Transform::Position() const {
    Transform* parent = Parent();
    return parent != nullptr ? parent->TransformPoint(_localPosition) : _localPosition;
}

void Transform::SetPosition(const Vector3& world) {
    Transform* parent = Parent();
    SetLocalPosition(parent != nullptr ? parent->InverseTransformPoint(world) : world);
}

Quaternion Transform::Rotation() const {
    Transform* parent = Parent();
    return parent != nullptr ? parent->Rotation() * _localRotation : _localRotation;
}

void Transform::SetRotation(const Quaternion& world) {
    Transform* parent = Parent();
    // The inverse cancels the parent's rotation when Rotation() multiplies it back in.
    SetLocalRotation(parent != nullptr ? parent->Rotation().Inverse() * world : world);
}

Vector3 Transform::LossyScale() const {
    Transform* parent = Parent();
    return parent != nullptr ? Vector3::Scale(parent->LossyScale(), _localScale) : _localScale;
}

// The delta is in world units even for Self: it is turned by the rotation but never scaled.
void Transform::Translate(const Vector3& delta, Space relativeTo) {
    SetPosition(Position() + (relativeTo == Space::Self ? Rotation() * delta : delta));
}

void Transform::Rotate(const Vector3& eulerDegrees, Space relativeTo) {
    Quaternion q = Quaternion::Euler(eulerDegrees);
    // Multiplying on the right turns about the object's own axes, on the left about the world's.
    if (relativeTo == Space::Self)
        SetLocalRotation(_localRotation * q);
    else
        SetRotation(q * Rotation());
}

void Transform::RotateAround(const Vector3& worldPoint, const Vector3& axis, float degrees) {
    Quaternion q = Quaternion::AngleAxis(degrees, axis);
    // Swings the offset from the pivot: 180 degrees about y takes an offset of (1, 0, 0) to (-1,
    // 0, 0).
    SetPosition(worldPoint + q * (Position() - worldPoint));
    SetRotation(q * Rotation());
}

void Transform::LookAt(const Vector3& worldPoint, const Vector3& worldUp) {
    Vector3 direction = worldPoint - Position();
    // At zero distance there is no direction to face, so the rotation is kept.
    if (direction.SqrMagnitude() == 0.0f) return;
    SetRotation(Quaternion::LookRotation(direction, worldUp));
}

Matrix4x4 Transform::LocalToWorldMatrix() const {
    Matrix4x4 local = Matrix4x4::TRS(_localPosition, _localRotation, _localScale);
    Transform* parent = Parent();
    // The parent's matrix stands on the left so that the local one applies first, as in
    // TransformPoint.
    return parent != nullptr ? parent->LocalToWorldMatrix() * local : local;
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    if (GameObject* go = gameObject())
        go->SetParent(parent != nullptr ? parent->gameObject() : nullptr, worldPositionStays);
}

int Transform::ChildCount() const {
    return gameObject() != nullptr ? gameObject()->ChildCount() : 0;
}

Transform* Transform::GetChild(int index) const {
    GameObject* child = gameObject() != nullptr ? gameObject()->GetChild(index) : nullptr;
    return child != nullptr ? child->transform() : nullptr;
}

Transform* Transform::Find(std::string_view path) const {
    GameObject* found = gameObject() != nullptr ? gameObject()->Find(path) : nullptr;
    return found != nullptr ? found->transform() : nullptr;
}

}  // namespace platform
