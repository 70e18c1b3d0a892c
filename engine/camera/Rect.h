/*
 * A plain value type for a rectangle, with edges and centre derived from the stored corner and
 * size.
 */
#pragma once

#include "engine/core/Vector2.h"

namespace engine {

// An axis-aligned rectangle by its lower-left corner, width and height.
struct Rect {
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;

    constexpr Rect() = default;
    constexpr Rect(float x_, float y_, float width_, float height_) : x(x_), y(y_), width(width_), height(height_) {}

    constexpr float xMax() const { return x + width; }
    constexpr float yMax() const { return y + height; }
    constexpr Vector2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    // Left and lower edges count as inside, right and upper ones do not, so a point on an edge
    // shared by two neighbours belongs to one.
    constexpr bool Contains(Vector2 p) const { return p.x >= x && p.x < xMax() && p.y >= y && p.y < yMax(); }
    constexpr bool operator==(const Rect&) const = default;
};

} // namespace engine
