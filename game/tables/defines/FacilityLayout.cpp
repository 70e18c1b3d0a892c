/*
 * Ties layout codes to areas through one set of number ranges. GetAreaRange holds the bounds, and
 * both other look-ups go through it: GetAreaCode tries the areas until one range fits,
 * GetAreaLayouts filters the list of named codes by one range. Nothing here changes at run time,
 * so calls may come in any order. A new layout code must also be entered in kAllCodes, or
 * GetAreaLayouts will not return it.
 */
#include "game/tables/defines/FacilityLayout.h"

#include <array>

namespace FacilityLayout {
namespace {

// Every named code in ascending order; the area look-ups walk this list, as an area's range holds gaps.
constexpr std::array kAllCodes{
    Code::None,
    Code::FS_SaleStand1,
    Code::FS_SaleStand2,
    Code::FS_SaleStand3,
    Code::FS_SaleStand4,
    Code::FS_SaleStand5,
    Code::FS_SaleStand6,
    Code::FS_Tree,
    Code::FS_PlantShelf,
    Code::FS_FlowerPot,
    Code::FS_DecorativeTable,
    Code::FS_PromotionalGoods,
    Code::FS_Fence,
    Code::FS_EntranceLandscape,
    Code::FS_EntranceDecoration,
    Code::FS_FrontDesk,
    Code::FS_RoadSign,
    Code::FS_FoodAndBeverage,
    Code::FS_Mat,
    Code::FS_TestA,
    Code::FS_TestB,
    Code::FS_TestC,
    Code::FS_TestD,
    Code::FS_TestE,
    Code::FS_TestF,
    Code::FS_TestG,
    Code::FS_TestH,
    Code::FW_Workbench,
    Code::FW_BackgroundObject,
    Code::FW_Basket,
    Code::FW_GrassProducts,
    Code::FW_FlowerProducts,
    Code::FW_Wastebasket,
    Code::FW_FlowerCooler,
    Code::FW_Warehouse,
    Code::FW_Well,
    Code::FW_PlantShelf,
    Code::PL_GardenEntrance,
    Code::PL_Bench,
    Code::PL_StreetLight,
    Code::PL_Shop,
    Code::PL_Statue,
    Code::PL_Bench2,
    Code::PL_RoadSign,
    Code::FO_BG_CenterObject,
    Code::FO_BG_Tree,
    Code::FO_BG_Bottom,
    Code::FO_Bowl1,
    Code::FO_Bowl2,
    Code::FO_Bowl3,
    Code::FO_Bowl4,
    Code::FO_Table1,
    Code::FO_Table2,
    Code::FO_Table3,
    Code::FO_Table4,
    Code::FO_Chair1,
    Code::FO_Chair2,
    Code::FO_Chair3,
    Code::FO_Chair4,
    Code::FO_Chair5,
    Code::FO_Chair6,
    Code::FO_ShortFence1,
    Code::FO_ShortFence2,
    Code::FO_LongFence1,
    Code::FO_LongFence2,
    Code::FO_Fountain,
    Code::FO_Mat1,
    Code::FO_Mat2,
    Code::FO_StandingDeco1,
    Code::FO_StandingDeco2,
    Code::FO_Ornament,
    Code::FO_Plant1,
    Code::FO_Plant2,
    Code::FO_Plant3,
    Code::FO_Plant4,
    Code::FO_Plant5,
    Code::FO_Plant6,
    Code::FO_Plant7,
    Code::FO_Plant8,
    Code::FO_Plant9,
    Code::FO_Plant10,
    Code::FO_Plant11,
    Code::FO_SampleGrowable1,
    Code::FO_SampleFoodBowl1,
    Code::DE_BG_CenterObject,
    Code::DE_BG_Tree,
    Code::DE_BG_Bottom,
    Code::DE_Bowl1,
    Code::DE_Bowl2,
    Code::DE_Bowl3,
    Code::DE_Bowl4,
    Code::DE_Table1,
    Code::DE_Table2,
    Code::DE_Table3,
    Code::DE_Table4,
    Code::DE_Chair1,
    Code::DE_Chair2,
    Code::DE_Chair3,
    Code::DE_Chair4,
    Code::DE_Chair5,
    Code::DE_Chair6,
    Code::DE_ShortFence1,
    Code::DE_ShortFence2,
    Code::DE_LongFence1,
    Code::DE_LongFence2,
    Code::DE_Fountain,
    Code::DE_Mat1,
    Code::DE_Mat2,
    Code::DE_StandingDeco1,
    Code::DE_StandingDeco2,
    Code::DE_Ornament,
    Code::DE_Plant1,
    Code::DE_Plant2,
    Code::DE_Plant3,
    Code::DE_Plant4,
    Code::DE_Plant5,
    Code::DE_Plant6,
    Code::DE_Plant7,
    Code::DE_Plant8,
    Code::DE_Plant9,
    Code::DE_Plant10,
    Code::DE_Plant11,
    Code::FA_Harvester1,
    Code::FA_Harvester2,
    Code::FA_Harvester3,
    Code::FA_Harvester4,
    Code::FA_Inventory,
    Code::FA_Factory,
    Code::FA_Fence,
    Code::FA_Truck,
    Code::FA_Door,
    Code::FA_Flower1,
    Code::FA_Flower2,
    Code::FA_Flower3,
    Code::FA_Flower4,
    Code::FA_Etc,
    Code::AQ_FishTank,
    Code::AQ_FishTank_Seaweed,
    Code::AQ_FishTank_Rock,
    Code::AQ_FishTank_Coral,
    Code::AQ_FishTank_Background,
    Code::AQ_FishTank_Column_1,
    Code::AQ_FishTank_Column_2,
    Code::AQ_FishTank_Ornament_1,
    Code::AQ_FishTank_Ornament_2,
};

// The areas in ascending order of their codes; the first whose range holds a layout code owns it.
constexpr std::array kAreasAscending{
    Managed::AreaCode::None,   Managed::AreaCode::FlowerShop, Managed::AreaCode::FlowerWorkshop,
    Managed::AreaCode::Plaza,  Managed::AreaCode::Farm,       Managed::AreaCode::Aquarium,
    Managed::AreaCode::Forest, Managed::AreaCode::Desert,
};

// Both ends count: 200 still lies in (101, 200), while 201 falls to the next range.
bool InRange(std::int32_t value, const std::pair<std::int32_t, std::int32_t>& range) {
    return value >= range.first && value <= range.second;
}

} // namespace

// The ranges must not overlap, since GetAreaCode stops at the first fit. Each spans a hundred
// numbers from 1 to 100 rather than 0 to 99, so 300 belongs to the flower workshop and not to the
// plaza.
std::pair<std::int32_t, std::int32_t> GetAreaRange(Managed::AreaCode areaCode) {
    switch (areaCode) {
    case Managed::AreaCode::FlowerShop:
        return {101, 200};
    case Managed::AreaCode::FlowerWorkshop:
        return {201, 300};
    case Managed::AreaCode::Plaza:
        return {301, 400};
    case Managed::AreaCode::Forest:
        return {401, 500};
    case Managed::AreaCode::Desert:
        return {501, 600};
    case Managed::AreaCode::Farm:
        return {601, 700};
    case Managed::AreaCode::Aquarium:
        return {701, 800};
    // None lands here, as does an area without a case above. The pair is not an empty range: it
    // holds the single value 0, which is Code::None.
    default:
        return {0, 0};
    }
}

// Works on the number alone, so a value without a name still gets an area: 109 gives FlowerShop
// although no enumerator has it. Code::None fits the (0, 0) range of the first area tried, and 850
// or a negative number fits no range; both ways lead to None. The forest and desert are tried
// after the farm and aquarium despite their lower layout numbers, which is harmless while the
// ranges stay apart.
Managed::AreaCode GetAreaCode(Code layoutCode) {
    const auto value = static_cast<std::int32_t>(layoutCode);
    for (auto area : kAreasAscending)
        if (InRange(value, GetAreaRange(area)))
            return area;
    return Managed::AreaCode::None;
}

// The result is ascending only because kAllCodes is. For FlowerWorkshop the range is (201, 300)
// and the list holds ten codes, 201 to 208, then 210 and 211; the unnamed 209 is left out.
std::vector<Code> GetAreaLayouts(Managed::AreaCode areaCode) {
    const auto range = GetAreaRange(areaCode);
    std::vector<Code> layouts;
    for (auto code : kAllCodes)
        if (InRange(static_cast<std::int32_t>(code), range))
            layouts.push_back(code);
    return layouts;
}

} // namespace FacilityLayout
