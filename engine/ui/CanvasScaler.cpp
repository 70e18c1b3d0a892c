/*
 * Turns a screen size and the reference resolution into one uniform scale, returning 1 early for
 * sizes that would upset the divisions or logarithms.
 */
#include "engine/ui/CanvasScaler.h"

#include <algorithm>
#include <cmath>

namespace engine {

float CanvasScaler::ScaleFactorFor(float screenWidth, float screenHeight) const {
    if (screenWidth < 1.0f || screenHeight < 1.0f || _referenceResolution.x < 1.0f || _referenceResolution.y < 1.0f)
        return 1.0f;
    const float ratioX = screenWidth / _referenceResolution.x;
    const float ratioY = screenHeight / _referenceResolution.y;
    switch (_screenMatchMode) {
    case ScreenMatchMode::Expand:
        return std::min(ratioX, ratioY);
    case ScreenMatchMode::Shrink:
        return std::max(ratioX, ratioY);
    case ScreenMatchMode::MatchWidthOrHeight:
        break;
    }
    const float match = std::clamp(_matchWidthOrHeight, 0.0f, 1.0f);
    // Blending logarithms treats doubling and halving as equal opposites: ratios 2 and 0.5 at
    // match 0.5 give 1, not 1.25.
    const float logScale = std::log2(ratioX) + (std::log2(ratioY) - std::log2(ratioX)) * match;
    return std::exp2(logScale);
}

} // namespace engine
