#pragma once

#include "game/objects/BaseBalloon.h"

#include "vantor/Managed/Item.h"

#include <cstdint>

class IManagedItemView;

// The balloon over an idle reward counter: the reward item and the amount gathered, shown while there is something
// to collect; a click collects.
class IdleRewardBalloon : public BaseBalloon {
public:
    // Authored: the item view inside the balloon; optional.
    IManagedItemView* idleReward = nullptr;

    void Initialize(const Managed::Item& item, ClickCallback cbClick);
    void SetItem(const Managed::Item& item);
    // Shows the balloon for an amount above 0, hides it otherwise.
    void SetAmount(std::int64_t value);

private:
    using BaseBalloon::Initialize;
};
