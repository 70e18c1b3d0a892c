#pragma once

#include "engine/json/JsonRecord.h"
#include "game/tables/FacilityTableUnit.h"
#include "game/tables/defines/FacilityLayout.h"
#include "vantor/Framework/BaseTable.h"
#include "vantor/Localization/LocalizationData.h"
#include "vantor/Managed/AreaCode.h"

#include <memory>
#include <vector>

// One fixed slot of an area, in which the player places one of the facilities that can stand there.
struct FacilityLayoutTableUnit : Vantor::Framework::BaseTable {
    Managed::AreaCode areaCode = Managed::AreaCode::None;
    FacilityLayout::Code layoutCode = FacilityLayout::Code::None;
    Vantor::Localization::LocalizationData localName;
    // Shown with the area's other grouped slots as one entry of the layout list.
    bool layoutGroup = false;
    // Visitors who bought flowers come to the facility in this slot and pay extra.
    bool afterpayment = false;
    // The player may move the facility in this slot.
    bool positionable = false;
    // The facilities that can stand in the slot, in facility-table order. Not authored with the slot: every facility
    // row names its slot, so the list is filled from the facility table (`FacilityLayoutTable::LinkFacilities`) and
    // can never disagree with it.
    std::vector<std::shared_ptr<FacilityTableUnit>> facilities;

    ENGINE_RECORD(FacilityLayoutTableUnit, areaCode, layoutCode, localName, layoutGroup, afterpayment, positionable)
};
