#pragma once

#include "engine/core/Vector2.h"
#include "engine/ui/LayoutGroup.h"

#include <vector>

namespace engine {

// Children in a grid of equal cells, filled from `startCorner` along `startAxis`. The number of columns is fixed
// (FixedColumnCount), follows from a fixed number of rows (FixedRowCount), or is as many as fit the group's width
// (Flexible). The computed layout is readable without applying it; an empty grid has no columns and no rows.
class GridLayoutGroup : public LayoutGroup {
public:
    enum class Corner { UpperLeft, UpperRight, LowerLeft, LowerRight };
    enum class StartAxis { Horizontal, Vertical };
    enum class Constraint { Flexible, FixedColumnCount, FixedRowCount };

    // Where each cell goes: its top-left corner measured from the group's top-left corner (x right, y down).
    struct Layout {
        int columns = 0;
        int rows = 0;
        // The block of cells without padding.
        Vector2 requiredSize{};
        std::vector<Vector2> cellOffsets;
    };

    Vector2 cellSize() const { return _cellSize; }
    void SetCellSize(Vector2 size) { _cellSize = size; }
    Vector2 spacing() const { return _spacing; }
    void SetSpacing(Vector2 spacing) { _spacing = spacing; }
    Corner startCorner() const { return _startCorner; }
    void SetStartCorner(Corner corner) { _startCorner = corner; }
    StartAxis startAxis() const { return _startAxis; }
    void SetStartAxis(StartAxis axis) { _startAxis = axis; }
    Constraint constraint() const { return _constraint; }
    void SetConstraint(Constraint constraint) { _constraint = constraint; }
    int constraintCount() const { return _constraintCount; }
    // At least 1.
    void SetConstraintCount(int count);

    // The columns the grid would use for `childCount` children at the group's current width.
    int ColumnCount(int childCount) const;
    int RowCount(int childCount) const;
    // The layout for `childCount` children in the group's current rectangle.
    Layout Compute(int childCount) const;
    // The layout of the current children.
    Layout Compute() const { return Compute(static_cast<int>(RectChildren().size())); }

    float MinSize(Axis axis) const override;
    float PreferredSize(Axis axis) const override;
    void SetLayout() override;

private:
    // Columns and rows the rectangle (or the constraint) allows, before clamping to the children.
    void CellCounts(int childCount, int& countX, int& countY) const;
    int FitCount(float available, float cell, float space) const;

    Vector2 _cellSize{100.0f, 100.0f};
    Vector2 _spacing{};
    Corner _startCorner = Corner::UpperLeft;
    StartAxis _startAxis = StartAxis::Horizontal;
    Constraint _constraint = Constraint::Flexible;
    int _constraintCount = 2;
};

} // namespace engine
