#pragma once

#include "engine/json/JsonRecord.h"

namespace Vantor::Utility {

// A colour with red, green, blue and alpha from 0 to 1; the default is transparent black.
struct Color {
    float r = 0.0f;
    float g = 0.0f;
    float b = 0.0f;
    float a = 0.0f;

    bool operator==(const Color&) const = default;

    ENGINE_RECORD(Color, r, g, b, a)
};

} // namespace Vantor::Utility
