/*
 * Each Show runs the base view's own first, then starts a fresh load.
 */
#include "game/ui/mail/UIMessageScrollerView.h"

void UIMessageScrollerView::Show() {
    UIItemBaseView::Show();
    if (UIMessageScrollerController* controller = uiDeliveryScrollerController.Get())
        controller->LoadData();
}
