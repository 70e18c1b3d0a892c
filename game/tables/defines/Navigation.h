#pragma once

#include "engine/json/JsonRecord.h"
#include "game/tables/defines/FacilityLayout.h"
#include "game/tables/shared/UIItemPanelTypes.h"
#include "vantor/Domain/Store.h"
#include "vantor/Managed/AreaCode.h"

// A quest's hint on where to go: which button to point at, which panel to open with which settings, and which area
// the camera moves to. Authored in a quest row and carried by the quest guide notification.
class Navigation {
public:
    struct ItemPanelParameter {
        UIItemPanelTypes::Category category = UIItemPanelTypes::Category::None;
        Managed::AreaCode areaCode = Managed::AreaCode::None;
        FacilityLayout::Code facilityLayoutCode = FacilityLayout::Code::None;
        int focusID = 0;

        ENGINE_RECORD(ItemPanelParameter, category, areaCode, facilityLayoutCode, focusID)
    };

    struct FacilityPanelParameter {
        int facilityID = 0;

        ENGINE_RECORD(FacilityPanelParameter, facilityID)
    };

    struct AreaProductPanelParameter {
        int areaProductID = 0;

        ENGINE_RECORD(AreaProductPanelParameter, areaProductID)
    };

    struct StaffPanelParameter {
        int staffID = 0;

        ENGINE_RECORD(StaffPanelParameter, staffID)
    };

    struct StorePanelParameter {
        Store::Category category = Store::Category::None;

        ENGINE_RECORD(StorePanelParameter, category)
    };

    struct StoreItemPurchaseProgressParameter {
        int storeItemID = 0;

        ENGINE_RECORD(StoreItemPurchaseProgressParameter, storeItemID)
    };

    // True when no switch is set and no target area is named: the hint leads nowhere.
    bool IsEmpty() const;

    bool focusManualCallButton = false;
    bool focusAdCallButton = false;
    bool openItemPanel = false;
    ItemPanelParameter itemPanel;
    bool openFacilityPanel = false;
    FacilityPanelParameter facilityPanel;
    bool openAreaProductPanel = false;
    AreaProductPanelParameter areaProductPanel;
    bool openStaffPanel = false;
    StaffPanelParameter staffPanel;
    bool openDailyBonusPanel = false;
    bool openExpPassPanel = false;
    bool openStorePanel = false;
    StorePanelParameter storePanel;
    bool storeItemPurchaseProgress = false;
    StoreItemPurchaseProgressParameter storeItemPurchaseProgressParam;
    Managed::AreaCode jumpToTargetArea = Managed::AreaCode::None;

    ENGINE_RECORD(Navigation, focusManualCallButton, focusAdCallButton, openItemPanel, itemPanel, openFacilityPanel,
                  facilityPanel, openAreaProductPanel, areaProductPanel, openStaffPanel, staffPanel,
                  openDailyBonusPanel, openExpPassPanel, openStorePanel, storePanel, storeItemPurchaseProgress,
                  storeItemPurchaseProgressParam, jumpToTargetArea)
};
