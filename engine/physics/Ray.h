#pragma once

#include "engine/core/Vector3.h"

namespace engine {

// A half-line from `origin` along `direction` (kept at length 1; a zero direction stays zero).
struct Ray {
    Vector3 origin{};
    Vector3 direction{0.0f, 0.0f, 1.0f};

    constexpr Ray() = default;
    Ray(Vector3 origin_, Vector3 direction_) : origin(origin_), direction(direction_.Normalized()) {}

    Vector3 GetPoint(float distance) const { return origin + direction * distance; }
};

} // namespace engine
