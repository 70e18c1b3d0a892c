/*
 * Hands out store cells from a stack of inactive ones and builds another through cellTemplate only
 * when no live spare is left; Push returns a cell to the stack.
 */
#include "game/ui/store/UIStoreCellPool.h"

#include "game/ui/store/UIStoreScrollerCell.h"

void UIStoreCellPool::Preload(int count) {
    // _made also counts cells now in use, so Preload(10) after four were made builds six, not ten.
    while (_made < count && cellTemplate) {
        UIStoreScrollerCell* cell = cellTemplate(gameObject());
        if (cell == nullptr)
            return;
        ++_made;
        Push(cell);
    }
}

UIStoreScrollerCell* UIStoreCellPool::Pop(engine::GameObject& parent) {
    UIStoreScrollerCell* cell = nullptr;
    // A spare whose handle no longer resolves is dropped and the next one tried.
    while (cell == nullptr && !_spare.empty()) {
        cell = _spare.back().Get();
        _spare.pop_back();
    }
    if (cell == nullptr) {
        if (!cellTemplate)
            return nullptr;
        cell = cellTemplate(parent);
        if (cell == nullptr)
            return nullptr;
        ++_made;
    }
    cell->gameObject().SetParent(&parent, false);
    cell->gameObject().SetActive(true);
    return cell;
}

void UIStoreCellPool::Push(UIStoreScrollerCell* cell) {
    if (cell == nullptr)
        return;
    cell->gameObject().SetActive(false);
    cell->gameObject().SetParent(&gameObject(), false);
    _spare.emplace_back(cell);
}
