#pragma once
#include <cstring>
#include <string_view>

#include "platform/object/Component.h"
#include "platform/math/Matrix4x4.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"

namespace platform {

enum class Space { World, Self };

// Position, rotation and scale of a game object relative to its parent. The
// hierarchy itself lives on GameObject; the tree helpers here forward to it.
// Subclasses (the layout rectangle) replace it through GameObject::UseTransform.
class Transform : public Component {
public:
    Transform();

    const Vector3& LocalPosition() const { return _localPosition; }
    const Quaternion& LocalRotation() const { return _localRotation; }
    const Vector3& LocalScale() const { return _localScale; }
    // Every write of the pose goes through these three; one that changes a
    // bit of it notes the object's change (World::NoteChange).
    void SetLocalPosition(const Vector3& p) { Write(_localPosition, p); }
    void SetLocalRotation(const Quaternion& q) { Write(_localRotation, q); }
    // A zero axis is allowed (flat sprites); world-to-local then maps that axis to 0.
    void SetLocalScale(const Vector3& s) { Write(_localScale, s); }
    Vector3 LocalEulerAngles() const { return _localRotation.EulerAngles(); }
    void SetLocalEulerAngles(const Vector3& degrees) { SetLocalRotation(Quaternion::Euler(degrees)); }

    Vector3 Position() const;
    void SetPosition(const Vector3& world);
    Quaternion Rotation() const;
    void SetRotation(const Quaternion& world);
    Vector3 EulerAngles() const { return Rotation().EulerAngles(); }
    void SetEulerAngles(const Vector3& degrees) { SetRotation(Quaternion::Euler(degrees)); }
    // Product of the scales up the tree (exact without rotated non-uniform parents).
    Vector3 LossyScale() const;

    Vector3 Forward() const { return Rotation() * Vector3::Forward(); }
    Vector3 Up() const { return Rotation() * Vector3::Up(); }
    Vector3 Right() const { return Rotation() * Vector3::Right(); }

    void Translate(const Vector3& delta, Space relativeTo);
    // Euler degrees, applied in this object's own frame or about the world axes.
    void Rotate(const Vector3& eulerDegrees, Space relativeTo);
    void RotateAround(const Vector3& worldPoint, const Vector3& axis, float degrees);
    // Turns forward towards a world point.
    void LookAt(const Vector3& worldPoint, const Vector3& worldUp = Vector3::Up());

    Vector3 TransformPoint(const Vector3& local) const;
    Vector3 InverseTransformPoint(const Vector3& world) const;
    Vector3 TransformDirection(const Vector3& local) const { return Rotation() * local; }
    Vector3 InverseTransformDirection(const Vector3& world) const { return Rotation().Inverse() * world; }
    Matrix4x4 LocalToWorldMatrix() const;
    Matrix4x4 WorldToLocalMatrix() const { return LocalToWorldMatrix().Inverse(); }

    Transform* Parent() const;
    void SetParent(Transform* parent, bool worldPositionStays = true);
    int ChildCount() const;
    Transform* GetChild(int index) const;
    Transform* Find(std::string_view path) const;

protected:
    // Takes over the pose of the transform it replaces; subclasses extend it.
    virtual void CopyFrom(const Transform& previous);

private:
    friend class GameObject;
    template <typename T>
    void Write(T& field, const T& value) {
        if (std::memcmp(&field, &value, sizeof(T)) == 0) return;
        field = value;
        Moved();
    }
    void Moved();
    Vector3 _localPosition;
    Quaternion _localRotation;
    Vector3 _localScale = Vector3::One();
};

}  // namespace platform
