#pragma once

#include "game/ui/product/UIAreaProductScrollerData.h"

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Vector2.h"
#include "engine/ui/IRecyclingScrollListDelegate.h"
#include "engine/ui/RecyclingScrollList.h"
#include "vantor/Managed/AreaCode.h"

#include <vector>

// The area product grid's controller and the scroll list's delegate: the products of one area, four to a row.
class UIAreaProductScrollerController : public engine::Component, public engine::IRecyclingScrollListDelegate {
public:
    struct AreaData {
        Managed::AreaCode areaCode = Managed::AreaCode::None;
        std::vector<UIAreaProductScrollerData> data;
    };

    engine::Handle<engine::RecyclingScrollList> scroller;
    int numberOfCellsPerRow = 4;
    float rowHeight = 340.0f;
    engine::Vector2 cellSize{220.0f, 340.0f};
    float cellSpacing = 24.0f;

    const std::vector<AreaData>& AreaDataList() const { return _areaDataList; }
    const std::vector<UIAreaProductScrollerData>& Data() const { return _data; }

    void Awake() override;
    void OnDestroy() override;

    // Per area in the order given its product rows in table order; then the initial area is shown.
    void LoadData(const std::vector<Managed::AreaCode>& areaCodes, Managed::AreaCode initialAreaCode);
    // That area's products become the shown ones (an area without data leaves them) and the grid goes to the top.
    void ReloadArea(Managed::AreaCode areaCode);
    // Centres the row of the last shown entry of that product; an id not shown does nothing.
    void FocusProduct(int productID);

    int GetNumberOfCells(engine::RecyclingScrollList& list) override;
    float GetCellViewSize(engine::RecyclingScrollList& list, int dataIndex) override;
    engine::RecyclingCellView* GetCellView(engine::RecyclingScrollList& list, int dataIndex, int cellIndex) override;

private:
    std::vector<AreaData> _areaDataList;
    std::vector<UIAreaProductScrollerData> _data;
};
