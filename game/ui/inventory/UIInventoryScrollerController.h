#pragma once

#include "game/ui/inventory/UIInventoryScrollerData.h"

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Vector2.h"
#include "engine/ui/IRecyclingScrollListDelegate.h"
#include "engine/ui/RecyclingScrollList.h"

#include <functional>
#include <vector>

// The inventory grid's controller and the scroll list's delegate: per tab the things it can list, fixed at preload;
// a tab shows those held now, three to a row.
class UIInventoryScrollerController : public engine::Component, public engine::IRecyclingScrollListDelegate {
public:
    struct InventoryCategoryData {
        UIInventoryPopup::Category categoryType = UIInventoryPopup::Category::None;
        std::vector<UIInventoryScrollerData> data;
    };

    engine::Handle<engine::RecyclingScrollList> scroller;
    int numberOfCellsPerRow = 3;
    float rowHeight = 320.0f;
    engine::Vector2 cellSize{260.0f, 300.0f};
    float cellSpacing = 24.0f;

    const std::vector<UIInventoryScrollerData>& CurrentData() const { return _currentData; }

    void Awake() override;
    void OnDestroy() override;

    void LoadData();
    // The held things of that tab (an unknown tab keeps the last list as its source); isEmptyCategory hears whether
    // none is held.
    void SetData(UIInventoryPopup::Category category, const std::function<void(bool)>& isEmptyCategory);

    int GetNumberOfCells(engine::RecyclingScrollList& list) override;
    float GetCellViewSize(engine::RecyclingScrollList& list, int dataIndex) override;
    engine::RecyclingCellView* GetCellView(engine::RecyclingScrollList& list, int dataIndex, int cellIndex) override;

private:
    void Reload();

    std::vector<InventoryCategoryData> _totalData;
    std::vector<UIInventoryScrollerData> _currentData;
};
