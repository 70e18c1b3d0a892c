#pragma once

#include "engine/ui/LayoutGroup.h"

namespace engine {

// Children in one row (horizontal) or one column (vertical), `spacing` apart. Along an axis the group controls, a
// child gets its preferred size (between its minimum and preferred when space is short) plus a share of any space
// left by its flexible size (every child counts as flexible 1 along an axis with force-expand); along an axis the
// group does not control, a child keeps its own size and only moves.
class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
public:
    float spacing() const { return _spacing; }
    void SetSpacing(float spacing) { _spacing = spacing; }
    bool childForceExpandWidth() const { return _forceExpandWidth; }
    void SetChildForceExpandWidth(bool expand) { _forceExpandWidth = expand; }
    bool childForceExpandHeight() const { return _forceExpandHeight; }
    void SetChildForceExpandHeight(bool expand) { _forceExpandHeight = expand; }
    bool childControlWidth() const { return _controlWidth; }
    void SetChildControlWidth(bool control) { _controlWidth = control; }
    bool childControlHeight() const { return _controlHeight; }
    void SetChildControlHeight(bool control) { _controlHeight = control; }
    bool reverseArrangement() const { return _reverse; }
    void SetReverseArrangement(bool reverse) { _reverse = reverse; }

    float MinSize(Axis axis) const override;
    float PreferredSize(Axis axis) const override;
    float FlexibleSize(Axis axis) const override;
    void SetLayout() override;

protected:
    explicit HorizontalOrVerticalLayoutGroup(bool vertical) : _vertical(vertical) {}

private:
    struct Totals {
        float min = 0.0f;
        float preferred = 0.0f;
        float flexible = 0.0f;
    };
    struct ChildSizes {
        float min = 0.0f;
        float preferred = 0.0f;
        float flexible = 0.0f;
    };
    ChildSizes SizesOf(const RectTransform& child, Axis axis) const;
    Totals CalcAlongAxis(Axis axis) const;
    void SetChildrenAlongAxis(Axis axis, const std::vector<RectTransform*>& children);

    bool _vertical;
    float _spacing = 0.0f;
    bool _forceExpandWidth = true;
    bool _forceExpandHeight = true;
    bool _controlWidth = false;
    bool _controlHeight = false;
    bool _reverse = false;
};

} // namespace engine
