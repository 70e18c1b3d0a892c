#pragma once

#include "engine/core/Component.h"
#include "engine/core/Vector2.h"

namespace engine {

// Sizes a screen canvas from a reference resolution: the canvas is laid out in reference units and shown scaled
// to the screen. Expand (the default) picks the smaller of the width and height ratios, so the whole reference area
// always fits and the longer side of the screen gains room; Shrink picks the larger; MatchWidthOrHeight blends the
// two ratios logarithmically by `matchWidthOrHeight` (0: width, 1: height).
class CanvasScaler : public Component {
public:
    enum class ScreenMatchMode { MatchWidthOrHeight, Expand, Shrink };

    static constexpr Vector2 DefaultReferenceResolution{1080.0f, 2160.0f};

    Vector2 referenceResolution() const { return _referenceResolution; }
    void SetReferenceResolution(Vector2 resolution) { _referenceResolution = resolution; }
    ScreenMatchMode screenMatchMode() const { return _screenMatchMode; }
    void SetScreenMatchMode(ScreenMatchMode mode) { _screenMatchMode = mode; }
    float matchWidthOrHeight() const { return _matchWidthOrHeight; }
    void SetMatchWidthOrHeight(float match) { _matchWidthOrHeight = match; }
    // Pixels of a sprite that make one canvas unit at native size.
    float referencePixelsPerUnit() const { return _referencePixelsPerUnit; }
    void SetReferencePixelsPerUnit(float value) { _referencePixelsPerUnit = value; }

    // Screen pixels per canvas unit on a screen of this size (1 for a size or reference below one pixel).
    float ScaleFactorFor(float screenWidth, float screenHeight) const;

private:
    Vector2 _referenceResolution = DefaultReferenceResolution;
    ScreenMatchMode _screenMatchMode = ScreenMatchMode::Expand;
    float _matchWidthOrHeight = 0.0f;
    float _referencePixelsPerUnit = 100.0f;
};

} // namespace engine
