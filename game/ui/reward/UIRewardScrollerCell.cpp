/*
 * Hands the reward's item to the attached item view, and does nothing when none is attached.
 */
#include "game/ui/reward/UIRewardScrollerCell.h"

void UIRewardScrollerCell::SetData(const UIRewardScrollerData& data) {
    if (UIManagedItem* item = managedItemContainer.Get())
        item->SetItem(data.managedItem);
}
