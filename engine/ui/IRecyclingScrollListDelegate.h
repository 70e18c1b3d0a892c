#pragma once

namespace engine {

class RecyclingCellView;
class RecyclingScrollList;

// What a recycling list asks of the code that owns its data.
class IRecyclingScrollListDelegate {
public:
    virtual ~IRecyclingScrollListDelegate() = default;
    // The number of cells.
    virtual int GetNumberOfCells(RecyclingScrollList& list) = 0;
    // The size of cell `dataIndex` along the scroll direction, in canvas units.
    virtual float GetCellViewSize(RecyclingScrollList& list, int dataIndex) = 0;
    // The cell that shows `dataIndex`: a cell taken from RecyclingScrollList::GetCellView, filled with its data.
    virtual RecyclingCellView* GetCellView(RecyclingScrollList& list, int dataIndex, int cellIndex) = 0;
};

} // namespace engine
