#pragma once

#include "game/ui/exppass/UIExpPassScrollerData.h"

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/ui/IRecyclingScrollListDelegate.h"
#include "engine/ui/RecyclingScrollList.h"

#include <vector>

// The pass list's delegate: one row per step of the shown track, in table order.
class UIExpPassScrollerController : public engine::Component, public engine::IRecyclingScrollListDelegate {
public:
    // Authored.
    engine::Handle<engine::RecyclingScrollList> scroller;
    engine::RecyclingScrollList::CellBuilder cellTemplate;
    float rowHeight = 200.0f;

    void Start() override;
    void OnDestroy() override;

    // Rebuilds the rows of the track and shows the list from its start.
    void SetScroller(Pass::Category category);
    Pass::Category CategoryShown() const { return _category; }
    const std::vector<UIExpPassScrollerData>& Rows() const { return _currentData; }

    int GetNumberOfCells(engine::RecyclingScrollList& list) override;
    float GetCellViewSize(engine::RecyclingScrollList& list, int dataIndex) override;
    engine::RecyclingCellView* GetCellView(engine::RecyclingScrollList& list, int dataIndex, int cellIndex) override;

private:
    std::vector<UIExpPassScrollerData> _currentData;
    Pass::Category _category = Pass::Category::None;
};
