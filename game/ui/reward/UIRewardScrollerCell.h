#pragma once

#include "game/ui/UIManagedItem.h"
#include "game/ui/reward/UIRewardScrollerData.h"

#include "engine/core/Handle.h"
#include "engine/ui/RecyclingCellView.h"

// One reward shown: the item's icon, name and amount. The popup's single reward uses one outside the list.
class UIRewardScrollerCell : public engine::RecyclingCellView {
public:
    // Authored.
    engine::Handle<UIManagedItem> managedItemContainer;

    void SetData(const UIRewardScrollerData& data);
};
