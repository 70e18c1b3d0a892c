/*
 * Checks the facility table and the slot table from two sides: the shipped data as loaded, and
 * small tables built in memory. The tests on shipped data share a fixture that loads both tables
 * and then links facilities into slots, so each first asserts that loading worked before it reads
 * rows. The hand-built tests assemble rows with small helpers, assign them straight to
 * areaDataList and compare both the result and the captured log lines. After that come the JSON
 * form of rows and slots, and the names of slot codes.
 */
#include "engine/EngineTestFixture.h"

#include "engine/json/Json.h"
#include "engine/localization/Localization.h"
#include "game/tables/AnimalCallTable.h"
#include "game/tables/AreaMoveFacilityTableUnit.h"
#include "game/tables/AreaProductTable.h"
#include "game/tables/AreaTable.h"
#include "game/tables/BasicFacilityTableUnit.h"
#include "game/tables/CurrencyTable.h"
#include "game/tables/FacilityLayoutTable.h"
#include "game/tables/FacilityTable.h"
#include "game/tables/FactoryTableUnit.h"
#include "game/tables/FoodBowlTableUnit.h"
#include "game/tables/GrowableFacilityTableUnit.h"
#include "game/tables/HarvesterTableUnit.h"
#include "game/tables/InventoryFacilityTableUnit.h"
#include "game/tables/defines/FacilityLayoutCodeName.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace {

using Managed::AreaCode;
using Layout = FacilityLayout::Code;

// Sets only the id and the slot code, so the kind and all other fields keep what the row class
// gives them. The result is typed as Row, which lets a test fill fields of a derived class, such
// as callID, before the row goes into a table as a FacilityTable::Unit.
template <class Row = BasicFacilityTableUnit> std::shared_ptr<Row> MakeFacility(int id, Layout layout = Layout::None) {
    auto row = std::make_shared<Row>();
    row->id = id;
    row->facilityLayoutCode = layout;
    return row;
}

// The area is passed separately from the one the layout code implies, and the two are not compared
// here. That allows a slot such as FS_Mat placed in the Forest, which the duplicate case of the
// slot validation needs.
std::shared_ptr<FacilityLayoutTableUnit> MakeSlot(AreaCode area, Layout layout) {
    auto slot = std::make_shared<FacilityLayoutTableUnit>();
    slot->areaCode = area;
    slot->layoutCode = layout;
    return slot;
}

// Rows are taken as given, in order and with null entries kept. The validation and look-up tests
// depend on this, because they check both the index of a bad row and how empty entries are
// handled.
FacilityTable::AreaData FacilityArea(AreaCode area, std::vector<FacilityTable::Unit> rows) {
    FacilityTable::AreaData data(area);
    data.list = std::move(rows);
    return data;
}

FacilityLayoutTable::AreaData SlotArea(AreaCode area, std::vector<FacilityLayoutTable::Unit> slots) {
    FacilityLayoutTable::AreaData data(area);
    data.list = std::move(slots);
    return data;
}

// Only the interval and the supply count are set. Step(0, 0) serves as the closing step of a
// growth list in the growth test.
Facility::GrowthStep Step(int supplyInterval, int numSupplies) {
    Facility::GrowthStep step;
    step.supplyInterval = supplyInterval;
    step.numSupplies = numSupplies;
    return step;
}

class FacilityTableTest : public EngineTest {
protected:
    // Picks the error lines out of the captured log and strips the prefix, which is 7 characters
    // long, so "error: abc" becomes "abc". Lines of other levels are dropped, so a test that
    // demands complete silence has to look at logLines itself.
    std::vector<std::string> Errors() const {
        std::vector<std::string> errors;
        for (const auto& line : logLines)
            if (line.rfind("error: ", 0) == 0)
                errors.push_back(line.substr(7));
        return errors;
    }
};

// ---- The shipped tables -------------------------------------------------------------------------------------------

class ShippedFacilityTablesTest : public FacilityTableTest {
protected:
    // The base set-up runs first, then the slots load before the facilities, and a failed slot
    // load skips the second load altogether. Linking needs both tables, so after a failure the
    // slots' facility lists are not filled and tests must stop at their check of loaded.
    void SetUp() override {
        FacilityTableTest::SetUp();
        loaded = layouts.LoadTable() && facilities.LoadTable();
        if (loaded)
            layouts.LinkFacilities(facilities);
    }

    bool loaded = false;
    FacilityLayoutTable layouts;
    FacilityTable facilities;
};

// Order matters: the area lists of both tables are compared with this one element by element, so a
// reordered, repeated or additional area fails. The slot code name test also walks these areas to
// reach the codes.
const std::vector<AreaCode> kSevenAreas{AreaCode::FlowerShop, AreaCode::FlowerWorkshop, AreaCode::Plaza, AreaCode::Farm,
                                        AreaCode::Aquarium,   AreaCode::Forest,         AreaCode::Desert};

// The set-up loads and links but does not validate, so Initialize is called here for both tables.
// The error list is checked as well as the return values, so a table that reports success while
// logging an error still fails.
TEST_F(ShippedFacilityTablesTest, LoadAndValidate) {
    ASSERT_TRUE(loaded) << ::testing::PrintToString(logLines);
    EXPECT_TRUE(layouts.Initialize());
    EXPECT_TRUE(facilities.Initialize());
    EXPECT_TRUE(Errors().empty()) << ::testing::PrintToString(logLines);
    EXPECT_EQ(layouts.GetAreaCodeList(), kSevenAreas);
    std::vector<AreaCode> facilityAreas;
    for (const auto& data : facilities.areaDataList)
        facilityAreas.push_back(data.areaCode);
    EXPECT_EQ(facilityAreas, kSevenAreas);
}

TEST_F(ShippedFacilityTablesTest, EverySlotLiesInItsAreaAndOffersFacilities) {
    ASSERT_TRUE(loaded);
    for (const auto& data : layouts.areaDataList) {
        // Counted anew for each area, because a group is judged within its own area. Zero grouped
        // slots or two and more are accepted; exactly one is not.
        int groupedSlots = 0;
        for (const auto& slot : data.list) {
            // A null slot ends the test here, since the trace and every check below read through
            // the pointer.
            ASSERT_NE(slot, nullptr);
            SCOPED_TRACE(FacilityLayout::CodeName(slot->layoutCode));
            EXPECT_EQ(slot->areaCode, data.areaCode);
            // The area is held three ways: by the list the slot stands in, by the slot's own field
            // and by its layout code. Both checks compare against the list's area, so all three
            // have to agree.
            EXPECT_EQ(FacilityLayout::GetAreaCode(slot->layoutCode), data.areaCode);
            EXPECT_FALSE(slot->facilities.empty()) << "a slot nothing can stand in";
            EXPECT_FALSE(slot->localName.IsEmpty());
            if (slot->layoutGroup) {
                ++groupedSlots;
                EXPECT_EQ(slot->facilities.size(), 1u) << "a grouped slot shows only its first facility";
            }
            // The rule runs from slot to facility: if the slot is marked as afterpayment, every
            // facility linked to it needs an Afterpayment parameter with a positive value and a
            // positive currency amount. Facilities in other slots are not asked for one.
            for (const auto& facility : slot->facilities) {
                if (slot->afterpayment) {
                    const Facility::Parameter* afterpayment =
                        facility->GetParameter(Facility::Parameter::Code::Afterpayment);
                    ASSERT_NE(afterpayment, nullptr) << facility->id << " stands where visitors pay afterwards";
                    EXPECT_GT(afterpayment->value, 0);
                    EXPECT_EQ(afterpayment->item.code, Managed::Code::Currency);
                    EXPECT_GT(afterpayment->item.amount, 0);
                }
            }
        }
        EXPECT_NE(groupedSlots, 1) << "a group of one slot";
    }
    // A movable facility bought in the forest plays the forest's first-purchase dialogue instead of the bowls' own.
    for (Layout bowl : {Layout::FO_Bowl1, Layout::FO_Bowl2, Layout::FO_Bowl3, Layout::FO_Bowl4}) {
        auto slot = layouts.GetUnit(AreaCode::Forest, bowl);
        ASSERT_NE(slot, nullptr);
        EXPECT_FALSE(slot->positionable) << FacilityLayout::CodeName(bowl);
    }
}

// The kind stored in a row and the class the row was created as are separate pieces of data. Code
// that picks by kind and code that uses dynamic_cast agree only while both match, so this test
// ties them together through one map.
TEST_F(ShippedFacilityTablesTest, EveryFacilityIsOfItsKindsClassAndStandsInASlotOfItsArea) {
    ASSERT_TRUE(loaded);
    const std::map<Facility::Kind, std::string> classOfKind{
        {Facility::Kind::Basic, "BasicFacilityTableUnit"}, {Facility::Kind::Growable, "GrowableFacilityTableUnit"},
        {Facility::Kind::FoodBowl, "FoodBowlTableUnit"},   {Facility::Kind::AreaMove, "AreaMoveFacilityTableUnit"},
        {Facility::Kind::Harvester, "HarvesterTableUnit"}, {Facility::Kind::Inventory, "InventoryFacilityTableUnit"},
        {Facility::Kind::Factory, "FactoryTableUnit"},
    };
    // A price has to use one of these ids. A shipped facility priced in another currency needs its
    // id added here, even if the currency table already has a row for it.
    const std::set<int> currencies{1, 2, 3, 101};
    std::set<Facility::Kind> kinds;
    for (const auto& data : facilities.areaDataList) {
        // Each area owns a block of one hundred ids. The Forest has area code 101, so firstId is
        // 300000 + 101 * 100 = 310100 and its facilities may run from 310101 to 310199.
        const int firstId = 300000 + static_cast<int>(data.areaCode) * 100;
        // Starting from firstId makes the rising check cover the lower bound too: the first row
        // must already be greater, so 310100 itself would fail in the Forest. Strict rising also
        // rules out duplicates within the area.
        int previousId = firstId;
        for (const auto& row : data.list) {
            ASSERT_NE(row, nullptr);
            SCOPED_TRACE(row->id);
            kinds.insert(row->kind);
            // Has to be fatal, because the look-up with at() just below would throw for a kind
            // that is not in the map.
            ASSERT_TRUE(classOfKind.count(row->kind));
            EXPECT_EQ(RowTypeName<FacilityTableUnit>(*row), classOfKind.at(row->kind));
            EXPECT_EQ(row->code, Managed::Code::Facility);
            EXPECT_GT(row->id, previousId) << "ids rise within an area";
            EXPECT_LT(row->id, firstId + 100);
            previousId = row->id;
            // Asks for the slot within the facility's own area. A layout code that exists only in
            // another area's list therefore counts as missing.
            EXPECT_NE(layouts.GetUnit(data.areaCode, row->facilityLayoutCode), nullptr) << "no slot in its area";
            EXPECT_FALSE(row->icon.empty());
            EXPECT_FALSE(row->spriteSettings.empty());
            EXPECT_EQ(row->price.code, Managed::Code::Currency);
            EXPECT_TRUE(currencies.count(row->price.id)) << row->price.id;
            EXPECT_GT(row->price.amount, 0);
            EXPECT_GE(row->holdingExp, 0);
            for (const auto& parameter : row->cumulativeParameters)
                EXPECT_NE(parameter.code, CumulativeParametersTypes::Code::None);
        }
    }
    // Each kind inserted was first found in the map, so the set can only be a subset of the map's
    // keys. Equal sizes then mean equal contents, and a kind without any shipped facility shows up
    // as a smaller count.
    EXPECT_EQ(kinds.size(), classOfKind.size()) << "every kind has facilities";
}

TEST_F(ShippedFacilityTablesTest, KindFieldsAreUsable) {
    ASSERT_TRUE(loaded);
    std::set<int> grownFlowers;
    std::set<int> grownCrops;
    for (const auto& row : facilities.MakeList()) {
        SCOPED_TRACE(row->id);
        // The casts are tried in turn and at most one branch runs per row. Rows of the basic,
        // inventory and factory classes match none of them and pass through without further
        // checks.
        if (auto* growable = dynamic_cast<GrowableFacilityTableUnit*>(row.get())) {
            ASSERT_GE(growable->growthSteps.size(), 2u);
            // MaxGrowth is the index of the last step, so the loop covers all steps before it.
            // With four steps it looks at 0, 1 and 2, none of which may claim to be final, or
            // growth would end early.
            for (int i = 0; i < growable->MaxGrowth(); ++i)
                EXPECT_FALSE(growable->growthSteps[static_cast<std::size_t>(i)].IsMaxStep()) << "step " << i;
            EXPECT_TRUE(growable->growthSteps.back().IsMaxStep()) << "growth must stop at the last step";
            // Collects the area products that growable facilities require before they unlock,
            // split by where the facility stands: Farm slots fill one set, all other areas the
            // other. Items of different kinds are skipped.
            for (const auto& item : growable->unlockConditions.itemAmounts) {
                if (item.code != Managed::Code::AreaProduct)
                    continue;
                (FacilityLayout::GetAreaCode(row->facilityLayoutCode) == AreaCode::Farm ? grownCrops : grownFlowers)
                    .insert(item.id);
            }
        } else if (auto* bowl = dynamic_cast<FoodBowlTableUnit*>(row.get())) {
            EXPECT_GT(bowl->callWaitingTime, 0);
            EXPECT_GT(bowl->callID, 0);
            EXPECT_EQ(bowl->callPrice.code, Managed::Code::Currency);
            EXPECT_GT(bowl->callPrice.amount, 0);
        } else if (auto* move = dynamic_cast<AreaMoveFacilityTableUnit*>(row.get())) {
            EXPECT_NE(move->targetArea, AreaCode::None);
            // A move has to lead somewhere else, so the target is compared with the area that the
            // facility's own slot code belongs to.
            EXPECT_NE(move->targetArea, FacilityLayout::GetAreaCode(row->facilityLayoutCode));
            EXPECT_FALSE(move->localAsk.IsEmpty());
        } else if (auto* harvester = dynamic_cast<HarvesterTableUnit*>(row.get())) {
            EXPECT_EQ(harvester->harvestSteps.size(), 4u);
            ASSERT_FALSE(harvester->areaProductIDs.empty());
            // The bounds are inclusive and match the ends of the crop set below. An empty list is
            // ruled out first, since this loop would otherwise pass without checking anything.
            for (int id : harvester->areaProductIDs) {
                EXPECT_GE(id, 200401);
                EXPECT_LE(id, 200408);
            }
        }
    }
    const std::set<int> crops{200401, 200402, 200403, 200404, 200405, 200406, 200407, 200408};
    // Flowers are sold, never held in an amount, so a shelf that asked for a held flower would never unlock; the
    // flower shop's shelves open by experience instead.
    EXPECT_TRUE(grownFlowers.empty());
    // Set equality works in both directions: every crop id must be demanded by at least one Farm
    // growable, and no id outside the list may appear. Adding a crop means changing this set and
    // the range check for harvesters together.
    EXPECT_EQ(grownCrops, crops);
}

// Follows every reference a facility row holds into the table that should contain it. The other
// tables are loaded locally because the fixture only provides slots and facilities.
TEST_F(ShippedFacilityTablesTest, EveryRowTheFacilitiesNameExists) {
    ASSERT_TRUE(loaded);
    CurrencyTable currencies;
    AreaTable areas;
    AreaProductTable products;
    AnimalCallTable animalCalls;
    ASSERT_TRUE(currencies.LoadTable() && areas.LoadTable() && products.LoadTable() && animalCalls.LoadTable());
    ASSERT_TRUE(products.Initialize());

    // Holds the ids of the rows already visited in table order. A condition that names a facility
    // passes only if that facility came earlier, which excludes a facility requiring itself and
    // two facilities requiring each other.
    std::set<int> seenFacilities;
    // One check serves prices, conditions, parameters and call prices, choosing the table by the
    // item's code. A code outside the three cases is reported as a failure, so a new kind of item
    // in the data cannot slip through unchecked.
    auto checkItem = [&](const Managed::Item& item) {
        SCOPED_TRACE(::testing::Message() << "item " << static_cast<int>(item.code) << "/" << item.id);
        switch (item.code) {
        case Managed::Code::Currency:
            EXPECT_NE(currencies.GetUnit(item.id), nullptr);
            break;
        case Managed::Code::AreaProduct:
            EXPECT_NE(products.GetUnit(item.id), nullptr);
            break;
        case Managed::Code::Facility:
            EXPECT_TRUE(seenFacilities.count(item.id)) << "a facility listed before this one";
            break;
        default:
            ADD_FAILURE() << "an unexpected kind of item";
        }
    };
    auto checkConditions = [&](const Conditions::Data& data) {
        for (AreaCode area : data.openedAreaCodes)
            EXPECT_NE(areas.GetUnit(area), nullptr) << static_cast<int>(area);
        for (const auto& item : data.itemAmounts)
            checkItem(item);
    };
    for (const auto& data : facilities.areaDataList) {
        for (const auto& row : data.list) {
            SCOPED_TRACE(row->id);
            checkItem(row->price);
            checkConditions(row->unlockConditions);
            checkConditions(row->buyableConditions);
            // Outside the flower shop the unlock condition must list the facility's own area and
            // nothing else; the comparison is on the whole vector, so a second area or an empty
            // list fails. Flower shop rows are exempt.
            if (data.areaCode != AreaCode::FlowerShop) {
                EXPECT_EQ(row->unlockConditions.openedAreaCodes, std::vector<AreaCode>{data.areaCode});
            }
            for (const auto& parameter : row->parameters)
                checkItem(parameter.item);
            if (auto* bowl = dynamic_cast<FoodBowlTableUnit*>(row.get())) {
                EXPECT_NE(animalCalls.GetUnit(bowl->callID), nullptr);
                checkItem(bowl->callPrice);
            } else if (auto* move = dynamic_cast<AreaMoveFacilityTableUnit*>(row.get())) {
                EXPECT_NE(areas.GetUnit(move->targetArea), nullptr);
            } else if (auto* harvester = dynamic_cast<HarvesterTableUnit*>(row.get())) {
                // The product is looked up with the Farm as its area, which is stricter than
                // finding the id anywhere: a harvester may only name products listed for the Farm.
                for (int id : harvester->areaProductIDs)
                    EXPECT_NE(products.GetUnit(AreaCode::Farm, id), nullptr) << id;
            }
            // Added only after the row's own references were checked. Inserting it earlier would
            // let a facility that names itself as a condition pass.
            seenFacilities.insert(row->id);
        }
    }
}

// The look-up returns 0 below the first threshold, so the list has to start at 0 for a new player
// to get an amount. Thresholds and amounts must both rise strictly, so more experience never
// yields less and no two entries share a threshold.
TEST_F(ShippedFacilityTablesTest, AdsRecallRisesWithExperience) {
    ASSERT_TRUE(loaded);
    ASSERT_FALSE(facilities.adsRecallList.empty());
    EXPECT_EQ(facilities.adsRecallList.front().minimumExp, 0);
    for (std::size_t i = 1; i < facilities.adsRecallList.size(); ++i) {
        EXPECT_GT(facilities.adsRecallList[i].minimumExp, facilities.adsRecallList[i - 1].minimumExp);
        EXPECT_GT(facilities.adsRecallList[i].amount, facilities.adsRecallList[i - 1].amount);
    }
}

TEST_F(ShippedFacilityTablesTest, EveryTextExistsInEveryLocale) {
    ASSERT_TRUE(loaded);
    engine::Localization::Initialize();
    // Texts are gathered from both tables first and checked in one loop, so slot names, facility
    // names, descriptions and the question of a move facility all obey the same rules.
    std::vector<Vantor::Localization::LocalizationData> texts;
    for (const auto& slot : layouts.MakeList())
        texts.push_back(slot->localName);
    for (const auto& row : facilities.MakeList()) {
        texts.push_back(row->localName);
        texts.push_back(row->localDescription);
        if (auto* move = dynamic_cast<AreaMoveFacilityTableUnit*>(row.get()))
            texts.push_back(move->localAsk);
    }
    for (const auto& text : texts) {
        SCOPED_TRACE(text.key);
        ASSERT_FALSE(text.IsEmpty());
        // The look-up below passes the table name "Model" as fixed text. This check makes sure the
        // entry really refers to that table, since otherwise the key would be searched in the
        // wrong place.
        EXPECT_EQ(text.table, Vantor::Localization::LocalizationTable::Model);
        for (const auto& locale : engine::Localization::Locales())
            EXPECT_TRUE(engine::Localization::Has("Model", text.key, locale.code)) << locale.code;
    }
}

// ---- Validation ---------------------------------------------------------------------------------------------------

TEST_F(FacilityTableTest, FacilityValidationReportsTheFirstBadRow) {
    // An empty error stands for a table that must validate. Otherwise the text is the one error
    // line expected, without its level prefix.
    struct Case {
        const char* name;
        std::vector<FacilityTable::AreaData> areas;
        std::string error;
    };
    // Indexes in the messages count through all areas in sequence. In the duplicate case the areas
    // hold two rows each, so the second row of the Farm is index 2 + 1 = 3. Empty areas and a
    // table without areas are valid.
    const std::vector<Case> cases{
        {"no areas", {}, ""},
        {"empty areas", {FacilityArea(AreaCode::FlowerShop, {}), FacilityArea(AreaCode::Farm, {})}, ""},
        {"good rows", {FacilityArea(AreaCode::FlowerShop, {MakeFacility(300101), MakeFacility(300102)})}, ""},
        {"empty slot",
         {FacilityArea(AreaCode::FlowerShop, {MakeFacility(300101)}), FacilityArea(AreaCode::Farm, {nullptr})},
         "FacilityTable::Initialize - 테이블내 데이터가 비어있음. idx=1"},
        {"zero id",
         {FacilityArea(AreaCode::FlowerShop, {MakeFacility(300101), MakeFacility(0)})},
         "FacilityTable::Initialize - 유효하지 않는 ID. idx=1, id=0"},
        {"negative id",
         {FacilityArea(AreaCode::Plaza, {MakeFacility(-5)})},
         "FacilityTable::Initialize - 유효하지 않는 ID. idx=0, id=-5"},
        {"same id in two areas, index in the flattened list",
         {FacilityArea(AreaCode::FlowerShop, {MakeFacility(300101), MakeFacility(300102)}),
          FacilityArea(AreaCode::Farm, {MakeFacility(300401), MakeFacility(300102)})},
         "FacilityTable::Initialize - 중복 id 발견. idx=3, id=300102"},
        {"only the first bad row is reported",
         {FacilityArea(AreaCode::FlowerShop, {MakeFacility(0), nullptr, MakeFacility(0)})},
         "FacilityTable::Initialize - 유효하지 않는 ID. idx=0, id=0"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Log lines pile up over the whole test, so they are cleared per case; otherwise an error
        // from an earlier case would be counted again.
        logLines.clear();
        FacilityTable table;
        table.areaDataList = c.areas;
        EXPECT_EQ(table.Initialize(), c.error.empty());
        // A valid table must not log at any level, hence the look at logLines rather than at the
        // errors alone. An invalid one must give exactly one error, which proves that validation
        // stops at the first bad row.
        if (c.error.empty())
            EXPECT_TRUE(logLines.empty());
        else
            EXPECT_EQ(Errors(), std::vector<std::string>{c.error});
    }
}

// Slots are identified by layout code across the whole table, not per area, and messages give the
// code's name instead of an id.
TEST_F(FacilityTableTest, LayoutValidationReportsTheFirstBadSlotByName) {
    struct Case {
        const char* name;
        std::vector<FacilityLayoutTable::AreaData> areas;
        std::string error;
    };
    // In the two-area case FS_Mat is index 0, FO_Mat1 index 1 and the second FS_Mat index 2, which
    // is the one reported. In the last case the first slot with code 799 passes and only its
    // repetition fails, so a code without a name is not an error in itself.
    const std::vector<Case> cases{
        {"no areas", {}, ""},
        {"good slots",
         {SlotArea(AreaCode::FlowerShop, {MakeSlot(AreaCode::FlowerShop, Layout::FS_SaleStand1)}),
          SlotArea(AreaCode::Farm, {MakeSlot(AreaCode::Farm, Layout::FA_Harvester1)})},
         ""},
        {"empty slot",
         {SlotArea(AreaCode::FlowerShop, {MakeSlot(AreaCode::FlowerShop, Layout::FS_Tree), nullptr})},
         "FacilityLayoutTable::Initialize - 테이블내 데이터가 비어있음. idx=1"},
        {"no layout code",
         {SlotArea(AreaCode::Plaza, {MakeSlot(AreaCode::Plaza, Layout::None)})},
         "FacilityLayoutTable::Initialize - 유효하지 않는 ID. idx(0), facilityLayout(None)"},
        {"same code in two areas",
         {SlotArea(AreaCode::FlowerShop, {MakeSlot(AreaCode::FlowerShop, Layout::FS_Mat)}),
          SlotArea(AreaCode::Forest,
                   {MakeSlot(AreaCode::Forest, Layout::FO_Mat1), MakeSlot(AreaCode::Forest, Layout::FS_Mat)})},
         "FacilityLayoutTable::Initialize - 중복 레이아웃 발견. idx(2), facilityLayout(FS_Mat)"},
        {"an unnamed code prints as its number",
         {SlotArea(AreaCode::Aquarium, {MakeSlot(AreaCode::Aquarium, static_cast<Layout>(799)),
                                        MakeSlot(AreaCode::Aquarium, static_cast<Layout>(799))})},
         "FacilityLayoutTable::Initialize - 중복 레이아웃 발견. idx(1), facilityLayout(799)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        logLines.clear();
        FacilityLayoutTable table;
        table.areaDataList = c.areas;
        EXPECT_EQ(table.Initialize(), c.error.empty());
        if (c.error.empty())
            EXPECT_TRUE(logLines.empty());
        else
            EXPECT_EQ(Errors(), std::vector<std::string>{c.error});
    }
}

// ---- Look-ups -----------------------------------------------------------------------------------------------------

TEST_F(FacilityTableTest, AdsRecallKeepsTheLastEntryReached) {
    struct Case {
        std::vector<FacilityTable::AdsRecall> list;
        std::int64_t exp;
        std::int64_t amount;
    };
    const std::vector<FacilityTable::AdsRecall> steps{{0, 100}, {50, 300}, {200, 1000}};
    // Thresholds are inclusive: with steps at 0, 50 and 200, experience 49 still gives 100 while
    // 50 gives 300, and anything from 200 upwards gives 1000. Experience below the first
    // threshold, or an empty list, gives 0.
    const std::vector<Case> cases{
        {steps, 0, 100},        {steps, 49, 100},     {steps, 50, 300}, {steps, 199, 300},
        {steps, 200, 1000},     {steps, 10000, 1000}, {steps, -1, 0},   {{{10, 100}}, 5, 0},
        {{{10, 100}}, 10, 100}, {{}, 0, 0},           {{}, 1000000, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << "entries=" << c.list.size() << " exp=" << c.exp);
        FacilityTable table;
        table.adsRecallList = c.list;
        EXPECT_EQ(table.GetAdsRecallAmount(c.exp), c.amount);
    }
}

TEST_F(FacilityTableTest, FacilityLookUpsTakeTheFirstMatchAndMissFoundNothing) {
    FacilityTable table;
    auto first = MakeFacility(300101, Layout::FS_SaleStand1);
    auto again = MakeFacility(300101, Layout::FS_SaleStand2);
    auto farm = MakeFacility(300401, Layout::FA_Harvester1);
    // The same id appears in two areas and the Farm has two groups, so first-match behaviour can
    // be told apart from last-match and from merging. These tables would not pass Initialize,
    // which is not called here.
    table.areaDataList = {FacilityArea(AreaCode::FlowerShop, {first, nullptr}),
                          FacilityArea(AreaCode::Farm, {again, farm}),
                          FacilityArea(AreaCode::Farm, {MakeFacility(300402)})};

    EXPECT_EQ(table.GetUnit(300101), first);
    EXPECT_EQ(table.GetUnit(300401), farm);
    EXPECT_EQ(table.GetUnit(999999), nullptr);
    EXPECT_EQ(table.GetUnit(0), nullptr);
    ASSERT_NE(table.GetAreaData(AreaCode::Farm), nullptr);
    // Compares addresses, so the result has to point at the element in the table's own list and
    // not at a copy. It also shows that the earlier of the two Farm groups wins.
    EXPECT_EQ(table.GetAreaData(AreaCode::Farm), &table.areaDataList[1]);
    EXPECT_EQ(table.GetAreaData(AreaCode::Desert), nullptr);
    EXPECT_EQ(table.GetList(AreaCode::Desert), nullptr);
    ASSERT_NE(table.GetList(AreaCode::Farm), nullptr);
    EXPECT_EQ(table.GetList(AreaCode::Farm)->size(), 2u);
    // The four rows are first, again, farm and the unnamed 300402. MakeList keeps the null entry
    // and so returns five, which means its callers have to expect empty entries in a table that
    // was not validated.
    EXPECT_EQ(table.GetTotalNumUnit(), 4) << "rows of every area, the empty slot not counted";
    EXPECT_EQ(table.MakeList().size(), 5u);

    EXPECT_EQ(FacilityTable().GetTotalNumUnit(), 0);
    EXPECT_EQ(FacilityTable().GetUnit(300101), nullptr);
    // A miss is an ordinary answer for these look-ups: they return null without logging, unlike
    // the growth and harvest step look-ups.
    EXPECT_TRUE(logLines.empty());
}

// The two Afterpayment entries differ in value and item, so the comparison shows which one was
// returned. The result points into the row's parameter vector, so changing that vector can leave
// the pointer dangling.
TEST_F(FacilityTableTest, ParameterLookUpTakesTheFirstOfItsCode) {
    auto row = MakeFacility(300118, Layout::FS_FoodAndBeverage);
    EXPECT_EQ(row->GetParameter(Facility::Parameter::Code::Afterpayment), nullptr);
    Facility::Parameter none;
    Facility::Parameter first{Facility::Parameter::Code::Afterpayment, 5, Managed::Item(Managed::Code::Currency, 1, 7)};
    Facility::Parameter second{Facility::Parameter::Code::Afterpayment, 9, Managed::Item()};
    row->parameters = {none, first, second};
    const Facility::Parameter* found = row->GetParameter(Facility::Parameter::Code::Afterpayment);
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(*found, first);
    // None is matched like any other code: a default parameter carries it, so asking for None
    // finds the entry at index 0 and does not mean "not found".
    EXPECT_EQ(row->GetParameter(Facility::Parameter::Code::None), &row->parameters[0]);
}

TEST_F(FacilityTableTest, LayoutLookUps) {
    FacilityLayoutTable table;
    auto stand = MakeSlot(AreaCode::FlowerShop, Layout::FS_SaleStand1);
    auto standAgain = MakeSlot(AreaCode::FlowerShop, Layout::FS_SaleStand1);
    auto bowl = MakeSlot(AreaCode::Forest, Layout::FO_Bowl1);
    // The null entry stands before the wanted slot on purpose, so the search has to step over it.
    // The Forest appears twice to show that its second group is not searched.
    table.areaDataList = {SlotArea(AreaCode::Forest, {bowl}),
                          SlotArea(AreaCode::FlowerShop, {nullptr, stand, standAgain}),
                          SlotArea(AreaCode::Forest, {MakeSlot(AreaCode::Forest, Layout::FO_Bowl2)})};

    EXPECT_EQ(table.NumberOfArea(), 3);
    // One entry is returned per group in table order, so an area with two groups appears twice.
    EXPECT_EQ(table.GetAreaCodeList(),
              (std::vector<AreaCode>{AreaCode::Forest, AreaCode::FlowerShop, AreaCode::Forest}));
    EXPECT_EQ(table.GetUnit(AreaCode::FlowerShop, Layout::FS_SaleStand1), stand);
    EXPECT_EQ(table.GetUnit(AreaCode::Forest, Layout::FO_Bowl1), bowl);
    EXPECT_EQ(table.GetUnit(AreaCode::Forest, Layout::FO_Bowl2), nullptr) << "only the area's first group is read";
    EXPECT_EQ(table.GetUnit(AreaCode::Forest, Layout::FS_SaleStand1), nullptr) << "the slot is in another area";
    EXPECT_EQ(table.GetUnit(AreaCode::Desert, Layout::DE_Bowl1), nullptr) << "an area without slots";
    EXPECT_EQ(table.GetList(AreaCode::Desert), nullptr);
    EXPECT_EQ(table.GetAreaData(AreaCode::Forest), &table.areaDataList[0]);

    // Being const, this table also proves that the look-ups can be called on a table that may not
    // be changed.
    const FacilityLayoutTable empty;
    EXPECT_EQ(empty.NumberOfArea(), 0);
    EXPECT_TRUE(empty.GetAreaCodeList().empty());
    EXPECT_EQ(empty.GetUnit(AreaCode::FlowerShop, Layout::FS_Tree), nullptr);
    EXPECT_TRUE(logLines.empty());
}

// Linking matches a facility to a slot by layout code and keeps the order of the facility table.
// Null rows and null slots are included to show that they are passed over.
TEST_F(FacilityTableTest, SlotsListTheFacilitiesThatNameThem) {
    auto standA = MakeFacility(300101, Layout::FS_SaleStand1);
    auto tree = MakeFacility<GrowableFacilityTableUnit>(300102, Layout::FS_Tree);
    auto standB = MakeFacility(300103, Layout::FS_SaleStand1);
    FacilityTable facilities;
    facilities.areaDataList = {FacilityArea(AreaCode::FlowerShop, {standA, nullptr, tree, standB})};

    auto standSlot = MakeSlot(AreaCode::FlowerShop, Layout::FS_SaleStand1);
    auto treeSlot = MakeSlot(AreaCode::FlowerShop, Layout::FS_Tree);
    auto matSlot = MakeSlot(AreaCode::FlowerShop, Layout::FS_Mat);
    // Filled by hand with a facility that belongs to another slot. No facility names FS_Mat, so
    // linking must leave this list empty rather than merely add nothing to it.
    matSlot->facilities = {standA};
    FacilityLayoutTable layouts;
    layouts.areaDataList = {SlotArea(AreaCode::FlowerShop, {standSlot, nullptr, treeSlot, matSlot})};

    layouts.LinkFacilities(facilities);
    EXPECT_EQ(standSlot->facilities, (std::vector<FacilityTable::Unit>{standA, standB}));
    EXPECT_EQ(treeSlot->facilities, (std::vector<FacilityTable::Unit>{tree}));
    EXPECT_TRUE(matSlot->facilities.empty()) << "what was listed before is replaced";

    layouts.LinkFacilities(facilities);
    EXPECT_EQ(standSlot->facilities.size(), 2u) << "linking again does not add twice";
    // Linking against a table without rows clears the slots, which confirms that every link starts
    // from empty lists.
    layouts.LinkFacilities(FacilityTable());
    EXPECT_TRUE(standSlot->facilities.empty());
}

// ---- Growth and harvest steps -------------------------------------------------------------------------------------

TEST_F(FacilityTableTest, GrowthSteps) {
    GrowableFacilityTableUnit row;
    row.facilityLayoutCode = Layout::FS_FlowerPot;
    row.growthSteps = {Step(60, 1), Step(120, 2), Step(300, 3), Step(0, 0)};
    EXPECT_EQ(row.kind, Facility::Kind::Growable);
    EXPECT_EQ(row.MaxGrowth(), 3);
    EXPECT_FALSE(row.IsMaxGrowth(2));
    EXPECT_TRUE(row.IsMaxGrowth(3));
    EXPECT_TRUE(row.IsMaxGrowth(9));
    ASSERT_NE(row.GetGrowthStep(0), nullptr);
    EXPECT_EQ(row.GetGrowthStep(0), &row.growthSteps[0]);
    EXPECT_EQ(row.GetGrowthStep(3), &row.growthSteps[3]);
    EXPECT_TRUE(logLines.empty());

    // Covers a negative step, the first index past the end and one far beyond. Each returns null
    // and logs one error naming the slot and the step, so a caller has to check the pointer before
    // using it.
    for (int step : {-1, 4, 100}) {
        SCOPED_TRACE(step);
        logLines.clear();
        EXPECT_EQ(row.GetGrowthStep(step), nullptr);
        EXPECT_EQ(Errors(), std::vector<std::string>{"GrowableFacilityTableUnit::GetGrowthStep: 해당 성장 단계가 없음. "
                                                     "layout=FS_FlowerPot, step=" +
                                                     std::to_string(step)});
    }

    GrowableFacilityTableUnit bare;
    // Without steps the maximum is 0 - 1 = -1, so even growth 0 counts as complete and nothing
    // tries to grow further. Step 0 does not exist in that case either.
    EXPECT_EQ(bare.MaxGrowth(), -1);
    EXPECT_TRUE(bare.IsMaxGrowth(0));
    EXPECT_EQ(bare.GetGrowthStep(0), nullptr);
}

// Steps count from zero while their sprite names count from one, so index 3 yields "Step_4". The
// bounds are treated as for growth steps: -1 and 4 return null with one logged error.
TEST_F(FacilityTableTest, HarvestSteps) {
    HarvesterTableUnit row;
    row.facilityLayoutCode = Layout::FA_Harvester2;
    row.harvestSteps = {{"Step_1"}, {"Step_2"}, {"Step_3"}, {"Step_4"}};
    EXPECT_EQ(row.kind, Facility::Kind::Harvester);
    ASSERT_NE(row.GetHarvestStep(3), nullptr);
    EXPECT_EQ(row.GetHarvestStep(3)->spriteCategoryName, "Step_4");
    EXPECT_TRUE(logLines.empty());
    for (int step : {-1, 4}) {
        SCOPED_TRACE(step);
        logLines.clear();
        EXPECT_EQ(row.GetHarvestStep(step), nullptr);
        EXPECT_EQ(Errors(), std::vector<std::string>{"HarvesterTableUnit::GetHarvestStep: 해당 수확 단계가 없음. "
                                                     "layout=FA_Harvester2, step=" +
                                                     std::to_string(step)});
    }
}

// ---- JSON ---------------------------------------------------------------------------------------------------------

TEST_F(FacilityTableTest, RowsKeepTheirKeysAndTheirClass) {
    FacilityTable table;
    auto bowl = MakeFacility<FoodBowlTableUnit>(310101, Layout::FO_Bowl1);
    bowl->icon = "icon/facility/forest/bowl_1";
    bowl->price = Managed::Item(Managed::Code::Currency, 2, 30);
    bowl->holdingExp = 5;
    bowl->callWaitingTime = 600;
    bowl->callID = 1;
    bowl->callPrice = Managed::Item(Managed::Code::Currency, 2, 10);
    table.adsRecallList = {{0, 100}};
    table.areaDataList = {FacilityArea(AreaCode::Forest, {bowl})};

    const std::string json = engine::Json::ToJson(table);
    EXPECT_EQ(json,
              R"({"adsRecallList":[{"minimumExp":0,"amount":100}],"areaDataList":[{"areaCode":101,"list":[)"
              R"({"rowType":"FoodBowlTableUnit","code":301,"id":310101,"icon":"icon/facility/forest/bowl_1",)"
              R"("localName":{"table":0,"key":""},"localDescription":{"table":0,"key":""},"facilityLayoutCode":404,)"
              R"("kind":3,"spriteSettings":[],"unlockConditions":{"checkMoreExp":false,"moreExp":0,)"
              R"("checkOpenedArea":false,"openedAreaCodes":[],"checkItemAmount":false,"itemAmounts":[]},)"
              R"("buyableConditions":{"checkMoreExp":false,"moreExp":0,"checkOpenedArea":false,)"
              R"("openedAreaCodes":[],"checkItemAmount":false,"itemAmounts":[]},)"
              R"("price":{"code":101,"id":2,"amount":30},"holdingExp":5,"parameters":[],"cumulativeParameters":[],)"
              R"("callWaitingTime":600,"callID":1,"callPrice":{"code":101,"id":2,"amount":10}}]}]})");

    auto read = engine::Json::FromJson<FacilityTable>(json, engine::JsonMode::Strict);
    ASSERT_TRUE(read.ok()) << ::testing::PrintToString(read.errors);
    // The raw pointer outlives the shared pointer returned by GetUnit only because the table in
    // read.value still owns the row.
    auto* readBowl = dynamic_cast<FoodBowlTableUnit*>(read.value.GetUnit(310101).get());
    ASSERT_NE(readBowl, nullptr);
    EXPECT_EQ(readBowl->callPrice, bowl->callPrice);
    // Writing the table again must give the same text, which covers the fields that are not
    // compared one by one.
    EXPECT_EQ(engine::Json::ToJson(read.value), json);
}

TEST_F(FacilityTableTest, EveryRowTypeReadsAsItsClass) {
    struct Case {
        std::string rowType;
        Facility::Kind kind;
        // Appended directly after the kind, so a non-empty value has to begin with a comma.
        std::string extra;
    };
    const std::vector<Case> cases{
        {"BasicFacilityTableUnit", Facility::Kind::Basic, ""},
        {"GrowableFacilityTableUnit", Facility::Kind::Growable,
         R"(,"growthSteps":[{"icon":"a","supplyInterval":60,"numSupplies":1,"spriteCategoryName":"Sprout"}])"},
        {"FoodBowlTableUnit", Facility::Kind::FoodBowl, R"(,"callID":2)"},
        {"AreaMoveFacilityTableUnit", Facility::Kind::AreaMove,
         R"(,"targetArea":3,"localAsk":{"table":2,"key":"Facility/300117/Ask"})"},
        {"HarvesterTableUnit", Facility::Kind::Harvester, R"(,"areaProductIDs":[200401,200402])"},
        {"InventoryFacilityTableUnit", Facility::Kind::Inventory, ""},
        {"FactoryTableUnit", Facility::Kind::Factory, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.rowType);
        // For the food bowl the row becomes
        // {"rowType":"FoodBowlTableUnit","id":7,"kind":3,"callID":2}. Most fields are left out,
        // which shows that strict reading still accepts a row with missing fields.
        const std::string text = R"({"areaDataList":[{"areaCode":1,"list":[{"rowType":")" + c.rowType +
                                 R"(","id":7,"kind":)" + std::to_string(static_cast<int>(c.kind)) + c.extra + "}]}]}";
        auto read = engine::Json::FromJson<FacilityTable>(text, engine::JsonMode::Strict);
        ASSERT_TRUE(read.ok()) << ::testing::PrintToString(read.errors);
        auto row = read.value.GetUnit(7);
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(RowTypeName<FacilityTableUnit>(*row), c.rowType);
        EXPECT_EQ(row->kind, c.kind);
        // The row has to begin right after the fixed opening text, so the expected position is
        // that text's length. This proves that rowType is written as the first key of the row; if
        // it were not, find would return another position or npos.
        EXPECT_EQ(engine::Json::ToJson(read.value).find(R"({"rowType":")" + c.rowType + "\""),
                  std::string(R"({"adsRecallList":[],"areaDataList":[{"areaCode":1,"list":[)").size());
    }
    // Without rowType the reader cannot tell which class to create, so the whole read has to fail
    // even though the id is valid.
    auto read = engine::Json::FromJson<FacilityTable>(R"({"areaDataList":[{"areaCode":1,"list":[{"id":7}]}]})",
                                                      engine::JsonMode::Strict);
    EXPECT_FALSE(read.ok()) << "a row without its class";
}

// The slot is given a facility, yet the expected text has no key for it. That list is derived data
// which LinkFacilities fills, so after reading slots from JSON it must be linked again.
TEST_F(FacilityTableTest, SlotJsonHoldsTheSlotsOwnFields) {
    auto slot = MakeSlot(AreaCode::FlowerShop, Layout::FS_FoodAndBeverage);
    slot->localName = {Vantor::Localization::LocalizationTable::Model, "FacilityLayout/118/Name"};
    slot->afterpayment = true;
    slot->positionable = true;
    slot->facilities = {MakeFacility(300130, Layout::FS_FoodAndBeverage)};
    EXPECT_EQ(engine::Json::ToJson(*slot),
              R"({"areaCode":1,"layoutCode":118,"localName":{"table":2,"key":"FacilityLayout/118/Name"},)"
              R"("layoutGroup":false,"afterpayment":true,"positionable":true})");
}

// ---- Layout code names --------------------------------------------------------------------------------------------

TEST(FacilityLayoutCodeNameTest, EveryCodeHasItsEnumeratorsName) {
    // None is put in by hand and counted as 1, because the loop below only visits codes that
    // belong to an area.
    std::set<std::string> names{FacilityLayout::CodeName(Layout::None)};
    std::size_t codes = 1;
    for (AreaCode area : kSevenAreas) {
        for (Layout code : FacilityLayout::GetAreaLayouts(area)) {
            const std::string name = FacilityLayout::CodeName(code);
            // CodeName falls back to the number for a code it does not know. A listed code whose
            // name equals its number therefore lacks an entry in the name list.
            EXPECT_NE(name, std::to_string(static_cast<std::int32_t>(code))) << "a code without its name";
            EXPECT_TRUE(names.insert(name).second) << name;
            ++codes;
        }
    }
    // Made up of None plus 144 codes from the areas. Adding or removing a slot code changes the
    // total, so this number has to be updated along with it.
    EXPECT_EQ(codes, 145u);
    // The last two entries are numbers without an enumerator, one positive and one negative, and
    // have to print as plain decimals.
    const std::vector<std::pair<Layout, std::string>> cases{
        {Layout::None, "None"},
        {Layout::FS_SaleStand1, "FS_SaleStand1"},
        {Layout::FS_TestH, "FS_TestH"},
        {Layout::FW_Well, "FW_Well"},
        {Layout::FO_SampleFoodBowl1, "FO_SampleFoodBowl1"},
        {Layout::DE_Plant11, "DE_Plant11"},
        {Layout::AQ_FishTank_Ornament_2, "AQ_FishTank_Ornament_2"},
        {static_cast<Layout>(109), "109"},
        {static_cast<Layout>(-3), "-3"},
    };
    for (const auto& [code, name] : cases)
        EXPECT_EQ(FacilityLayout::CodeName(code), name);
}

} // namespace
