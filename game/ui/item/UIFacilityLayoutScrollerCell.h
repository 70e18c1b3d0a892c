#pragma once

#include "game/ui/item/UIFacilityLayoutScrollerData.h"

#include "game/tables/defines/FacilityLayout.h"

#include "engine/core/Handle.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RecyclingCellView.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

class UIFacilityCell;
class UIFacilityLayoutScrollerCellTitle;

// The view of one facility list entry: the title over a grid of pooled facility cells. Collapsed, a slot shows the
// facility in use and then those not bought yet, one row at most; expanded, all its facilities. A group shows the
// first facility of each of its slots.
class UIFacilityLayoutScrollerCell : public engine::RecyclingCellView {
public:
    using InitializeTween = std::function<void(int dataIndex, int cellViewIndex, float expandedSize)>;
    using UpdateTween = std::function<void(int dataIndex, int cellViewIndex, float newValue, float delta)>;
    using EndTween = std::function<void(int dataIndex, int cellViewIndex)>;

    // Authored.
    engine::Handle<UIFacilityLayoutScrollerCellTitle> uiTitle;
    engine::Handle<engine::GridLayoutGroup> facilityLayoutGroup;
    engine::Handle<engine::LayoutElement> layoutElement;

    void SetData(int dataIndex, std::shared_ptr<UIFacilityLayoutScrollerData> data, const std::string& poolName,
                 float width, InitializeTween initializeTween, UpdateTween updateTween, EndTween endTween);
    void SetLayoutSize(float width, int unitsAmount);
    void OnClickExpand();
    // Animates the entry from its old size to its new one; each step is reported to the list.
    void BeginTween();

    int NumItemsInRow() const { return _numitemsInRow; }
    float TotalHeight() const { return _totalHeight; }
    FacilityLayout::Code LayoutCode() const { return _layoutCode; }
    // The facility cells shown now, in order.
    std::vector<UIFacilityCell*> ShownCells() const;

    void OnDestroy() override;

private:
    void SetLayoutData(const std::string& poolName, float width);
    void SetLayoutGroupData(const std::string& poolName, float width);
    void ReturnCells(const std::string& poolName);
    UIFacilityCell* TakeCell(const std::string& poolName);
    void SetShownSize();

    int _dataIndex = -1;
    std::shared_ptr<UIFacilityLayoutScrollerData> _data;
    FacilityLayout::Code _layoutCode = FacilityLayout::Code::None;
    std::string _poolName;
    InitializeTween _initializeTween;
    UpdateTween _updateTween;
    EndTween _endTween;
    int _numitemsInRow = 0;
    float _totalHeight = 0.0f;
    std::vector<engine::Handle<UIFacilityCell>> _uiCells;
};
