#pragma once

#include "game/ui/UICollectionPanelTypes.h"

#include "vantor/Managed/Code.h"

// One entry of the collection book: a visitor or an animal of the tables, and the tab it is listed in.
struct UICollectionScrollerData {
    int id = 0;
    Managed::Code ManagedCode = Managed::Code::None;
    UICollectionPanelTypes::Category collectionViewType = UICollectionPanelTypes::Category::None;

    // Whether the player has collected it, read from the storages at every call; false outside the two tabs.
    bool IsExist() const;
};
