#pragma once

#include "vantor/Managed/Item.h"

// One reward of the reward popup's list.
struct UIRewardScrollerData {
    Managed::Item managedItem;
};
