#pragma once

#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "vantor/Managed/Item.h"

// An item as the reward cells show it: its table icon and its amount with thousands grouping.
class UIRewardView {
public:
    UIRewardView() = delete;

    // Either widget may be missing; an item without a table row shows its amount with no icon.
    static void Show(engine::Image* icon, engine::Text* amount, const Managed::Item& item);
};
