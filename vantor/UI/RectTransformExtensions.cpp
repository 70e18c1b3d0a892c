/*
 * Maps each preset to a pair of anchor corners in parent fractions, with x running from left to
 * right and y from bottom to top. Equal corners pin the rectangle to a point; corners that differ
 * along an axis make it stretch with the parent there. This code leaves size and pivot alone.
 */
#include "vantor/UI/RectTransformExtensions.h"

void RectTransformExtensions::SetAnchor(engine::RectTransform& rect, AnchorPresets preset, int offsetX, int offsetY) {
    // The offsets are applied for every preset, including the one that leaves the anchors
    // unchanged.
    rect.SetAnchoredPosition({static_cast<float>(offsetX), static_cast<float>(offsetY)});
    auto set = [&rect](float minX, float minY, float maxX, float maxY) { rect.SetAnchors({minX, minY}, {maxX, maxY}); };
    switch (preset) {
    case AnchorPresets::TopLeft:
        set(0, 1, 0, 1);
        break;
    case AnchorPresets::TopCenter:
        set(0.5f, 1, 0.5f, 1);
        break;
    case AnchorPresets::TopRight:
        set(1, 1, 1, 1);
        break;
    case AnchorPresets::MiddleLeft:
        set(0, 0.5f, 0, 0.5f);
        break;
    case AnchorPresets::MiddleCenter:
        set(0.5f, 0.5f, 0.5f, 0.5f);
        break;
    case AnchorPresets::MiddleRight:
        set(1, 0.5f, 1, 0.5f);
        break;
    case AnchorPresets::BottomLeft:
        set(0, 0, 0, 0);
        break;
    case AnchorPresets::BottonCenter:
        set(0.5f, 0, 0.5f, 0);
        break;
    case AnchorPresets::BottomRight:
        set(1, 0, 1, 0);
        break;
    // Moves the rectangle by the offsets and keeps whatever anchors it had.
    case AnchorPresets::BottomStretch:
        break;
    case AnchorPresets::VertStretchLeft:
        set(0, 0, 0, 1);
        break;
    case AnchorPresets::VertStretchRight:
        set(1, 0, 1, 1);
        break;
    case AnchorPresets::VertStretchCenter:
        set(0.5f, 0, 0.5f, 1);
        break;
    // From (0, 1) to (1, 1): the full width of the parent, held at its top edge.
    case AnchorPresets::HorStretchTop:
        set(0, 1, 1, 1);
        break;
    case AnchorPresets::HorStretchMiddle:
        set(0, 0.5f, 1, 0.5f);
        break;
    case AnchorPresets::HorStretchBottom:
        set(0, 0, 1, 0);
        break;
    case AnchorPresets::StretchAll:
        set(0, 0, 1, 1);
        break;
    }
}
