#pragma once

#include "game/ui/reward/UIRewardScrollerData.h"

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/ui/IRecyclingScrollListDelegate.h"
#include "engine/ui/RecyclingScrollList.h"

#include <vector>

class UIRewardScrollerCell;

// Feeds the reward list: one cell per reward, in the order given, every cell `rowHeight` high.
class UIRewardScrollerController : public engine::Component, public engine::IRecyclingScrollListDelegate {
public:
    // Authored.
    engine::Handle<engine::RecyclingScrollList> scroller;
    // Makes a new cell from the list's one template.
    engine::RecyclingScrollList::CellBuilder cellTemplate;
    float rowHeight = 200.0f;

    void Start() override;

    // The rewards to list, shown from the top.
    void SetData(const std::vector<Managed::Item>& rewards);
    const std::vector<UIRewardScrollerData>& CurrentData() const { return _currentData; }

    int GetNumberOfCells(engine::RecyclingScrollList& list) override;
    float GetCellViewSize(engine::RecyclingScrollList& list, int dataIndex) override;
    engine::RecyclingCellView* GetCellView(engine::RecyclingScrollList& list, int dataIndex, int cellIndex) override;

    static constexpr const char* CellIdentifier = "RewardCell";

private:
    std::vector<UIRewardScrollerData> _currentData;
};
