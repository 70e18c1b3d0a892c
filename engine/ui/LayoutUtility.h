#pragma once

#include "engine/ui/RectTransform.h"

namespace engine {

// The sizes a widget asks of a layout, per axis (Horizontal: width, Vertical: height), in canvas units: those of its
// LayoutElement where set, else those its own layout group computes from its children, else none (0; an image with
// a known sprite size prefers that size). The preferred size is never below the minimum; the flexible size is 0
// unless set.
class LayoutUtility {
public:
    using Axis = RectTransform::Axis;

    static float GetMinSize(const RectTransform& rect, Axis axis);
    static float GetPreferredSize(const RectTransform& rect, Axis axis);
    static float GetFlexibleSize(const RectTransform& rect, Axis axis);
    static float GetMinHeight(const RectTransform& rect) { return GetMinSize(rect, Axis::Vertical); }
    static float GetPreferredHeight(const RectTransform& rect) { return GetPreferredSize(rect, Axis::Vertical); }
    static float GetMinWidth(const RectTransform& rect) { return GetMinSize(rect, Axis::Horizontal); }
    static float GetPreferredWidth(const RectTransform& rect) { return GetPreferredSize(rect, Axis::Horizontal); }
    // Whether the layout group of its parent leaves this widget alone.
    static bool IgnoresLayout(const RectTransform& rect);
};

} // namespace engine
