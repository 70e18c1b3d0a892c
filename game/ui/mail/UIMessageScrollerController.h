#pragma once

#include "game/ui/UIMessageScrollerData.h"

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/events/Event.h"
#include "engine/routine/RoutineHandle.h"
#include "engine/ui/IRecyclingScrollListDelegate.h"
#include "engine/ui/RecyclingScrollList.h"

#include <vector>

// The delegate of the mail popup's message list: one row per listed mail, rebuilt from the server at each load.
class UIMessageScrollerController : public engine::Component, public engine::IRecyclingScrollListDelegate {
public:
    // Authored.
    engine::Handle<engine::RecyclingScrollList> scroller;
    engine::RecyclingScrollList::CellBuilder cellTemplate;
    float rowHeight = 220.0f;

    // Reloads every enabled list of this kind.
    static inline engine::Event<> ReloadMessageScrollerAction;

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    // Asks the mail handler for the mailbox under the waiting indicator and rebuilds the rows from it.
    void LoadData();
    const std::vector<UIMessageScrollerData>& Rows() const { return _totalData; }

    int GetNumberOfCells(engine::RecyclingScrollList& list) override;
    float GetCellViewSize(engine::RecyclingScrollList& list, int dataIndex) override;
    engine::RecyclingCellView* GetCellView(engine::RecyclingScrollList& list, int dataIndex, int cellIndex) override;

private:
    void BecomeDelegate();

    std::vector<UIMessageScrollerData> _totalData;
    engine::EventToken _reloadToken = 0;
    // Answers of a load that a later load overtook are dropped.
    int _generation = 0;
};
