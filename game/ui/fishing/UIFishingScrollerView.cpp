/*
 * Passes calls on to the grid controller: Preload loads the table rows that Show later filters by
 * kind, so Preload has to come first.
 */
#include "game/ui/fishing/UIFishingScrollerView.h"

#include "game/ui/fishing/UIFishingScrollerController.h"

void UIFishingScrollerView::Preload() {
    UIItemBaseView::Preload();
    if (UIFishingScrollerController* controller = uiFishingScrollerController.Get())
        controller->LoadData();
}

void UIFishingScrollerView::Show(Managed::ConsumablesCode code) {
    if (UIFishingScrollerController* controller = uiFishingScrollerController.Get())
        controller->SetScroller(code);
}
