#include "game/ui/social/UIFriendScrollerView.h"

#include <utility>

void UIFriendScrollerView::Show(std::function<void(int)> result) {
    UIItemBaseView::Show();
    if (UIFriendScrollerController* controller = uiFriendScrollerController.Get())
        controller->LoadData(std::move(result));
}
