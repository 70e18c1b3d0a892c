/*
 * Passes the popup's calls on to the grid controller: Preload collects the fish kinds, and each
 * Show filters them again by stock, so Preload must come first.
 */
#include "game/ui/aquarium/UIAquariumDisplayScrollerView.h"

#include "game/ui/aquarium/UIAquariumDisplayScrollerController.h"

void UIAquariumDisplayScrollerView::Preload() {
    if (UIAquariumDisplayScrollerController* controller = uiAquariumDisplayScrollerController.Get())
        controller->LoadData();
}

void UIAquariumDisplayScrollerView::Show(Managed::AreaCode, int) {
    if (UIAquariumDisplayScrollerController* controller = uiAquariumDisplayScrollerController.Get())
        controller->ReloadScroller();
}
