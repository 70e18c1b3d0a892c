#pragma once

#include "game/ui/store/UIStoreLinkScrollerData.h"

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/events/Event.h"
#include "engine/ui/IRecyclingScrollListDelegate.h"
#include "engine/ui/RecyclingScrollList.h"
#include "vantor/UI/ScrollerFlickSnap.h"

#include <vector>

// The strip of featured store rows over the lists, one page per link, paged by a swipe or the view's arrows. Built
// once per play scene: a single purchase bought meanwhile stays, locked, until the next scene.
class UIStoreLinkScrollerController : public engine::Component, public engine::IRecyclingScrollListDelegate {
public:
    // Authored.
    engine::Handle<engine::RecyclingScrollList> scroller;
    engine::Handle<ScrollerFlickSnap> flickSnap;
    engine::RecyclingScrollList::CellBuilder cellTemplate;
    // The width of one page: the strip's own, taken when it starts.
    float rowHeight = 0.0f;

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    void LoadData();
    void OnPurchaseSuccess(int id);

    const std::vector<UIStoreLinkScrollerData>& Links() const { return _data; }

    int GetNumberOfCells(engine::RecyclingScrollList& list) override;
    float GetCellViewSize(engine::RecyclingScrollList& list, int dataIndex) override;
    engine::RecyclingCellView* GetCellView(engine::RecyclingScrollList& list, int dataIndex, int cellIndex) override;

private:
    void BecomeDelegate();

    std::vector<UIStoreLinkScrollerData> _data;
    engine::EventToken _purchaseToken = 0;
};
