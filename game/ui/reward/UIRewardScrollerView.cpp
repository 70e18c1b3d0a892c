/*
 * Forwards the rewards to the controller, which copies them and reloads the list; without a
 * controller they are dropped.
 */
#include "game/ui/reward/UIRewardScrollerView.h"

#include "game/ui/reward/UIRewardScrollerController.h"

void UIRewardScrollerView::SetData(const std::vector<Managed::Item>& rewards) {
    if (UIRewardScrollerController* controller = uiRewardScrollerController.Get())
        controller->SetData(rewards);
}
