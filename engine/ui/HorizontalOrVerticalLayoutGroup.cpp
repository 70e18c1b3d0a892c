/*
 * Lays children out in a row or a column with one piece of code for both, treating the two axes
 * separately. On the axis the children follow, sizes add up and spare space is shared out; on the
 * other axis each child is placed on its own and the largest one sets the group's size. SizesOf
 * supplies a child's sizes to both the measuring in CalcAlongAxis and the placing in
 * SetChildrenAlongAxis, so the two agree. Nothing is cached: each size query walks the children
 * again.
 */
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"

#include "engine/ui/LayoutUtility.h"

#include <algorithm>

namespace engine {

HorizontalOrVerticalLayoutGroup::ChildSizes HorizontalOrVerticalLayoutGroup::SizesOf(const RectTransform& child,
                                                                                     Axis axis) const {
    const bool horizontal = axis == Axis::Horizontal;
    const bool control = horizontal ? _controlWidth : _controlHeight;
    const bool expand = horizontal ? _forceExpandWidth : _forceExpandHeight;
    ChildSizes s;
    if (!control) {
        // Without control, the child's own size serves as both minimum and preferred, so shrinking
        // never applies to it.
        s.min = horizontal ? child.sizeDelta().x : child.sizeDelta().y;
        s.preferred = s.min;
    } else {
        s.min = LayoutUtility::GetMinSize(child, axis);
        s.preferred = LayoutUtility::GetPreferredSize(child, axis);
        s.flexible = LayoutUtility::GetFlexibleSize(child, axis);
    }
    if (expand)
        s.flexible = std::max(s.flexible, 1.0f);
    return s;
}

HorizontalOrVerticalLayoutGroup::Totals HorizontalOrVerticalLayoutGroup::CalcAlongAxis(Axis axis) const {
    const float pad = PaddingOn(axis);
    Totals t{pad, pad, 0.0f};
    // True when `axis` runs across the arrangement: the height of a row or the width of a column.
    const bool alongOtherAxis = _vertical != (axis == Axis::Vertical);
    const auto children = RectChildren();
    for (const RectTransform* child : children) {
        const ChildSizes s = SizesOf(*child, axis);
        if (alongOtherAxis) {
            t.min = std::max(s.min + pad, t.min);
            t.preferred = std::max(s.preferred + pad, t.preferred);
            t.flexible = std::max(s.flexible, t.flexible);
        } else {
            t.min += s.min + _spacing;
            t.preferred += s.preferred + _spacing;
            t.flexible += s.flexible;
        }
    }
    if (!alongOtherAxis && !children.empty()) {
        // The loop adds a gap after every child, so the last one is taken off again. Three
        // children of 50 with spacing 10 and padding 20 come to 20 + 180 - 10 = 190.
        t.min -= _spacing;
        t.preferred -= _spacing;
    }
    t.preferred = std::max(t.min, t.preferred);
    return t;
}

float HorizontalOrVerticalLayoutGroup::MinSize(Axis axis) const {
    return CalcAlongAxis(axis).min;
}

float HorizontalOrVerticalLayoutGroup::PreferredSize(Axis axis) const {
    return CalcAlongAxis(axis).preferred;
}

float HorizontalOrVerticalLayoutGroup::FlexibleSize(Axis axis) const {
    return CalcAlongAxis(axis).flexible;
}

void HorizontalOrVerticalLayoutGroup::SetChildrenAlongAxis(Axis axis, const std::vector<RectTransform*>& children) {
    const bool horizontal = axis == Axis::Horizontal;
    const Vector2 groupSize = GroupSize();
    const float size = horizontal ? groupSize.x : groupSize.y;
    const bool control = horizontal ? _controlWidth : _controlHeight;
    const float alignment = AlignmentOnAxis(axis);
    const bool alongOtherAxis = _vertical != (axis == Axis::Vertical);
    if (alongOtherAxis) {
        const float inner = size - PaddingOn(axis);
        for (RectTransform* child : children) {
            const ChildSizes s = SizesOf(*child, axis);
            const float required = std::clamp(inner, s.min, s.flexible > 0.0f ? size : s.preferred);
            const float start = StartOffset(axis, required);
            if (control) {
                SetChildAlongAxis(*child, axis, start, required);
            } else {
                // The child keeps its own size and is aligned within the space it was given.
                const float own = horizontal ? child->sizeDelta().x : child->sizeDelta().y;
                SetChildAlongAxis(*child, axis, start + (required - own) * alignment);
            }
        }
        return;
    }
    const Totals totals = CalcAlongAxis(axis);
    float pos = horizontal ? static_cast<float>(padding().left) : static_cast<float>(padding().top);
    float flexibleMultiplier = 0.0f;
    const float surplus = size - totals.preferred;
    if (surplus > 0.0f) {
        if (totals.flexible == 0.0f)
            pos = StartOffset(axis, totals.preferred - PaddingOn(axis));
        else
            flexibleMultiplier = surplus / totals.flexible;
    }
    float minMaxLerp = 0.0f;
    if (totals.min != totals.preferred)
        minMaxLerp = std::clamp((size - totals.min) / (totals.preferred - totals.min), 0.0f, 1.0f);
    for (RectTransform* child : children) {
        const ChildSizes s = SizesOf(*child, axis);
        const float childSize = s.min + (s.preferred - s.min) * minMaxLerp + s.flexible * flexibleMultiplier;
        if (control) {
            SetChildAlongAxis(*child, axis, pos, childSize);
        } else {
            const float own = horizontal ? child->sizeDelta().x : child->sizeDelta().y;
            // The child is aligned inside its slot without being resized: a width of 60 in a slot
            // of 100 at alignment 0.5 starts 20 further on.
            SetChildAlongAxis(*child, axis, pos + (childSize - own) * alignment);
        }
        // Moves on by the slot and not by the child's own size, so the slots stay `spacing` apart.
        pos += childSize + _spacing;
    }
}

void HorizontalOrVerticalLayoutGroup::SetLayout() {
    // A local copy, so reversing it leaves the order of the objects themselves alone.
    auto children = RectChildren();
    if (_reverse)
        std::reverse(children.begin(), children.end());
    // Widths are set before heights, so a child's height that depends on its width is measured at
    // the new width.
    SetChildrenAlongAxis(Axis::Horizontal, children);
    SetChildrenAlongAxis(Axis::Vertical, children);
}

} // namespace engine
