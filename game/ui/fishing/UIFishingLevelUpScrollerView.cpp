/*
 * Forwards to the controller: Preload collects the aquarium fish from the table, and each Show
 * lists those owned now, so Preload must come first.
 */
#include "game/ui/fishing/UIFishingLevelUpScrollerView.h"

#include "game/ui/fishing/UIFishingLevelUpScrollerController.h"

void UIFishingLevelUpScrollerView::Preload() {
    UIItemBaseView::Preload();
    if (UIFishingLevelUpScrollerController* controller = uiFishingLevelUpScrollerController.Get())
        controller->LoadData();
}

void UIFishingLevelUpScrollerView::Show(Managed::AreaCode, int) {
    if (UIFishingLevelUpScrollerController* controller = uiFishingLevelUpScrollerController.Get())
        controller->ReloadScroller();
}
