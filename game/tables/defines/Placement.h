#pragma once

#include "game/tables/defines/FacilityLayout.h"
#include "vantor/Domain/Staff.h"

#include <cstdint>

// Fixed numbered points of the world: where staff appear, where payments and rewards drop at a facility, where
// characters do their business and where things lie on the field.
namespace Placement {

enum class Code : std::int32_t {
    None = 0,

    // Staff spawn points.
    CleaningStaff_Spawn = 1001,
    PaymentCollectionStaff_Spawn = 1002,
    PromotionalStaff_Spawn = 1003,
    OrderProcessingStaff_Spawn = 1004,
    DeliveryStaff1_Spawn = 1005,
    DeliveryStaff2_Spawn = 1006,
    AQInformationStaff_Spawn = 1007,
    AQFishingStaff1_Spawn = 1008,
    AQFishingStaff2_Spawn = 1009,
    AQFishingStaff3_Spawn = 1010,
    SecurityStaff_Spawn = 1011,
    DeliveryStaff_Wait = 1012,

    // Drop points of facilities, from DropPlacement_Start to DropPlacement_End, both included.
    DropPlacement_Start = 2001,
    FSSaleStand1_Drop = 2001,
    FSSaleStand2_Drop = 2002,
    FSSaleStand3_Drop = 2003,
    FSSaleStand4_Drop = 2004,
    FSSaleStand5_Drop = 2005,
    FSSaleStand6_Drop = 2006,
    FSFoodAndBeverage_Drop = 2007,
    AQFishTank_Drop = 2008,
    FSPlantShelf_Drop = 2009,
    FWPlantShelf_Drop = 2010,
    FWFlowerCooler_Drop = 2011,
    PLGardenEntarance_Drop = 2012,
    PLStreetLight_Drop = 2013,
    PLShop_Drop = 2014,
    FOBGTree_Drop = 2015,
    FOStandingDeco_Drop = 2016,
    DEBGTree_Drop = 2017,
    DEStandingDeco_Drop = 2018,
    FAInventory_Drop = 2019,
    FAEtc_Drop = 2020,
    FOBGBottom_Drop = 2021,
    DEBGBottom_Drop = 2022,
    FATruck_Drop = 2023,
    DropPlacement_End = 2023,

    // Business points.
    Disrupter_Business = 3001,
    ADSalesman_Business = 3002,
    ADMusician_Business = 3003,

    // Field points.
    Garbage_Drop = 10001,
    FishingBait_Drop = 10002,
    FishTank_Position = 10003,
};

// Where a hired staff member of the kind appears; None for a kind without a spawn point (the workbench staff).
Code GetStaffSpawnCode(Staff::Code staffCode);

// Where a payment or a business reward earned at the facility layout drops; None for a layout without one.
Code GetDropCodeWithFacilityLayout(FacilityLayout::Code facilityLayoutCode);

} // namespace Placement
