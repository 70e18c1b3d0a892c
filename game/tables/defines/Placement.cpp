/*
 * Maps staff kinds and facility layouts to numbered world points. Both look-ups are plain switches
 * without state, and both answer None for an input they have no case for, so a caller must be
 * ready for None. The pairs are spelled out because the numbers on the two sides do not run in
 * step.
 */
#include "game/tables/defines/Placement.h"

namespace Placement {

// DeliveryStaff_Wait is never returned, as it is a waiting point and not a spawn point.
Code GetStaffSpawnCode(Staff::Code staffCode) {
    switch (staffCode) {
    case Staff::Code::Cleaning:
        return Code::CleaningStaff_Spawn;
    case Staff::Code::PaymentCollection:
        return Code::PaymentCollectionStaff_Spawn;
    case Staff::Code::Promotion:
        return Code::PromotionalStaff_Spawn;
    case Staff::Code::OrderProcessing:
        return Code::OrderProcessingStaff_Spawn;
    case Staff::Code::Security:
        return Code::SecurityStaff_Spawn;
    case Staff::Code::FA_Delivery1:
        return Code::DeliveryStaff1_Spawn;
    case Staff::Code::FA_Delivery2:
        return Code::DeliveryStaff2_Spawn;
    case Staff::Code::AQ_Information:
        return Code::AQInformationStaff_Spawn;
    case Staff::Code::AQ_Fishing1:
        return Code::AQFishingStaff1_Spawn;
    case Staff::Code::AQ_Fishing2:
        return Code::AQFishingStaff2_Spawn;
    case Staff::Code::AQ_Fishing3:
        return Code::AQFishingStaff3_Spawn;
    default:
        return Code::None;
    }
}

// No offset would replace the cases: FS_SaleStand1 goes from 101 to 2001, but FS_PlantShelf goes
// from 108 to 2009 and FS_FoodAndBeverage from 118 to 2007. Each result lies between
// DropPlacement_Start and DropPlacement_End, apart from None, so a new drop point should keep to
// that span or move its end.
Code GetDropCodeWithFacilityLayout(FacilityLayout::Code facilityLayoutCode) {
    using Layout = FacilityLayout::Code;
    switch (facilityLayoutCode) {
    case Layout::FS_SaleStand1:
        return Code::FSSaleStand1_Drop;
    case Layout::FS_SaleStand2:
        return Code::FSSaleStand2_Drop;
    case Layout::FS_SaleStand3:
        return Code::FSSaleStand3_Drop;
    case Layout::FS_SaleStand4:
        return Code::FSSaleStand4_Drop;
    case Layout::FS_SaleStand5:
        return Code::FSSaleStand5_Drop;
    case Layout::FS_SaleStand6:
        return Code::FSSaleStand6_Drop;
    case Layout::FS_PlantShelf:
        return Code::FSPlantShelf_Drop;
    case Layout::FS_FoodAndBeverage:
        return Code::FSFoodAndBeverage_Drop;
    case Layout::FW_FlowerCooler:
        return Code::FWFlowerCooler_Drop;
    case Layout::FW_PlantShelf:
        return Code::FWPlantShelf_Drop;
    case Layout::PL_GardenEntrance:
        return Code::PLGardenEntarance_Drop;
    case Layout::PL_StreetLight:
        return Code::PLStreetLight_Drop;
    case Layout::PL_Shop:
        return Code::PLShop_Drop;
    case Layout::FO_BG_Tree:
        return Code::FOBGTree_Drop;
    case Layout::FO_BG_Bottom:
        return Code::FOBGBottom_Drop;
    // Only the first standing decoration of the forest has a drop point; FO_StandingDeco2 falls to
    // the default and gives None. The desert follows the same pattern.
    case Layout::FO_StandingDeco1:
        return Code::FOStandingDeco_Drop;
    case Layout::DE_BG_Tree:
        return Code::DEBGTree_Drop;
    case Layout::DE_BG_Bottom:
        return Code::DEBGBottom_Drop;
    case Layout::DE_StandingDeco1:
        return Code::DEStandingDeco_Drop;
    case Layout::FA_Inventory:
        return Code::FAInventory_Drop;
    case Layout::FA_Truck:
        return Code::FATruck_Drop;
    case Layout::FA_Etc:
        return Code::FAEtc_Drop;
    case Layout::AQ_FishTank:
        return Code::AQFishTank_Drop;
    default:
        return Code::None;
    }
}

} // namespace Placement
