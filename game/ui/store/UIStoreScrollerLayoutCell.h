#pragma once

#include "game/ui/store/UIStoreScrollerLayoutData.h"

#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/ui/Image.h"
#include "engine/ui/RecyclingCellView.h"

#include <vector>

class UIStoreCellPool;
class UIStoreScrollerCell;

// One section of a store tab: the layout's title picture above a grid of the section's item cells, taken from the
// pool when the section is drawn and handed back when it is drawn again.
class UIStoreScrollerLayoutCell : public engine::RecyclingCellView {
public:
    // Authored: the grid that places the item cells, and the title.
    engine::Handle<engine::GameObject> storeLayoutGroup;
    engine::Handle<engine::Image> layoutTitle;

    void SetData(int dataIndex, const UIStoreScrollerLayoutData* data, UIStoreCellPool* pool, float width);

    const std::vector<engine::Handle<UIStoreScrollerCell>>& Cells() const { return _uiCells; }
    const UIStoreScrollerLayoutData* Data() const { return _data; }

private:
    const UIStoreScrollerLayoutData* _data = nullptr;
    int _dataIndex = 0;
    std::vector<engine::Handle<UIStoreScrollerCell>> _uiCells;
};
