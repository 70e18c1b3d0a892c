#pragma once

#include "game/ui/aquarium/UIAquariumDisplayScrollerData.h"

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Vector2.h"
#include "engine/ui/IRecyclingScrollListDelegate.h"
#include "engine/ui/RecyclingScrollList.h"
#include "engine/ui/Text.h"
#include "vantor/Localization/LocalizationData.h"

#include <vector>

// The display grid's controller and the scroll list's delegate: every aquarium fish kind, fixed at preload; a reload
// lists those the player holds, three to a row, or the no-fish text over an empty list.
class UIAquariumDisplayScrollerController : public engine::Component, public engine::IRecyclingScrollListDelegate {
public:
    engine::Handle<engine::RecyclingScrollList> scroller;
    int numberOfCellsPerRow = 3;
    float rowHeight = 320.0f;
    engine::Vector2 cellSize{260.0f, 300.0f};
    float cellSpacing = 24.0f;
    engine::Handle<engine::Text> emptyText;
    Vantor::Localization::LocalizationData localNoAmount;

    const std::vector<UIAquariumDisplayScrollerData>& TotalData() const { return _totalData; }
    const std::vector<UIAquariumDisplayScrollerData>& CurrentData() const { return _currentData; }

    void Awake() override;
    void OnDestroy() override;

    void LoadData();
    void ReloadScroller();

    int GetNumberOfCells(engine::RecyclingScrollList& list) override;
    float GetCellViewSize(engine::RecyclingScrollList& list, int dataIndex) override;
    engine::RecyclingCellView* GetCellView(engine::RecyclingScrollList& list, int dataIndex, int cellIndex) override;

private:
    void Reload();

    std::vector<UIAquariumDisplayScrollerData> _totalData;
    std::vector<UIAquariumDisplayScrollerData> _currentData;
};
