/*
 * Works out a grid of equal cells and places the children in it. CellCounts says how many columns
 * and rows the constraint or the rectangle allows, Compute fits that to the number of children and
 * derives an offset for each cell, and SetLayout applies the offsets. The size queries share the
 * same rules, but the width ones avoid Compute, so they don't depend on the group's current width.
 */
#include "engine/ui/GridLayoutGroup.h"

#include <algorithm>
#include <climits>
#include <cmath>

namespace engine {

namespace {

// Division rounded up: 7 children in lines of 3 need (7 + 2) / 3 = 3 lines. A divisor of 0 or less
// gives 0.
int CeilDiv(int a, int b) {
    return b <= 0 ? 0 : (a + b - 1) / b;
}

} // namespace

void GridLayoutGroup::SetConstraintCount(int count) {
    _constraintCount = std::max(1, count);
}

int GridLayoutGroup::FitCount(float available, float cell, float space) const {
    if (cell + space <= 0.0f)
        return INT_MAX;
    // n cells have only n - 1 gaps, so one gap is added to the available space before dividing:
    // 320 with cells of 100 and gaps of 10 gives 330 / 110 = 3. The 0.001 keeps rounding from
    // losing a cell that fits exactly. At least one cell is reported even when none fits.
    return std::max(1, static_cast<int>(std::floor((available + space + 0.001f) / (cell + space))));
}

void GridLayoutGroup::CellCounts(int childCount, int& countX, int& countY) const {
    const Vector2 size = GroupSize();
    if (_constraint == Constraint::FixedColumnCount) {
        countX = _constraintCount;
        // The other count follows from the children: 7 children in 3 columns make 3 rows.
        countY = childCount > countX ? CeilDiv(childCount, countX) : 1;
    } else if (_constraint == Constraint::FixedRowCount) {
        countY = _constraintCount;
        countX = childCount > countY ? CeilDiv(childCount, countY) : 1;
    } else {
        countX = FitCount(size.x - static_cast<float>(padding().horizontal()), _cellSize.x, _spacing.x);
        countY = FitCount(size.y - static_cast<float>(padding().vertical()), _cellSize.y, _spacing.y);
    }
}

int GridLayoutGroup::ColumnCount(int childCount) const {
    return Compute(childCount).columns;
}

int GridLayoutGroup::RowCount(int childCount) const {
    return Compute(childCount).rows;
}

GridLayoutGroup::Layout GridLayoutGroup::Compute(int childCount) const {
    Layout layout;
    int countX = 1;
    int countY = 1;
    CellCounts(childCount, countX, countY);
    const int n = std::max(childCount, 0);
    int cellsPerMainAxis = 0;
    if (_startAxis == StartAxis::Horizontal) {
        cellsPerMainAxis = countX;
        // No more columns than children, so that the block being aligned has no empty columns: 2
        // children where 5 would fit give 2 columns.
        layout.columns = std::clamp(countX, 1, std::max(n, 1));
        layout.rows = std::clamp(countY, 1, std::max(CeilDiv(n, cellsPerMainAxis), 1));
        // A flexible grid grows downwards as far as its children need, whatever its height.
        if (_constraint != Constraint::FixedRowCount)
            layout.rows = std::max(CeilDiv(n, cellsPerMainAxis), 1);
    } else {
        cellsPerMainAxis = countY;
        layout.rows = std::clamp(countY, 1, std::max(n, 1));
        layout.columns = std::clamp(countX, 1, std::max(CeilDiv(n, cellsPerMainAxis), 1));
        // Filling downwards, the columns grow as needed unless their number is fixed, mirroring
        // the rows above.
        if (_constraint != Constraint::FixedColumnCount)
            layout.columns = std::max(CeilDiv(n, cellsPerMainAxis), 1);
    }
    if (n == 0)
        layout.columns = layout.rows = 0;
    // Kept at 1 or more so that the spacing term, count minus one, does not go negative for an
    // empty grid.
    const int cx = std::max(layout.columns, 1);
    const int cy = std::max(layout.rows, 1);
    layout.requiredSize = {static_cast<float>(cx) * _cellSize.x + static_cast<float>(cx - 1) * _spacing.x,
                           static_cast<float>(cy) * _cellSize.y + static_cast<float>(cy - 1) * _spacing.y};
    const float startX = StartOffset(Axis::Horizontal, layout.requiredSize.x);
    const float startY = StartOffset(Axis::Vertical, layout.requiredSize.y);
    const bool flipX = _startCorner == Corner::UpperRight || _startCorner == Corner::LowerRight;
    const bool flipY = _startCorner == Corner::LowerLeft || _startCorner == Corner::LowerRight;
    layout.cellOffsets.reserve(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) {
        int posX = 0;
        int posY = 0;
        if (_startAxis == StartAxis::Horizontal) {
            posX = i % cellsPerMainAxis;
            posY = i / cellsPerMainAxis;
        } else {
            posX = i / cellsPerMainAxis;
            posY = i % cellsPerMainAxis;
        }
        // A start corner on the right or at the bottom mirrors the position within the block: in 3
        // columns, position 0 becomes 2.
        if (flipX)
            posX = cx - 1 - posX;
        if (flipY)
            posY = cy - 1 - posY;
        layout.cellOffsets.push_back({startX + (_cellSize.x + _spacing.x) * static_cast<float>(posX),
                                      startY + (_cellSize.y + _spacing.y) * static_cast<float>(posY)});
    }
    return layout;
}

float GridLayoutGroup::MinSize(Axis axis) const {
    const int n = static_cast<int>(RectChildren().size());
    if (axis == Axis::Horizontal) {
        // A flexible grid can shrink to a single column, so that is its minimum width.
        int cols = 1;
        if (_constraint == Constraint::FixedColumnCount)
            cols = _constraintCount;
        else if (_constraint == Constraint::FixedRowCount)
            cols = std::max(1, CeilDiv(n, _constraintCount));
        return PaddingOn(axis) + (_cellSize.x + _spacing.x) * static_cast<float>(cols) - _spacing.x;
    }
    // The height needs the real row count, which in a flexible grid depends on the group's current
    // size; set the width before asking for it.
    const int rows = Compute(n).rows;
    if (rows == 0)
        return PaddingOn(axis);
    return PaddingOn(axis) + (_cellSize.y + _spacing.y) * static_cast<float>(rows) - _spacing.y;
}

float GridLayoutGroup::PreferredSize(Axis axis) const {
    if (axis == Axis::Vertical)
        return MinSize(axis);
    const int n = static_cast<int>(RectChildren().size());
    int cols = 1;
    if (_constraint == Constraint::FixedColumnCount)
        cols = _constraintCount;
    else if (_constraint == Constraint::FixedRowCount)
        cols = std::max(1, CeilDiv(n, _constraintCount));
    else
        cols = std::max(1, static_cast<int>(std::ceil(std::sqrt(static_cast<double>(n)))));
    return PaddingOn(axis) + (_cellSize.x + _spacing.x) * static_cast<float>(cols) - _spacing.x;
}

void GridLayoutGroup::SetLayout() {
    const auto children = RectChildren();
    // The layout is computed once for exactly these children, so each index has its offset.
    const Layout layout = Compute(static_cast<int>(children.size()));
    for (size_t i = 0; i < children.size(); ++i) {
        SetChildAlongAxis(*children[i], Axis::Horizontal, layout.cellOffsets[i].x, _cellSize.x);
        SetChildAlongAxis(*children[i], Axis::Vertical, layout.cellOffsets[i].y, _cellSize.y);
    }
}

} // namespace engine
