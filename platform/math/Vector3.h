/*
 * Provides the inline 3D vector arithmetic that the quaternion and matrix code builds on.
 * Operators return new values, and the compound forms go through them, so each formula is written
 * once. Magnitude takes the root of SqrMagnitude, and Normalized and Distance build on Magnitude.
 */
#pragma once
#include <cmath>

#include "platform/math/Vector2.h"

namespace platform {

// A 3D vector of floats: x right, y up, z forward.
struct Vector3 {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;

    constexpr Vector3() = default;
    // Leaving out z puts the vector in the z = 0 plane.
    constexpr Vector3(float x_, float y_, float z_ = 0.0f) : x(x_), y(y_), z(z_) {}
    // Explicit, so a 2D value does not become 3D unnoticed; XY goes the other way and drops z.
    constexpr explicit Vector3(const Vector2& v) : x(v.x), y(v.y), z(0.0f) {}
    // Compares exactly, so results that differ only by rounding are unequal.
    bool operator==(const Vector3&) const = default;

    constexpr Vector3 operator+(const Vector3& o) const { return {x + o.x, y + o.y, z + o.z}; }
    constexpr Vector3 operator-(const Vector3& o) const { return {x - o.x, y - o.y, z - o.z}; }
    constexpr Vector3 operator-() const { return {-x, -y, -z}; }
    constexpr Vector3 operator*(float s) const { return {x * s, y * s, z * s}; }
    constexpr Vector3 operator/(float s) const { return {x / s, y / s, z / s}; }
    Vector3& operator+=(const Vector3& o) { return *this = *this + o; }
    Vector3& operator-=(const Vector3& o) { return *this = *this - o; }
    Vector3& operator*=(float s) { return *this = *this * s; }

    constexpr Vector2 XY() const { return {x, y}; }
    // Needs no square root, and suffices for comparing lengths or testing for zero.
    float SqrMagnitude() const { return x * x + y * y + z * z; }
    float Magnitude() const { return std::sqrt(SqrMagnitude()); }
    Vector3 Normalized() const {
        float m = Magnitude();
        // A length of 1e-5 or less gives the zero vector, which callers can test for. (3, 0, 4)
        // has length 5 and gives (0.6, 0, 0.8).
        return m > 1e-5f ? *this / m : Vector3{};
    }

    static constexpr float Dot(const Vector3& a, const Vector3& b) {
        return a.x * b.x + a.y * b.y + a.z * b.z;
    }
    // Swapping the inputs flips the sign: Right with Up gives Forward, Up with Right gives Back.
    // Parallel inputs give zero.
    static constexpr Vector3 Cross(const Vector3& a, const Vector3& b) {
        return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
    }
    static float Distance(const Vector3& a, const Vector3& b) { return (a - b).Magnitude(); }
    // t is not clamped: between 2 and 6, 0.5 gives 4 and 1.5 gives 8.
    static constexpr Vector3 Lerp(const Vector3& a, const Vector3& b, float t) {
        return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t};
    }
    static constexpr Vector3 Scale(const Vector3& a, const Vector3& b) {
        return {a.x * b.x, a.y * b.y, a.z * b.z};
    }

    static constexpr Vector3 Zero() { return {0, 0, 0}; }
    static constexpr Vector3 One() { return {1, 1, 1}; }
    static constexpr Vector3 Up() { return {0, 1, 0}; }
    static constexpr Vector3 Down() { return {0, -1, 0}; }
    static constexpr Vector3 Right() { return {1, 0, 0}; }
    static constexpr Vector3 Left() { return {-1, 0, 0}; }
    static constexpr Vector3 Forward() { return {0, 0, 1}; }
    static constexpr Vector3 Back() { return {0, 0, -1}; }
};

// Lets the factor stand on the left as well.
constexpr Vector3 operator*(float s, const Vector3& v) {
    return v * s;
}

}  // namespace platform
