#include "game/ui/social/UIRecommendScrollerView.h"

#include <utility>

void UIRecommendScrollerView::Show(std::function<void(bool)> result) {
    UIItemBaseView::Show();
    if (UIRecommendScrollerController* controller = uiFriendScrollerController.Get())
        controller->LoadData(std::move(result));
}
