#pragma once

#include "game/ui/delivery/UIDeliveryScrollerData.h"

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/ui/IRecyclingScrollListDelegate.h"
#include "engine/ui/RecyclingScrollList.h"

#include <vector>

// The delivery list's controller and the scroll list's delegate: the open orders of the board, one a row, those
// waiting for their reward first, then those out on delivery, then those to send.
class UIDeliveryScrollerController : public engine::Component, public engine::IRecyclingScrollListDelegate {
public:
    engine::Handle<engine::RecyclingScrollList> scroller;
    float rowHeight = 300.0f;
    float rowWidth = 880.0f;

    const std::vector<UIDeliveryScrollerData>& CurrentData() const { return _currentData; }

    void Awake() override;
    void OnDestroy() override;

    // One record per order row of every category, in table order.
    void LoadData();
    // The stored bouquet orders not yet rewarded, by state, the list back at its top.
    void SetScroller();

    int GetNumberOfCells(engine::RecyclingScrollList& list) override;
    float GetCellViewSize(engine::RecyclingScrollList& list, int dataIndex) override;
    engine::RecyclingCellView* GetCellView(engine::RecyclingScrollList& list, int dataIndex, int cellIndex) override;

private:
    std::vector<UIDeliveryScrollerData> _totalData;
    std::vector<UIDeliveryScrollerData> _currentData;
};
