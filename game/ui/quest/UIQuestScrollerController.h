#pragma once

#include "game/ui/quest/UIQuestScrollerData.h"

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/ui/IRecyclingScrollListDelegate.h"
#include "engine/ui/RecyclingScrollList.h"

#include <vector>

// The quest list's delegate: one row per quest of a category, in the quest service's display order (rewardable,
// ongoing, rewarded).
class UIQuestScrollerController : public engine::Component, public engine::IRecyclingScrollListDelegate {
public:
    // Authored.
    engine::Handle<engine::RecyclingScrollList> scroller;
    engine::RecyclingScrollList::CellBuilder cellTemplate;
    float rowHeight = 240.0f;

    void Start() override;
    void OnDestroy() override;

    // Rebuilds the rows from the quest service and shows the list from its start.
    void LoadData(Quest::Category category);
    Quest::Category LatestCategory() const { return latestCategory; }
    const std::vector<UIQuestScrollerData>& Rows() const { return _totalData; }

    int GetNumberOfCells(engine::RecyclingScrollList& list) override;
    float GetCellViewSize(engine::RecyclingScrollList& list, int dataIndex) override;
    engine::RecyclingCellView* GetCellView(engine::RecyclingScrollList& list, int dataIndex, int cellIndex) override;

private:
    void BecomeDelegate();

    std::vector<UIQuestScrollerData> _totalData;
    Quest::Category latestCategory = Quest::Category::None;
};
