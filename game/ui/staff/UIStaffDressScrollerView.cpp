/*
 * Ties the view to its list controller: Preload loads the dress table, and showing by staff code
 * filters it before the view appears, so Preload must come first.
 */
#include "game/ui/staff/UIStaffDressScrollerView.h"

void UIStaffDressScrollerView::Preload() {
    UIItemBaseView::Preload();
    if (UIStaffDressScrollerController* controller = uiStaffContentsScrollerController.Get())
        controller->LoadData();
}

void UIStaffDressScrollerView::Show(Managed::AreaCode, int) {
    UIItemBaseView::Show();
}

void UIStaffDressScrollerView::Show(Staff::Code code) {
    if (UIStaffDressScrollerController* controller = uiStaffContentsScrollerController.Get())
        controller->SetScroller(code);
    UIItemBaseView::Show();
}
