/*
 * Passes the reward item and its amount to an optional inner view and lets the amount alone decide
 * whether the balloon shows, so it also works with no view set.
 */
#include "game/objects/idle/IdleRewardBalloon.h"

#include "game/scenes/IManagedItemView.h"

#include <utility>

void IdleRewardBalloon::Initialize(const Managed::Item& item, ClickCallback cbClick) {
    BaseBalloon::Initialize(std::move(cbClick));
    SetItem(item);
}

void IdleRewardBalloon::SetItem(const Managed::Item& item) {
    if (idleReward != nullptr)
        idleReward->SetItem(item);
    SetAmount(item.amount);
}

void IdleRewardBalloon::SetAmount(std::int64_t value) {
    if (idleReward != nullptr)
        idleReward->SetAmount(value);
    if (value > 0)
        Show();
    else
        Hide();
}
