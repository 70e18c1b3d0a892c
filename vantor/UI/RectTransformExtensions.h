#pragma once

#include "engine/ui/RectTransform.h"

#include <cstdint>

enum class AnchorPresets : std::int32_t {
    TopLeft = 0,
    TopCenter = 1,
    TopRight = 2,
    MiddleLeft = 3,
    MiddleCenter = 4,
    MiddleRight = 5,
    BottomLeft = 6,
    BottonCenter = 7,
    BottomRight = 8,
    BottomStretch = 9,
    VertStretchLeft = 10,
    VertStretchRight = 11,
    VertStretchCenter = 12,
    HorStretchTop = 13,
    HorStretchMiddle = 14,
    HorStretchBottom = 15,
    StretchAll = 16,
};

// Docks a rectangle by an anchor preset.
class RectTransformExtensions {
public:
    // Sets the anchored position to the offsets, then the anchors by the preset (BottomStretch keeps them).
    static void SetAnchor(engine::RectTransform& rect, AnchorPresets preset, int offsetX = 0, int offsetY = 0);
};
