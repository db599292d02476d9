/*
 * A small constexpr value type that derives edges, corners and centre from a stored corner and
 * size.
 */
#pragma once
#include "platform/math/Vector2.h"

namespace platform {

// An axis-aligned rectangle: position of its lower-left corner and its size.
struct Rect {
    float x = 0, y = 0, width = 0, height = 0;

    constexpr Rect() = default;
    constexpr Rect(float x_, float y_, float w, float h) : x(x_), y(y_), width(w), height(h) {}
    bool operator==(const Rect&) const = default;

    constexpr float XMin() const { return x; }
    constexpr float YMin() const { return y; }
    // A negative width puts XMax below XMin, and Contains then accepts no point.
    constexpr float XMax() const { return x + width; }
    constexpr float YMax() const { return y + height; }
    constexpr Vector2 Min() const { return {x, y}; }
    constexpr Vector2 Max() const { return {x + width, y + height}; }
    constexpr Vector2 Size() const { return {width, height}; }
    constexpr Vector2 Center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    // Borders count as inside.
    constexpr bool Contains(const Vector2& p) const {
        // Rect{10, 20, 30, 40} contains (40, 60), its upper right corner. Two rectangles sharing
        // an edge both contain it.
        return p.x >= XMin() && p.x <= XMax() && p.y >= YMin() && p.y <= YMax();
    }
};

}  // namespace platform
