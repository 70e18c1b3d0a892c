#pragma once

#include "game/ui/item/UIAreaScrollerData.h"

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/ui/IRecyclingScrollListDelegate.h"
#include "engine/ui/RecyclingScrollList.h"
#include "vantor/Managed/AreaCode.h"

#include <functional>
#include <string_view>
#include <vector>

// The horizontal strip of areas above the facility and product lists: the player picks the area whose entries are
// listed. Focusing an area selects it without calling back: the caller reloads its own list.
class UIAreaScrollerController : public engine::Component, public engine::IRecyclingScrollListDelegate {
public:
    static constexpr std::string_view CellIdentifier = "UIAreaScrollerCell";

    // Authored.
    engine::Handle<engine::RecyclingScrollList> scroller;
    engine::RecyclingScrollList::CellBuilder cellTemplate;
    float cellWidth = 100.0f;

    void Awake() override;
    void OnDestroy() override;

    void LoadData(const std::vector<Managed::AreaCode>& areaCodeList, Managed::AreaCode initialAreaCode,
                  std::function<void(Managed::AreaCode)> cbUpdateArea);
    void FocusArea(Managed::AreaCode areaCode);
    // The area of the first selected entry; None when none is selected.
    Managed::AreaCode GetCurrentAreaCode() const;
    void OnClickCell(int dataIndex, int cellViewIndex);

    const std::vector<UIAreaScrollerData>& Data() const { return _data; }

    int GetNumberOfCells(engine::RecyclingScrollList& list) override;
    float GetCellViewSize(engine::RecyclingScrollList& list, int dataIndex) override;
    engine::RecyclingCellView* GetCellView(engine::RecyclingScrollList& list, int dataIndex, int cellIndex) override;

private:
    void Select(int dataIndex);
    void ReloadKeepingPosition();

    std::vector<UIAreaScrollerData> _data;
    std::function<void(Managed::AreaCode)> _cbUpdateArea;
};
