#pragma once

#include "game/ui/UIItemBaseView.h"

#include "engine/core/Handle.h"
#include "vantor/Managed/ConsumablesCode.h"

class UIFishingScrollerController;

// The preparation popup's grid of fishing items, shown one kind at a time.
class UIFishingScrollerView : public UIItemBaseView {
public:
    engine::Handle<UIFishingScrollerController> uiFishingScrollerController;

    void Preload() override;
    using UIItemBaseView::Show;
    void Show(Managed::ConsumablesCode code);
    // The grid is shown by kind, never by area.
    void Show(Managed::AreaCode, int) override {}
};
