#pragma once

#include "engine/core/Vector2.h"
#include "engine/json/JsonRecord.h"

namespace Vantor::Utility {

// A four-way heading. A diagonal step holds two flags at once; no movement holds none.
struct Direction2D {
    bool left = false;
    bool right = false;
    bool up = false;
    bool down = false;

    void Reset() { left = right = up = down = false; }

    // The heading from origin toward target; an axis on which both agree sets neither of its flags.
    void Set(engine::Vector2 origin, engine::Vector2 target) {
        left = origin.x > target.x;
        right = origin.x < target.x;
        down = origin.y > target.y;
        up = origin.y < target.y;
    }

    bool Equal(const Direction2D& other) const {
        return left == other.left && right == other.right && up == other.up && down == other.down;
    }

    ENGINE_RECORD(Direction2D, left, right, up, down)
};

} // namespace Vantor::Utility
