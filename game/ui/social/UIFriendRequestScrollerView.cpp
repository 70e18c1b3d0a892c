/*
 * Shows the view first and then starts the load; without a controller nothing loads and `result`
 * is not called.
 */
#include "game/ui/social/UIFriendRequestScrollerView.h"

#include <utility>

void UIFriendRequestScrollerView::Show(std::function<void(int)> result) {
    UIItemBaseView::Show();
    if (UIFriendRequestScrollerController* controller = uiFriendRequestScrollerController.Get())
        controller->LoadData(std::move(result));
}
