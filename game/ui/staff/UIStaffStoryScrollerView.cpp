/*
 * Connects the story grid to the view: Preload loads the full story list, and Show with a staff
 * code filters it before the base view is shown, so Preload must come first.
 */
#include "game/ui/staff/UIStaffStoryScrollerView.h"

void UIStaffStoryScrollerView::Preload() {
    UIItemBaseView::Preload();
    if (UIStaffStoryScrollerController* controller = uiStaffStoryScrollerController.Get())
        controller->LoadData();
}

// Both arguments are ignored, and the grid keeps the staff member chosen last.
void UIStaffStoryScrollerView::Show(Managed::AreaCode, int) {
    UIItemBaseView::Show();
}

void UIStaffStoryScrollerView::Show(Staff::Code code) {
    if (UIStaffStoryScrollerController* controller = uiStaffStoryScrollerController.Get())
        controller->SetScroller(code);
    UIItemBaseView::Show();
}
