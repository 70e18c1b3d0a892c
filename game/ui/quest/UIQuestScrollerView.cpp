/*
 * Passes a tab's requests on to its list controller; Show loads the category it is given without
 * storing it, so Preload and Reload keep to the authored _category.
 */
#include "game/ui/quest/UIQuestScrollerView.h"

void UIQuestScrollerView::Preload() {
    if (UIQuestScrollerController* controller = uiDeliveryScrollerController.Get())
        controller->LoadData(_category);
}

void UIQuestScrollerView::Show(Quest::Category category) {
    UIBaseView::Show();
    if (UIQuestScrollerController* controller = uiDeliveryScrollerController.Get())
        controller->LoadData(category);
}

void UIQuestScrollerView::Reload() {
    if (UIQuestScrollerController* controller = uiDeliveryScrollerController.Get())
        controller->LoadData(_category);
}
