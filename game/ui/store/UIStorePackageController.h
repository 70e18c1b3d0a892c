#pragma once

#include "game/ui/store/UIStorePackageScrollerData.h"

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/events/Event.h"
#include "engine/ui/IRecyclingScrollListDelegate.h"
#include "engine/ui/RecyclingScrollList.h"

#include <vector>

// The package tab's list: one card per package row in table order, leaving out hidden rows and sold-out single
// purchases. Rebuilt at every refresh pass, from the top.
class UIStorePackageController : public engine::Component, public engine::IRecyclingScrollListDelegate {
public:
    // Authored.
    engine::Handle<engine::RecyclingScrollList> scroller;
    engine::RecyclingScrollList::CellBuilder cellTemplate;
    float rowHeight = 560.0f;

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    void LoadData();
    void SetScroller(bool isSet, bool isManual);
    void OnPurchaseSuccess(int id);

    const std::vector<UIStorePackageScrollerData>& Rows() const { return _data; }

    int GetNumberOfCells(engine::RecyclingScrollList& list) override;
    float GetCellViewSize(engine::RecyclingScrollList& list, int dataIndex) override;
    engine::RecyclingCellView* GetCellView(engine::RecyclingScrollList& list, int dataIndex, int cellIndex) override;

    // A row bought once and for all that is sold out: no list shows it.
    static bool IsSoldOutSinglePurchase(int id);

private:
    void BecomeDelegate();

    std::vector<UIStorePackageScrollerData> _data;
    engine::EventToken _purchaseToken = 0;
};
