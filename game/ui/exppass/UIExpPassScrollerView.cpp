/*
 * Shows the base view, then has the controller rebuild its rows for the requested track.
 */
#include "game/ui/exppass/UIExpPassScrollerView.h"

void UIExpPassScrollerView::Show(Pass::Category category) {
    UIBaseView::Show();
    if (UIExpPassScrollerController* controller = uiExpPassScrollerController.Get())
        controller->SetScroller(category);
}
