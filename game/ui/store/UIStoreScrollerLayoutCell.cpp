/*
 * Fills one section view of the store list with its title picture and item cells. Each SetData
 * gives the cells of the previous section back to the shared pool, then takes one per row and
 * places it in the grid. The section data is kept by pointer, not copied, so the caller must keep
 * it alive while the view uses it.
 */
#include "game/ui/store/UIStoreScrollerLayoutCell.h"

#include "game/ui/store/UIStoreCellPool.h"
#include "game/ui/store/UIStoreScrollerCell.h"

#include "game/data/AppDataManager.h"
#include "game/tables/TableContainer.h"

#include <string>

void UIStoreScrollerLayoutCell::SetData(int dataIndex, const UIStoreScrollerLayoutData* data, UIStoreCellPool* pool,
                                        float) {
    if (data == nullptr)
        return;
    _data = data;
    _dataIndex = dataIndex;
    gameObject().SetName("Section " + std::to_string(dataIndex));
    AppDataManager* app = AppDataManager::Instance();
    if (engine::Image* title = layoutTitle.Get(); title != nullptr && app != nullptr && app->Tables() != nullptr)
        title->SetSprite(app->Tables()->Store().GetLayoutIconSprite(data->layout));
    // Cells go back before any are taken, so the same ones can serve the new section.
    for (const engine::Handle<UIStoreScrollerCell>& cell : _uiCells)
        if (pool != nullptr)
            pool->Push(cell.Get());
    _uiCells.clear();
    engine::GameObject* grid = storeLayoutGroup.Get();
    if (pool == nullptr || grid == nullptr)
        return;
    for (const auto& row : data->tbUnits) {
        gameObject().SetActive(true);
        UIStoreScrollerCell* cell = pool->Pop(*grid);
        // A row is skipped when the pool has no cell to give, so Cells() can be shorter than the
        // section's rows.
        if (cell == nullptr)
            continue;
        // Named by the row, so that every cell of a section has a path of its own.
        cell->gameObject().SetName("Item " + std::to_string(row->id));
        _uiCells.emplace_back(cell);
        cell->SetItem(row);
    }
}
