/*
 * Shows the two-tab grid by handing the work to the controller: Preload loads the lists, and Show
 * picks one and schedules the focus. Preload has to come first, because ReloadType selects from
 * the lists loaded there.
 */
#include "game/ui/collection/UICollectionScrollerView.h"

#include "game/ui/collection/UICollectionScrollerController.h"

#include "engine/routine/Waits.h"

void UICollectionScrollerView::Preload() {
    UIBaseView::Preload();
    if (UICollectionScrollerController* controller = uiVisitorCollectionScrollerController.Get())
        controller->LoadData(GetCollectionType());
}

void UICollectionScrollerView::Show(Category category, int focusID) {
    UIBaseView::Show();
    if (UICollectionScrollerController* controller = uiVisitorCollectionScrollerController.Get())
        controller->ReloadType(category);
    // Follows ReloadType, which fills the list that the id is looked up in.
    FocusNextFrame(focusID);
}

void UICollectionScrollerView::OnUpdateCategory(Category type) {
    Show(type, 0);
}

void UICollectionScrollerView::FocusNextFrame(int focusID) {
    if (focusID > 0)
        StartRoutine(FocusAfterAFrame(focusID));
}

std::vector<UICollectionScrollerView::Category> UICollectionScrollerView::GetCollectionType() {
    return {Category::Visitor, Category::Animal};
}

engine::Routine UICollectionScrollerView::FocusAfterAFrame(int focusID) {
    co_await engine::NextFrame{};
    // The handle is resolved after the wait, since the controller may have gone in the meantime.
    if (UICollectionScrollerController* controller = uiVisitorCollectionScrollerController.Get())
        controller->FocusCollection(focusID);
}
