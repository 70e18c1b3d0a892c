#pragma once

#include "game/ui/profile/UIEditIconScrollerData.h"

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Vector2.h"
#include "engine/ui/IRecyclingScrollListDelegate.h"
#include "engine/ui/RecyclingScrollList.h"

#include <vector>

// The delegate of the icon grid: every staff member, staff dress and visitor in table order, four a row.
class UIEditIconScrollerController : public engine::Component, public engine::IRecyclingScrollListDelegate {
public:
    // Authored.
    engine::Handle<engine::RecyclingScrollList> scroller;
    int numberOfCellsPerRow = 4;
    float rowHeight = 250.0f;
    engine::Vector2 cellSize{200.0f, 236.0f};
    float cellSpacing = 20.0f;

    void Awake() override;
    void OnDestroy() override;

    // Builds the entries from the tables and loads the list at the top.
    void LoadData();
    const std::vector<UIEditIconScrollerData>& Rows() const { return _data; }

    int GetNumberOfCells(engine::RecyclingScrollList& list) override;
    float GetCellViewSize(engine::RecyclingScrollList& list, int dataIndex) override;
    engine::RecyclingCellView* GetCellView(engine::RecyclingScrollList& list, int dataIndex, int cellIndex) override;

private:
    std::vector<UIEditIconScrollerData> _data;
};
