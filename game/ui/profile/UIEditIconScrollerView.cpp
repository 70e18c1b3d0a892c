/*
 * Loads the portraits on Preload and shows the grid without regard to area or focus id, neither of
 * which applies to portraits.
 */
#include "game/ui/profile/UIEditIconScrollerView.h"

void UIEditIconScrollerView::Preload() {
    UIItemBaseView::Preload();
    if (UIEditIconScrollerController* controller = uiEditIconScrollerController.Get())
        controller->LoadData();
}

void UIEditIconScrollerView::Show(Managed::AreaCode, int) {
    UIItemBaseView::Show();
}
