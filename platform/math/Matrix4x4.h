#pragma once
#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"

namespace platform {

// A 4x4 float matrix, column vectors (p' = M * p), stored column by column.
struct Matrix4x4 {
    float m[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

    static Matrix4x4 Identity() { return {}; }
    static Matrix4x4 Zero();
    static Matrix4x4 Translate(const Vector3& t);
    static Matrix4x4 Rotate(const Quaternion& q);
    static Matrix4x4 Scale(const Vector3& s);
    // Translation * rotation * scale.
    static Matrix4x4 TRS(const Vector3& t, const Quaternion& q, const Vector3& s);

    float& operator()(int row, int column) { return m[column * 4 + row]; }
    float operator()(int row, int column) const { return m[column * 4 + row]; }
    bool operator==(const Matrix4x4& o) const;

    Matrix4x4 operator*(const Matrix4x4& o) const;
    // The zero matrix when this one is singular.
    Matrix4x4 Inverse() const;
    float Determinant() const;

    // Full projective transform (divides by w).
    Vector3 MultiplyPoint(const Vector3& p) const;
    // Affine transform: the bottom row is taken as 0 0 0 1.
    Vector3 MultiplyPoint3x4(const Vector3& p) const;
    Vector3 MultiplyVector(const Vector3& v) const;
};

}  // namespace platform
