#pragma once

#include "engine/core/Component.h"

#include <string>

namespace engine {

// The component on the root of a recycling list's cell. The list sets the data index it shows and the cell index
// (its place among the list's cells); a cell taken out of view goes back to the list's pool, inactive, and comes
// out again for another index.
class RecyclingCellView : public Component {
public:
    // Cells are pooled by identifier: one per cell template.
    const std::string& cellIdentifier() const { return _cellIdentifier; }
    void SetCellIdentifier(std::string identifier) { _cellIdentifier = std::move(identifier); }
    int dataIndex() const { return _dataIndex; }
    int cellIndex() const { return _cellIndex; }
    // Shown by the list (not waiting in its pool).
    bool active() const { return _active; }

    // Redraws the cell from its data; called by RecyclingScrollList::RefreshActiveCellViews.
    virtual void RefreshCellView() {}

private:
    friend class RecyclingScrollList;
    std::string _cellIdentifier;
    int _dataIndex = -1;
    int _cellIndex = -1;
    bool _active = false;
};

} // namespace engine
