/*
 * Pins the numbering and lookups of the static game tables, and the behaviour of two small data
 * types, to values written out by hand. Most tests walk a local table of input and expected
 * output, so a changed enum value or mapping fails on a named row. Layout codes are checked first,
 * because the placement tests then use the area lists to walk the layouts. Bundles are run against
 * a fake collector that records what it is asked to grant. Navigation hints are checked for
 * emptiness and for their exact JSON text, and a last test clicks a component created through the
 * engine.
 */
#include "engine/EngineTestFixture.h"
#include "engine/core/GameObject.h"
#include "engine/json/Json.h"
#include "game/tables/defines/BundleItem.h"
#include "game/tables/defines/FacilityLayout.h"
#include "game/tables/defines/Navigation.h"
#include "game/tables/defines/Placement.h"
#include "game/tables/defines/StaffLayout.h"
#include "game/tables/defines/TestTouch.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace {

using Managed::AreaCode;
using Layout = FacilityLayout::Code;
using Spot = Placement::Code;

// Turns a raw number into a layout code without checking that it has a name, so the range tests
// can also feed in values such as -1, 100 or 900.
Layout LayoutOf(std::int32_t value) {
    return static_cast<Layout>(value);
}

// The areas that own a range of layout codes; None is left out. Area numbers and layout numbers
// are separate scales: raw 101 is Forest as an area, but falls in the flower shop's range as a
// layout code.
const std::vector<AreaCode> kSevenAreas{AreaCode::FlowerShop, AreaCode::FlowerWorkshop, AreaCode::Plaza,
                                        AreaCode::Forest,     AreaCode::Desert,         AreaCode::Farm,
                                        AreaCode::Aquarium};

// ---- Facility layout codes ----

TEST(FacilityLayoutTest, AreaRangeOfEachArea) {
    struct Case {
        AreaCode area;
        std::pair<std::int32_t, std::int32_t> range;
    };
    // Ranges include both ends and are a hundred codes wide. None, the unused value 6, a value
    // past the end and a negative one all give {0, 0}, so an unknown area is answered with that
    // pair and not with an error.
    const std::vector<Case> cases{
        {AreaCode::FlowerShop, {101, 200}},  {AreaCode::FlowerWorkshop, {201, 300}},
        {AreaCode::Plaza, {301, 400}},       {AreaCode::Forest, {401, 500}},
        {AreaCode::Desert, {501, 600}},      {AreaCode::Farm, {601, 700}},
        {AreaCode::Aquarium, {701, 800}},    {AreaCode::None, {0, 0}},
        {static_cast<AreaCode>(6), {0, 0}},  {static_cast<AreaCode>(99), {0, 0}},
        {static_cast<AreaCode>(-1), {0, 0}},
    };
    for (const auto& c : cases) {
        // Puts the raw area number into a failure message, which also tells the cast, unnamed
        // values apart.
        SCOPED_TRACE(static_cast<int>(c.area));
        EXPECT_EQ(FacilityLayout::GetAreaRange(c.area), c.range);
    }
}

// Takes both ends of each range, where an off-by-one would show: 200 is still the flower shop and
// 201 is already the workshop. 100 and 801 lie just outside the whole span and give None.
TEST(FacilityLayoutTest, AreaCodeAtTheBoundsOfEveryRange) {
    struct Case {
        std::int32_t code;
        AreaCode area;
    };
    const std::vector<Case> cases{
        {-1, AreaCode::None},
        {0, AreaCode::None},
        {100, AreaCode::None},
        {101, AreaCode::FlowerShop},
        {200, AreaCode::FlowerShop},
        {201, AreaCode::FlowerWorkshop},
        {300, AreaCode::FlowerWorkshop},
        {301, AreaCode::Plaza},
        {400, AreaCode::Plaza},
        {401, AreaCode::Forest},
        {450, AreaCode::Forest},
        {500, AreaCode::Forest},
        {501, AreaCode::Desert},
        {600, AreaCode::Desert},
        {601, AreaCode::Farm},
        {700, AreaCode::Farm},
        {701, AreaCode::Aquarium},
        {800, AreaCode::Aquarium},
        {801, AreaCode::None},
        {900, AreaCode::None},
        {1001, AreaCode::None},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        EXPECT_EQ(FacilityLayout::GetAreaCode(LayoutOf(c.code)), c.area);
    }
}

TEST(FacilityLayoutTest, AreaLayoutsHoldTheNamedCodesOfTheRangeAscending) {
    // First and last named code of each area, with the named neighbours just outside it.
    struct Case {
        AreaCode area;
        // Number of named codes in the area, not the width of its range: the flower shop has 26
        // names in a range of 100 numbers.
        std::size_t count;
        Layout first;
        Layout last;
        // None stands in for the neighbour where there is none: below the first area and, in the
        // next field, above the last one.
        Layout belowFirst;
        Layout aboveLast;
    };
    const std::vector<Case> cases{
        {AreaCode::FlowerShop, 26, Layout::FS_SaleStand1, Layout::FS_TestH, Layout::None, Layout::FW_Workbench},
        {AreaCode::FlowerWorkshop, 10, Layout::FW_Workbench, Layout::FW_PlantShelf, Layout::FS_TestH,
         Layout::PL_GardenEntrance},
        {AreaCode::Plaza, 7, Layout::PL_GardenEntrance, Layout::PL_RoadSign, Layout::FW_PlantShelf,
         Layout::FO_BG_CenterObject},
        {AreaCode::Forest, 40, Layout::FO_BG_CenterObject, Layout::FO_SampleFoodBowl1, Layout::PL_RoadSign,
         Layout::DE_BG_CenterObject},
        {AreaCode::Desert, 38, Layout::DE_BG_CenterObject, Layout::DE_Plant11, Layout::FO_SampleFoodBowl1,
         Layout::FA_Harvester1},
        {AreaCode::Farm, 14, Layout::FA_Harvester1, Layout::FA_Etc, Layout::DE_Plant11, Layout::AQ_FishTank},
        {AreaCode::Aquarium, 9, Layout::AQ_FishTank, Layout::AQ_FishTank_Ornament_2, Layout::FA_Etc, Layout::None},
    };
    // The rows add up to 26 + 10 + 7 + 40 + 38 + 14 + 9 = 144, and None is the one code left over.
    // A new named code inside a range therefore has to raise both its area's count and the 145 at
    // the end.
    std::size_t total = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.area));
        const auto layouts = FacilityLayout::GetAreaLayouts(c.area);
        // Has to be an ASSERT: it ends the test on a wrong size, so front() and back() below are
        // not called on an empty vector, which would be undefined behaviour.
        ASSERT_EQ(layouts.size(), c.count);
        total += layouts.size();
        EXPECT_EQ(layouts.front(), c.first);
        EXPECT_EQ(layouts.back(), c.last);
        // The comparison is strict, so it rules out duplicates as well as a wrong order.
        for (std::size_t i = 1; i < layouts.size(); ++i)
            EXPECT_LT(static_cast<int>(layouts[i - 1]), static_cast<int>(layouts[i]));
        for (auto layout : layouts)
            EXPECT_EQ(FacilityLayout::GetAreaCode(layout), c.area) << static_cast<int>(layout);
        // The nearest named codes on either side must fall to another area. Together with the size
        // and both ends, this shows that the list stops where the area does.
        EXPECT_NE(FacilityLayout::GetAreaCode(c.belowFirst), c.area);
        EXPECT_NE(FacilityLayout::GetAreaCode(c.aboveLast), c.area);
    }
    // With None, every one of the 145 codes belongs to exactly one list.
    EXPECT_EQ(total + 1, 145u);
}

// Compares the whole list, since the aquarium codes run from 701 to 709 without a gap.
TEST(FacilityLayoutTest, AquariumListsItsNineCodes) {
    std::vector<Layout> expected;
    for (int value = 701; value <= 709; ++value)
        expected.push_back(LayoutOf(value));
    EXPECT_EQ(FacilityLayout::GetAreaLayouts(AreaCode::Aquarium), expected);
}

// An area without layouts yields a list of one element, None, and not an empty list. Code that
// loops over the result must expect to meet None, and cannot use empty() to detect such an area.
TEST(FacilityLayoutTest, AreaWithoutLayoutsListsOnlyNone) {
    for (auto area : {AreaCode::None, static_cast<AreaCode>(6), static_cast<AreaCode>(99)}) {
        SCOPED_TRACE(static_cast<int>(area));
        EXPECT_EQ(FacilityLayout::GetAreaLayouts(area), std::vector<Layout>{Layout::None});
    }
}

TEST(FacilityLayoutTest, RunsRiseByOne) {
    struct Case {
        Layout code;
        int value;
    };
    // Samples points along the runs, mostly late ones, because a code inserted or dropped earlier
    // in a run would shift those after it. FO_Plant1 at 428 and FO_Plant11 at 438, for example,
    // leave room for exactly ten steps. The numbers matter beyond the enum, as layout codes are
    // written to JSON as plain integers.
    const std::vector<Case> cases{
        {Layout::FS_SaleStand6, 106},
        {Layout::FS_FlowerPot, 110},
        {Layout::FS_TestA, 120},
        {Layout::FS_TestH, 127},
        {Layout::FW_Well, 210},
        {Layout::FO_Bowl4, 407},
        {Layout::FO_Table4, 411},
        {Layout::FO_Chair6, 417},
        {Layout::FO_Plant1, 428},
        {Layout::FO_Plant11, 438},
        {Layout::FO_SampleGrowable1, 451},
        {Layout::DE_Chair6, 517},
        {Layout::DE_Plant11, 538},
        {Layout::FA_Harvester4, 604},
        {Layout::FA_Inventory, 611},
        {Layout::FA_Flower4, 619},
        {Layout::AQ_FishTank_Column_2, 707},
    };
    for (const auto& c : cases)
        EXPECT_EQ(static_cast<int>(c.code), c.value);
}

// ---- Placements ----

TEST(PlacementTest, StaffSpawnPoints) {
    struct Case {
        Staff::Code staff;
        Spot spot;
    };
    // Workbench staff have no spawn point and give None, the same answer as for the unknown code
    // 999. A None result therefore does not tell whether the staff code exists.
    const std::vector<Case> cases{
        {Staff::Code::None, Spot::None},
        {Staff::Code::Cleaning, Spot::CleaningStaff_Spawn},
        {Staff::Code::PaymentCollection, Spot::PaymentCollectionStaff_Spawn},
        {Staff::Code::Promotion, Spot::PromotionalStaff_Spawn},
        {Staff::Code::OrderProcessing, Spot::OrderProcessingStaff_Spawn},
        {Staff::Code::Security, Spot::SecurityStaff_Spawn},
        {Staff::Code::FW_Workbench1, Spot::None},
        {Staff::Code::FW_Workbench3, Spot::None},
        {Staff::Code::FW_Workbench6, Spot::None},
        {Staff::Code::FA_Delivery1, Spot::DeliveryStaff1_Spawn},
        {Staff::Code::FA_Delivery2, Spot::DeliveryStaff2_Spawn},
        {Staff::Code::AQ_Information, Spot::AQInformationStaff_Spawn},
        {Staff::Code::AQ_Fishing1, Spot::AQFishingStaff1_Spawn},
        {Staff::Code::AQ_Fishing2, Spot::AQFishingStaff2_Spawn},
        {Staff::Code::AQ_Fishing3, Spot::AQFishingStaff3_Spawn},
        {static_cast<Staff::Code>(999), Spot::None},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.staff));
        EXPECT_EQ(Placement::GetStaffSpawnCode(c.staff), c.spot);
    }
    // The table above compares names only and would still pass if the enum were renumbered, so a
    // few raw values are fixed here.
    EXPECT_EQ(static_cast<int>(Spot::SecurityStaff_Spawn), 1011);
    EXPECT_EQ(static_cast<int>(Spot::DeliveryStaff1_Spawn), 1005);
    EXPECT_EQ(static_cast<int>(Spot::DeliveryStaff_Wait), 1012);
}

TEST(PlacementTest, DropPointsOfFacilityLayouts) {
    struct Case {
        Layout layout;
        // Raw drop point number, with 0 for a layout that has none.
        int drop;
    };
    // Drop numbers do not follow the order of the layouts: AQ_FishTank has 2008, between two
    // flower shop entries, and FO_BG_Bottom has 2021, after the farm's 2020. The drop point
    // therefore cannot be worked out from the layout code by adding an offset.
    const std::vector<Case> cases{
        {Layout::None, 0},
        {Layout::FS_SaleStand1, 2001},
        {Layout::FS_SaleStand2, 2002},
        {Layout::FS_SaleStand3, 2003},
        {Layout::FS_SaleStand4, 2004},
        {Layout::FS_SaleStand5, 2005},
        {Layout::FS_SaleStand6, 2006},
        {Layout::FS_Tree, 0},
        {Layout::FS_PlantShelf, 2009},
        {Layout::FS_Mat, 0},
        {Layout::FS_FoodAndBeverage, 2007},
        {Layout::FW_Workbench, 0},
        {Layout::FW_FlowerCooler, 2011},
        {Layout::FW_PlantShelf, 2010},
        {Layout::PL_GardenEntrance, 2012},
        {Layout::PL_Bench, 0},
        {Layout::PL_StreetLight, 2013},
        {Layout::PL_Shop, 2014},
        {Layout::FO_BG_Tree, 2015},
        {Layout::FO_BG_Bottom, 2021},
        {Layout::FO_StandingDeco1, 2016},
        {Layout::FO_StandingDeco2, 0},
        {Layout::DE_BG_Tree, 2017},
        {Layout::DE_BG_Bottom, 2022},
        {Layout::DE_StandingDeco1, 2018},
        {Layout::DE_StandingDeco2, 0},
        {Layout::FA_Inventory, 2019},
        {Layout::FA_Truck, 2023},
        {Layout::FA_Etc, 2020},
        {Layout::AQ_FishTank, 2008},
        {Layout::AQ_FishTank_Seaweed, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.layout));
        EXPECT_EQ(static_cast<int>(Placement::GetDropCodeWithFacilityLayout(c.layout)), c.drop);
    }
}

TEST(PlacementTest, EveryDropPointBelongsToExactlyOneLayout) {
    // Start and End are second names for the first and last drop points, 2001 and 2023. They bound
    // the run that is checked below.
    EXPECT_EQ(Spot::DropPlacement_Start, Spot::FSSaleStand1_Drop);
    EXPECT_EQ(Spot::DropPlacement_End, Spot::FATruck_Drop);
    std::set<int> seen;
    for (auto area : kSevenAreas)
        for (auto layout : FacilityLayout::GetAreaLayouts(area)) {
            const auto drop = Placement::GetDropCodeWithFacilityLayout(layout);
            // Many layouts share None, so it is skipped before the duplicate check, which it would
            // otherwise fail.
            if (drop == Spot::None)
                continue;
            // insert() reports false in second when the value is already in the set, which means
            // two layouts lead to the same drop point.
            EXPECT_TRUE(seen.insert(static_cast<int>(drop)).second) << "drop point used twice: " << int(drop);
        }
    // Builds the full run with both ends included, 23 values. Comparing the sets catches a drop
    // point that no layout reaches as well as one outside the run, so a drop point added after the
    // last one also needs DropPlacement_End moved.
    std::set<int> expected;
    for (int value = static_cast<int>(Spot::DropPlacement_Start); value <= static_cast<int>(Spot::DropPlacement_End);
         ++value)
        expected.insert(value);
    EXPECT_EQ(seen, expected);
}

TEST(PlacementTest, BusinessAndFieldPoints) {
    struct Case {
        Spot spot;
        int value;
    };
    // Garbage_Drop and FishingBait_Drop are drops by name, but their numbers lie far outside
    // DropPlacement_Start to DropPlacement_End, so the one-layout-per-drop rule does not cover
    // them.
    const std::vector<Case> cases{
        {Spot::Disrupter_Business, 3001}, {Spot::ADSalesman_Business, 3002}, {Spot::ADMusician_Business, 3003},
        {Spot::Garbage_Drop, 10001},      {Spot::FishingBait_Drop, 10002},   {Spot::FishTank_Position, 10003},
    };
    for (const auto& c : cases)
        EXPECT_EQ(static_cast<int>(c.spot), c.value);
}

TEST(StaffLayoutTest, OnlyWorkbenchStaffBelongToTheWorkshop) {
    struct Case {
        Staff::Code staff;
        AreaCode area;
    };
    // Staff named after the farm or the aquarium give None too, so None does not mean an unknown
    // staff code. In the rows shared with the spawn table the two lookups complement each other:
    // workbench staff have an area but no spawn point, while cleaning, security and delivery staff
    // have a spawn point but no area.
    const std::vector<Case> cases{
        {Staff::Code::None, AreaCode::None},
        {Staff::Code::Cleaning, AreaCode::None},
        {Staff::Code::Security, AreaCode::None},
        {Staff::Code::FW_Workbench1, AreaCode::FlowerWorkshop},
        {Staff::Code::FW_Workbench3, AreaCode::FlowerWorkshop},
        {Staff::Code::FW_Workbench6, AreaCode::FlowerWorkshop},
        {static_cast<Staff::Code>(200), AreaCode::None},
        {static_cast<Staff::Code>(207), AreaCode::None},
        {Staff::Code::FA_Delivery1, AreaCode::None},
        {Staff::Code::AQ_Fishing3, AreaCode::None},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.staff));
        EXPECT_EQ(StaffLayout::GetAreaCode(c.staff), c.area);
    }
}

// ---- Bundles ----

struct Grant {
    // One collector call flattened into plain values, so that whole sequences of calls can be
    // compared as vectors.
    Managed::Code code;
    int id;
    std::int64_t amount;
    Managed::CollectHow how;
    // The defaulted comparison covers all members, including ones added later, and lets EXPECT_EQ
    // compare vectors of grants.
    bool operator==(const Grant&) const = default;
};

// Stands in for the receiver of the items: it keeps a record of each call and can be told to turn
// some items down.
class FakeCollector : public BundleItem::ICollector {
public:
    bool CollectManagedItem(const Managed::Item& item, Managed::CollectHow how) override {
        // Recorded before the refusal is decided, so a refused item still shows up in grants. The
        // Apply test relies on this to see that the item was offered at all.
        grants.push_back({item.code, item.id, item.amount, how});
        // An unset refuse accepts everything. The check comes first because calling an empty
        // std::function throws std::bad_function_call.
        return !refuse || !refuse(item);
    }

    std::vector<Grant> grants;
    std::function<bool(const Managed::Item&)> refuse;
};

// Fills items directly and not through Add, so expected bundles do not depend on the method under
// test.
BundleItem MakeBundle(std::vector<Managed::Item> items) {
    BundleItem bundle;
    bundle.items = std::move(items);
    return bundle;
}

// Lists the calls a collector should see if each item is passed on once, in order. With
// CollectHow::None it also serves as a way to compare the contents of two bundles.
std::vector<Grant> GrantsOf(const BundleItem& bundle, Managed::CollectHow how) {
    std::vector<Grant> grants;
    for (const auto& item : bundle.items)
        grants.push_back({item.code, item.id, item.amount, how});
    return grants;
}

// Coins and gems share the Currency code and differ in id and amount, so a comparison that passes
// must have kept those two fields as well as the code.
const Managed::Item kCoins{Managed::Code::Currency, 1, 500};
const Managed::Item kGems{Managed::Code::Currency, 4, 20};
const Managed::Item kFacility{Managed::Code::Facility, 1203, 1};

TEST(BundleItemTest, StartsEmptyAndAddAppendsInOrder) {
    BundleItem bundle;
    EXPECT_TRUE(bundle.IsEmpty());
    // Adding an empty bundle must leave an empty one empty.
    bundle.Add(BundleItem{});
    EXPECT_TRUE(bundle.IsEmpty());

    bundle.Add(MakeBundle({kCoins, kGems}));
    bundle.Add(MakeBundle({kFacility}));
    EXPECT_FALSE(bundle.IsEmpty());
    EXPECT_EQ(GrantsOf(bundle, Managed::CollectHow::None),
              GrantsOf(MakeBundle({kCoins, kGems, kFacility}), Managed::CollectHow::None));
}

TEST(BundleItemTest, AddingABundleToItselfDoublesIt) {
    auto bundle = MakeBundle({kCoins, kGems, kFacility});
    // Source and target are the same object here. Appending to a vector while iterating over it
    // can reallocate and invalidate the iterators, or never reach the end, so Add must cope with
    // its argument growing under it: three items have to become exactly six, in repeated order.
    bundle.Add(bundle);
    EXPECT_EQ(GrantsOf(bundle, Managed::CollectHow::None),
              GrantsOf(MakeBundle({kCoins, kGems, kFacility, kCoins, kGems, kFacility}), Managed::CollectHow::None));
}

TEST(BundleItemTest, ApplyGrantsEveryItemInOrderWithTheReason) {
    struct Case {
        const char* name;
        std::vector<Managed::Item> items;
        std::function<bool(const Managed::Item&)> refuse;
        bool result;
    };
    // The refused item comes first on purpose: an Apply that stopped at the first refusal would
    // leave only one recorded grant where three are expected. One refusal turns the result false,
    // yet coins and gems are still accepted, so false does not mean that nothing was granted. An
    // empty bundle counts as success.
    const std::vector<Case> cases{
        {"empty", {}, nullptr, true},
        {"all granted", {kCoins, kGems, kFacility}, nullptr, true},
        {"refused facility does not stop the rest",
         {kFacility, kCoins, kGems},
         [](const Managed::Item& item) { return item.code == Managed::Code::Facility; },
         false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto bundle = MakeBundle(c.items);
        FakeCollector collector;
        collector.refuse = c.refuse;
        EXPECT_EQ(bundle.Apply(Managed::CollectHow::BuyAtStore, collector), c.result);
        EXPECT_EQ(collector.grants, GrantsOf(bundle, Managed::CollectHow::BuyAtStore));
    }
}

TEST(BundleItemTest, JsonHoldsTheItemsUnderItems) {
    const auto bundle = MakeBundle({kCoins, kFacility});
    // Codes are written as numbers, 101 for Currency and 301 for Facility. The text is compared as
    // a whole, so key order and the lack of spaces count too.
    const std::string json = R"({"items":[{"code":101,"id":1,"amount":500},{"code":301,"id":1203,"amount":1}]})";
    EXPECT_EQ(engine::Json::ToJson(bundle), json);
    // An empty bundle still writes its key, with an empty array.
    EXPECT_EQ(engine::Json::ToJson(BundleItem{}), R"({"items":[]})");

    const auto read = engine::Json::FromJson<BundleItem>(json, engine::JsonMode::Strict);
    // Stops here if parsing failed, so the value is compared only after a successful read.
    ASSERT_TRUE(read.ok());
    EXPECT_EQ(GrantsOf(read.value, Managed::CollectHow::None), GrantsOf(bundle, Managed::CollectHow::None));
}

// ---- Navigation ----

TEST(NavigationTest, EmptyOnlyWithoutSwitchesAndTargetArea) {
    struct Case {
        const char* name;
        std::function<void(Navigation&)> set;
        bool empty;
    };
    // Each switch is set alone, which shows that any one of them is enough to make the hint
    // non-empty. A new switch in Navigation needs its own row here, or IsEmpty could overlook it
    // unnoticed.
    const std::vector<Case> cases{
        {"default", [](Navigation&) {}, true},
        {"parameters alone lead nowhere",
         [](Navigation& n) {
             // Fills in parameters while their switches stay off. IsEmpty must ignore them: a
             // facilityID of 3 means nothing unless openFacilityPanel is set.
             n.itemPanel.category = UIItemPanelTypes::Category::Staff;
             n.facilityPanel.facilityID = 3;
             n.storePanel.category = Store::Category::Game;
             n.storeItemPurchaseProgressParam.storeItemID = 9;
         },
         true},
        {"focusManualCallButton", [](Navigation& n) { n.focusManualCallButton = true; }, false},
        {"focusAdCallButton", [](Navigation& n) { n.focusAdCallButton = true; }, false},
        {"openItemPanel", [](Navigation& n) { n.openItemPanel = true; }, false},
        {"openFacilityPanel", [](Navigation& n) { n.openFacilityPanel = true; }, false},
        {"openAreaProductPanel", [](Navigation& n) { n.openAreaProductPanel = true; }, false},
        {"openStaffPanel", [](Navigation& n) { n.openStaffPanel = true; }, false},
        {"openDailyBonusPanel", [](Navigation& n) { n.openDailyBonusPanel = true; }, false},
        {"openExpPassPanel", [](Navigation& n) { n.openExpPassPanel = true; }, false},
        {"openStorePanel", [](Navigation& n) { n.openStorePanel = true; }, false},
        {"storeItemPurchaseProgress", [](Navigation& n) { n.storeItemPurchaseProgress = true; }, false},
        {"only jumpToTargetArea", [](Navigation& n) { n.jumpToTargetArea = AreaCode::Forest; }, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Built anew for each case, so switches from earlier rows do not add up.
        Navigation navigation;
        c.set(navigation);
        EXPECT_EQ(navigation.IsEmpty(), c.empty);
    }
}

TEST(NavigationTest, JsonKeysInFieldOrder) {
    // Default values are written out and not skipped, and the keys must appear in this order
    // because the strings are compared whole.
    const std::string defaults =
        R"({"focusManualCallButton":false,"focusAdCallButton":false,"openItemPanel":false,)"
        R"("itemPanel":{"category":0,"areaCode":0,"facilityLayoutCode":0,"focusID":0},)"
        R"("openFacilityPanel":false,"facilityPanel":{"facilityID":0},)"
        R"("openAreaProductPanel":false,"areaProductPanel":{"areaProductID":0},)"
        R"("openStaffPanel":false,"staffPanel":{"staffID":0},)"
        R"("openDailyBonusPanel":false,"openExpPassPanel":false,)"
        R"("openStorePanel":false,"storePanel":{"category":0},)"
        R"("storeItemPurchaseProgress":false,"storeItemPurchaseProgressParam":{"storeItemID":0},)"
        R"("jumpToTargetArea":0})";
    EXPECT_EQ(engine::Json::ToJson(Navigation{}), defaults);

    Navigation navigation;
    navigation.openItemPanel = true;
    // Filled by position: category, area, layout, focus id. The order must match the fields of the
    // panel parameters.
    navigation.itemPanel = {UIItemPanelTypes::Category::Facility, AreaCode::Forest, Layout::FO_Fountain, 42};
    navigation.openStorePanel = true;
    navigation.storePanel.category = Store::Category::Currency;
    navigation.jumpToTargetArea = AreaCode::Desert;
    // Three enums appear as bare numbers on different scales: area 101 is Forest, layout 422 is
    // the fountain inside Forest's 401 to 500, and the jump target 102 is Desert.
    const std::string json = R"({"focusManualCallButton":false,"focusAdCallButton":false,"openItemPanel":true,)"
                             R"("itemPanel":{"category":1,"areaCode":101,"facilityLayoutCode":422,"focusID":42},)"
                             R"("openFacilityPanel":false,"facilityPanel":{"facilityID":0},)"
                             R"("openAreaProductPanel":false,"areaProductPanel":{"areaProductID":0},)"
                             R"("openStaffPanel":false,"staffPanel":{"staffID":0},)"
                             R"("openDailyBonusPanel":false,"openExpPassPanel":false,)"
                             R"("openStorePanel":true,"storePanel":{"category":2},)"
                             R"("storeItemPurchaseProgress":false,"storeItemPurchaseProgressParam":{"storeItemID":0},)"
                             R"("jumpToTargetArea":102})";
    EXPECT_EQ(engine::Json::ToJson(navigation), json);

    const auto read = engine::Json::FromJson<Navigation>(json, engine::JsonMode::Strict);
    ASSERT_TRUE(read.ok());
    // Writing the value out again and comparing the text covers all serialised fields at once.
    EXPECT_EQ(engine::Json::ToJson(read.value), json);
}

TEST(NavigationTest, AuthoredHintWithFewKeysKeepsTheRestEmpty) {
    // Gives only two keys and, unlike the round trips above, passes no mode. Keys that are absent
    // must leave their fields at the defaults, so a hand-written hint needs to name only what it
    // uses.
    const auto read = engine::Json::FromJson<Navigation>(R"({"openStaffPanel":true,"staffPanel":{"staffID":5}})");
    ASSERT_TRUE(read.ok());
    EXPECT_TRUE(read.value.openStaffPanel);
    EXPECT_EQ(read.value.staffPanel.staffID, 5);
    EXPECT_FALSE(read.value.openItemPanel);
    EXPECT_EQ(read.value.jumpToTargetArea, AreaCode::None);
    EXPECT_FALSE(read.value.IsEmpty());
}

// ---- Debugging aid ----

class TestTouchTest : public EngineTest {};

// Uses the engine fixture because it creates a game object and then looks for the message through
// Logged.
TEST_F(TestTouchTest, ClickLogsAWarning) {
    auto* object = engine::GameObject::Create("Touch");
    auto* touch = object->AddComponent<TestTouch>();
    // Calls the handler directly, so no pointer input has to be simulated.
    touch->OnClick();
    // The expected message says OnpointerDown although the method called is OnClick, so a change
    // to the logged wording has to be repeated here.
    EXPECT_TRUE(Logged("warning: OnpointerDown"));
}

} // namespace
