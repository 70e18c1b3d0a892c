#pragma once

#include "vantor/Managed/Item.h"

// What the salesman's popup hands back when it closes; the popup of the interface derives from this.
struct UIADSalesmanPopupTypes {
    struct Results {
        // The player watched the advert and took the reward.
        bool isOpenAD = false;
        Managed::Item reward;
    };
};
