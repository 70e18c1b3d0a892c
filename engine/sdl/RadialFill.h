#pragma once

#include "engine/camera/Rect.h"
#include "engine/core/Vector2.h"
#include "engine/ui/Image.h"

#include <vector>

namespace engine {

// The shown part of a radially filled image: a fan about the sweep's centre (the rectangle's centre for a full
// turn, the middle of the origin edge for a half turn, the origin corner for a quarter turn), from the origin
// side through `amount` of the sweep, clockwise or counter-clockwise. Points are in the rectangle's own space (y up).
class RadialFill {
public:
    // The fan's centre first, then the points of its rim in sweep order; fewer than three points when nothing is
    // shown. Methods other than the radial ones give the whole rectangle.
    static std::vector<Vector2> Polygon(Rect rect, Image::FillMethod method, int origin, bool clockwise, float amount);
};

} // namespace engine
