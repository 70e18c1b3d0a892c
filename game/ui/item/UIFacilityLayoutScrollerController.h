#pragma once

#include "game/ui/item/UIFacilityLayoutScrollerData.h"

#include "game/tables/defines/FacilityLayout.h"

#include "engine/assets/ObjectTemplate.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/ui/IRecyclingScrollListDelegate.h"
#include "engine/ui/RecyclingScrollList.h"
#include "vantor/Managed/AreaCode.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

// The facility list of the item panel: per area, one entry per slot in table order, the grouped slots merged into
// one entry where the first of them stands. An entry expands or collapses with an animation during which the list
// keeps its height: the trailing padder takes up what the entry has not grown yet.
class UIFacilityLayoutScrollerController : public engine::Component, public engine::IRecyclingScrollListDelegate {
public:
    static constexpr std::string_view CellIdentifier = "UIFacilityLayoutScrollerCell";
    static constexpr float LookAhead = 500.0f;

    struct AreaData {
        Managed::AreaCode areaCode = Managed::AreaCode::None;
        std::vector<std::shared_ptr<UIFacilityLayoutScrollerData>> data;
    };

    // Authored.
    engine::Handle<engine::RecyclingScrollList> scroller;
    engine::RecyclingScrollList::CellBuilder cellTemplate;
    // The facility cells' template and how many are made up front.
    std::shared_ptr<const engine::ObjectTemplate> facilityCellTemplate;
    int preloadNumFacilityCell = 40;
    float cellHeightAndEmpty = 314.0f;
    float cellWidthAndEmpty = 224.0f;
    float cellTitleHeight = 100.0f;
    engine::Ease cellTweenType = engine::Ease::OutQuad;
    float tweenTimeExpand = 0.5f;
    float tweenTimeCollapse = 0.5f;
    // Used when the list has no width yet when the data are loaded.
    float defaultWidth = 0.0f;

    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;

    void LoadData(const std::vector<Managed::AreaCode>& areaCodes, Managed::AreaCode initialAreaCode);
    void ReloadArea(Managed::AreaCode areaCode);
    void FocusLayout(FacilityLayout::Code layoutCode);
    // Rows needed for that many cells.
    int GetColumn(int unitsAmount) const;

    void InitializeTween(int dataIndex, int cellViewIndex, float expandedSize);
    void TweenUpdated(int dataIndex, int cellViewIndex, float newValue, float delta);
    void TweenEnd(int dataIndex, int cellViewIndex);

    int GetNumberOfCells(engine::RecyclingScrollList& list) override;
    float GetCellViewSize(engine::RecyclingScrollList& list, int dataIndex) override;
    engine::RecyclingCellView* GetCellView(engine::RecyclingScrollList& list, int dataIndex, int cellIndex) override;

    const std::vector<std::shared_ptr<UIFacilityLayoutScrollerData>>& Data() const { return _data; }
    const std::vector<AreaData>& Areas() const { return _areaDataList; }
    Managed::AreaCode ShownArea() const { return _shownArea; }
    float ScrollerWidth() const { return _scrollerWidth; }
    int Columns() const;

private:
    void ReloadKeepingScroll();

    std::vector<AreaData> _areaDataList;
    std::vector<std::shared_ptr<UIFacilityLayoutScrollerData>> _data;
    Managed::AreaCode _shownArea = Managed::AreaCode::None;
    bool _lastPadderActive = false;
    float _lastPadderSize = 0.0f;
    float _scrollerWidth = 0.0f;
    bool _loaded = false;
};
