#pragma once

#include "engine/json/JsonRecord.h"

namespace Vantor::Utility {

// A closed interval of floats, both ends included.
struct Boundary {
    float min = 0.0f;
    float max = 0.0f;

    bool Contains(float value) const { return min <= value && value <= max; }

    ENGINE_RECORD(Boundary, min, max)
};

} // namespace Vantor::Utility
