/*
 * Showing the tab shows the base view first, then has its controller, when one is set, load the
 * list afresh.
 */
#include "game/ui/mail/UIGiftScrollerView.h"

void UIGiftScrollerView::Show() {
    UIItemBaseView::Show();
    if (UIGiftScrollerController* controller = uiDeliveryScrollerController.Get())
        controller->LoadData();
}
