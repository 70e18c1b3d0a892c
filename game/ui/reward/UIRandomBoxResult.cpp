/*
 * Opens the panel through its base class, then puts the drawn item on its card.
 */
#include "game/ui/reward/UIRandomBoxResult.h"

#include "game/ui/UIManagedItem.h"

void UIRandomBoxResult::Open(const Managed::Item& reward, CloseCallback cbClose) {
    UIPanel::Open(std::move(cbClose));
    if (UIManagedItem* item = uiReward.Get())
        item->SetItem(reward);
}
