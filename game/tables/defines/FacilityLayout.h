#pragma once

#include "vantor/Managed/AreaCode.h"

#include <cstdint>
#include <utility>
#include <vector>

// Every facility slot of every area has a fixed number; its hundreds tie it to the area, so an area's slots and a
// slot's area are computed here without a table.
namespace FacilityLayout {

enum class Code : std::int32_t {
    None = 0,

    // Flower shop, 101 to 200.
    FS_SaleStand1 = 101,
    FS_SaleStand2 = 102,
    FS_SaleStand3 = 103,
    FS_SaleStand4 = 104,
    FS_SaleStand5 = 105,
    FS_SaleStand6 = 106,
    FS_Tree = 107,
    FS_PlantShelf = 108,
    FS_FlowerPot = 110,
    FS_DecorativeTable = 111,
    FS_PromotionalGoods = 112,
    FS_Fence = 113,
    FS_EntranceLandscape = 114,
    FS_EntranceDecoration = 115,
    FS_FrontDesk = 116,
    FS_RoadSign = 117,
    FS_FoodAndBeverage = 118,
    FS_Mat = 119,
    FS_TestA = 120,
    FS_TestB = 121,
    FS_TestC = 122,
    FS_TestD = 123,
    FS_TestE = 124,
    FS_TestF = 125,
    FS_TestG = 126,
    FS_TestH = 127,

    // Flower workshop, 201 to 300.
    FW_Workbench = 201,
    FW_BackgroundObject = 202,
    FW_Basket = 203,
    FW_GrassProducts = 204,
    FW_FlowerProducts = 205,
    FW_Wastebasket = 206,
    FW_FlowerCooler = 207,
    FW_Warehouse = 208,
    FW_Well = 210,
    FW_PlantShelf = 211,

    // Plaza, 301 to 400.
    PL_GardenEntrance = 301,
    PL_Bench = 302,
    PL_StreetLight = 303,
    PL_Shop = 304,
    PL_Statue = 305,
    PL_Bench2 = 306,
    PL_RoadSign = 307,

    // Forest, 401 to 500.
    FO_BG_CenterObject = 401,
    FO_BG_Tree = 402,
    FO_BG_Bottom = 403,
    FO_Bowl1 = 404,
    FO_Bowl2 = 405,
    FO_Bowl3 = 406,
    FO_Bowl4 = 407,
    FO_Table1 = 408,
    FO_Table2 = 409,
    FO_Table3 = 410,
    FO_Table4 = 411,
    FO_Chair1 = 412,
    FO_Chair2 = 413,
    FO_Chair3 = 414,
    FO_Chair4 = 415,
    FO_Chair5 = 416,
    FO_Chair6 = 417,
    FO_ShortFence1 = 418,
    FO_ShortFence2 = 419,
    FO_LongFence1 = 420,
    FO_LongFence2 = 421,
    FO_Fountain = 422,
    FO_Mat1 = 423,
    FO_Mat2 = 424,
    FO_StandingDeco1 = 425,
    FO_StandingDeco2 = 426,
    FO_Ornament = 427,
    FO_Plant1 = 428,
    FO_Plant2 = 429,
    FO_Plant3 = 430,
    FO_Plant4 = 431,
    FO_Plant5 = 432,
    FO_Plant6 = 433,
    FO_Plant7 = 434,
    FO_Plant8 = 435,
    FO_Plant9 = 436,
    FO_Plant10 = 437,
    FO_Plant11 = 438,
    FO_SampleGrowable1 = 451,
    FO_SampleFoodBowl1 = 461,

    // Desert, 501 to 600.
    DE_BG_CenterObject = 501,
    DE_BG_Tree = 502,
    DE_BG_Bottom = 503,
    DE_Bowl1 = 504,
    DE_Bowl2 = 505,
    DE_Bowl3 = 506,
    DE_Bowl4 = 507,
    DE_Table1 = 508,
    DE_Table2 = 509,
    DE_Table3 = 510,
    DE_Table4 = 511,
    DE_Chair1 = 512,
    DE_Chair2 = 513,
    DE_Chair3 = 514,
    DE_Chair4 = 515,
    DE_Chair5 = 516,
    DE_Chair6 = 517,
    DE_ShortFence1 = 518,
    DE_ShortFence2 = 519,
    DE_LongFence1 = 520,
    DE_LongFence2 = 521,
    DE_Fountain = 522,
    DE_Mat1 = 523,
    DE_Mat2 = 524,
    DE_StandingDeco1 = 525,
    DE_StandingDeco2 = 526,
    DE_Ornament = 527,
    DE_Plant1 = 528,
    DE_Plant2 = 529,
    DE_Plant3 = 530,
    DE_Plant4 = 531,
    DE_Plant5 = 532,
    DE_Plant6 = 533,
    DE_Plant7 = 534,
    DE_Plant8 = 535,
    DE_Plant9 = 536,
    DE_Plant10 = 537,
    DE_Plant11 = 538,

    // Farm, 601 to 700.
    FA_Harvester1 = 601,
    FA_Harvester2 = 602,
    FA_Harvester3 = 603,
    FA_Harvester4 = 604,
    FA_Inventory = 611,
    FA_Factory = 612,
    FA_Fence = 613,
    FA_Truck = 614,
    FA_Door = 615,
    FA_Flower1 = 616,
    FA_Flower2 = 617,
    FA_Flower3 = 618,
    FA_Flower4 = 619,
    FA_Etc = 620,

    // Aquarium, 701 to 800.
    AQ_FishTank = 701,
    AQ_FishTank_Seaweed = 702,
    AQ_FishTank_Rock = 703,
    AQ_FishTank_Coral = 704,
    AQ_FishTank_Background = 705,
    AQ_FishTank_Column_1 = 706,
    AQ_FishTank_Column_2 = 707,
    AQ_FishTank_Ornament_1 = 708,
    AQ_FishTank_Ornament_2 = 709,
};

// The first and last layout code of the area, both included; (0, 0) for an area that has no layouts.
std::pair<std::int32_t, std::int32_t> GetAreaRange(Managed::AreaCode areaCode);

// The first area, in ascending order of area codes, whose range holds the code; None when no area does.
Managed::AreaCode GetAreaCode(Code layoutCode);

// Every named layout code inside the area's range, ascending. An area without layouts has the range (0, 0), which
// holds None, so its list is just None.
std::vector<Code> GetAreaLayouts(Managed::AreaCode areaCode);

} // namespace FacilityLayout
