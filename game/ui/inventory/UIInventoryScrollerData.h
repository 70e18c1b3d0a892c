#pragma once

#include "game/tables/shared/UIInventoryPopup.h"

#include "vantor/Managed/Item.h"

// One thing of the inventory grid: the tab it belongs to and the item with the amount held.
struct UIInventoryScrollerData {
    UIInventoryPopup::Category category = UIInventoryPopup::Category::None;
    Managed::Item managedItem;
};
