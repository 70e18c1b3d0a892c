#pragma once

#include "engine/core/Component.h"
#include "engine/core/InstanceList.h"
#include "engine/ui/RectOffset.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextAnchor.h"

#include <vector>

namespace engine {

// The base of the groups that place their children: the padding inside the group's rectangle, where the block of
// children sits when it does not fill it, and the sizes the group asks of its own parent. Children are the active
// child widgets that do not ignore layout, in sibling order. The layout pass (UILayout) calls SetLayout.
class LayoutGroup : public Component {
public:
    using Axis = RectTransform::Axis;

    const RectOffset& padding() const { return _padding; }
    void SetPadding(RectOffset padding) { _padding = padding; }
    TextAnchor childAlignment() const { return _childAlignment; }
    void SetChildAlignment(TextAnchor alignment) { _childAlignment = alignment; }

    std::vector<RectTransform*> RectChildren() const;
    virtual float MinSize(Axis axis) const = 0;
    virtual float PreferredSize(Axis axis) const = 0;
    virtual float FlexibleSize(Axis /*axis*/) const { return 0.0f; }
    // Places (and, where the group controls them, sizes) the children in the group's current rectangle.
    virtual void SetLayout() = 0;

protected:
    // The offset from the group's left (or top) edge at which a block of `requiredSpace` starts, by alignment.
    float StartOffset(Axis axis, float requiredSpace) const;
    // 0 left/top, 0.5 centre, 1 right/bottom.
    float AlignmentOnAxis(Axis axis) const;
    // Anchors the child to the group's top-left corner and puts its left (or top) edge at `pos` from the group's
    // left (top) edge, with `size` along the axis (a negative size keeps its own).
    static void SetChildAlongAxis(RectTransform& child, Axis axis, float pos, float size = -1.0f);
    Vector2 GroupSize() const;
    float PaddingOn(Axis axis) const {
        return axis == Axis::Horizontal ? static_cast<float>(_padding.horizontal())
                                        : static_cast<float>(_padding.vertical());
    }

private:
    RectOffset _padding;
    TextAnchor _childAlignment = TextAnchor::UpperLeft;
    InstanceList<LayoutGroup>::Member _instance{this};
};

} // namespace engine
