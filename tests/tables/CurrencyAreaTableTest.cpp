/*
 * Checks how the currency, area and area-product tables validate rows, answer look-ups and write
 * themselves as JSON, then holds the shipped content to its own rules. The earlier tests build
 * rows with small helpers and put them straight into the tables' lists, while the content tests
 * fill a Shipped bundle through LoadTable. Currency and area look-ups read the list as it stands,
 * but area products also keep a flattened list over all areas, which Initialize has to build
 * before an id can be found without naming its area. The fixture's logLines is shared within a
 * test, so it is cleared before a step whose messages are counted.
 */
#include "engine/EngineTestFixture.h"
#include "engine/json/Json.h"
#include "engine/localization/Localization.h"
#include "game/tables/AQProductTableUnit.h"
#include "game/tables/AreaProductTable.h"
#include "game/tables/AreaTable.h"
#include "game/tables/CurrencyTable.h"
#include "game/tables/FAProductTableUnit.h"
#include "game/tables/FSProductTableUnit.h"
#include "vantor/Localization/LocalizationData.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace {

using Managed::AreaCode;
using Managed::CurrencyCode;
using Vantor::Localization::LocalizationData;
using ProductCode = AreaProduct::Parameter::Code;

// The locales in which ShippedTextsExistInEveryLocale looks up the shipped names and descriptions.
// A locale left out here is not checked by that test.
const std::vector<std::string> kLocales{"en", "ko", "id-ID", "zh-Hans"};

// Builds a row with just the fields that validation and look-ups use. The code defaults to None
// because most cases here care about the id alone.
std::shared_ptr<CurrencyTableUnit> Currency(std::int32_t id, CurrencyCode currencyCode = CurrencyCode::None) {
    auto unit = std::make_shared<CurrencyTableUnit>();
    unit->code = Managed::Code::Currency;
    unit->id = id;
    unit->currencyCode = currencyCode;
    return unit;
}

// The area counterpart of Currency, so one list of ids can drive both tables through the same
// cases.
std::shared_ptr<AreaTableUnit> Area(std::int32_t id, AreaCode areaCode = AreaCode::None) {
    auto unit = std::make_shared<AreaTableUnit>();
    unit->code = Managed::Code::Area;
    unit->id = id;
    unit->areaCode = areaCode;
    return unit;
}

// Creates the concrete row class but returns it as the shared base, so a group can mix classes and
// a dynamic cast still finds the real one. The grades are default-made, and their number must not
// be negative, since it is cast to an unsigned size.
template <class Unit = FSProductTableUnit>
std::shared_ptr<AreaProductTableUnit> Product(std::int32_t id, int grades = 0) {
    auto unit = std::make_shared<Unit>();
    unit->code = Managed::Code::AreaProduct;
    unit->id = id;
    unit->grades.resize(static_cast<std::size_t>(grades));
    return unit;
}

// Gathers rows under one area code. The list may hold null pointers, which is how the tests make
// an empty slot.
AreaProductTable::AreaData Group(AreaCode areaCode, std::vector<std::shared_ptr<AreaProductTableUnit>> list) {
    AreaProductTable::AreaData data(areaCode);
    data.list = std::move(list);
    return data;
}

// Adds one check to the engine fixture, pairing the result of a validation with what it logged.
class CurrencyAreaTableTest : public EngineTest {
protected:
    // Runs a validation and checks that it logs nothing when it passes and exactly `message` when it fails.
    void ExpectValidation(const std::function<bool()>& initialize, const std::string& message) {
        // Lines from an earlier run in the same test would otherwise be counted, as one test often
        // validates several tables in turn.
        logLines.clear();
        const bool passed = initialize();
        // An empty message stands for a run that should pass, so a case table needs no separate
        // flag for it.
        if (message.empty()) {
            EXPECT_TRUE(passed);
            EXPECT_TRUE(logLines.empty());
        } else {
            EXPECT_FALSE(passed);
            // Has to be fatal, because the next line reads element 0. Asking for exactly one line
            // also proves that validation stops at its first bad row instead of reporting them
            // all.
            ASSERT_EQ(logLines.size(), 1u);
            // The expected messages in the cases leave out the "error: " prefix, which is added
            // here.
            EXPECT_EQ(logLines[0], "error: " + message);
        }
    }
};

// ---- Validation ----

TEST_F(CurrencyAreaTableTest, CurrencyAndAreaValidationStopsAtTheFirstBadRow) {
    // One list of ids with the outcome for both tables. Two messages are needed because the tables
    // word them differently: one puts " - " after the method's name, the other a colon.
    struct Case {
        const char* name;
        std::vector<std::int32_t> ids; // 0 marks an empty slot when `emptyAt` names it
        int emptyAt;
        std::string currencyMessage;
        std::string areaMessage;
    };
    // The duplicate case ends in an id of 0 on purpose. With ids 2, 1, 2, 0 the repeat at index 2
    // is reported and the bad id at index 3 is never reached, so the order of the rows decides
    // which error is seen.
    const std::vector<Case> cases{
        {"empty list passes", {}, -1, "", ""},
        {"distinct positive ids pass", {1, 2, 3, 101}, -1, "", ""},
        {"empty slot",
         {1, 0, 3},
         1,
         "CurrencyTable::Initialize - 테이블내 데이터가 비어있음. idx=1",
         "AreaTable::Initialize: 테이블내 데이터가 비어있음. idx=1"},
        {"id 0",
         {1, 0},
         -1,
         "CurrencyTable::Initialize - 유효하지 않는 ID. idx=1, id=0",
         "AreaTable::Initialize: 유효하지 않는 ID. idx=1, id=0"},
        {"negative id",
         {-5, 1},
         -1,
         "CurrencyTable::Initialize - 유효하지 않는 ID. idx=0, id=-5",
         "AreaTable::Initialize: 유효하지 않는 ID. idx=0, id=-5"},
        {"duplicate reports the second row",
         {2, 1, 2, 0},
         -1,
         "CurrencyTable::Initialize - 중복 id 발견. idx=2, id=2",
         "AreaTable::Initialize: 중복 id 발견. idx=2, id=2"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CurrencyTable currency;
        AreaTable area;
        for (std::size_t i = 0; i < c.ids.size(); ++i) {
            // With emptyAt at -1 no index matches and all the slots get a row. In the empty-slot
            // case index 1 becomes null, so the 0 written there is never used as an id.
            const bool empty = static_cast<int>(i) == c.emptyAt;
            currency.list.push_back(empty ? nullptr : Currency(c.ids[i]));
            area.list.push_back(empty ? nullptr : Area(c.ids[i]));
        }
        ExpectValidation([&] { return currency.Initialize(); }, c.currencyMessage);
        ExpectValidation([&] { return area.Initialize(); }, c.areaMessage);
    }
}

// Two rows share a code and a third has None, yet both tables pass without a log line. Validation
// looks at ids and empty slots, so a repeated or unset code has to be caught elsewhere, as the
// shipped content tests do.
TEST_F(CurrencyAreaTableTest, CurrencyAndAreaCodesAreNotValidated) {
    CurrencyTable currency;
    currency.list = {Currency(1, CurrencyCode::Coin), Currency(2, CurrencyCode::Coin), Currency(3)};
    AreaTable area;
    area.list = {Area(1, AreaCode::Farm), Area(2, AreaCode::Farm), Area(3)};
    ExpectValidation([&] { return currency.Initialize(); }, "");
    ExpectValidation([&] { return area.Initialize(); }, "");
}

// The reported idx counts rows across the groups in order, not within one area. With two flower
// shop rows at 0 and 1, the first farm row is idx 2, which is where the repeated 200101 is found.
TEST_F(CurrencyAreaTableTest, AreaProductValidationRunsOverAllAreasWithFlattenedIndices) {
    struct Case {
        const char* name;
        std::vector<AreaProductTable::AreaData> groups;
        std::string message;
    };
    // An empty group takes up no index. In the last case the farm has no rows, so the aquarium's
    // rows are 0 and 1 and the negative id is reported at idx 1.
    const std::vector<Case> cases{
        {"no areas", {}, ""},
        {"empty areas", {Group(AreaCode::FlowerShop, {}), Group(AreaCode::Farm, {})}, ""},
        {"distinct ids",
         {Group(AreaCode::FlowerShop, {Product(200101), Product(200102)}), Group(AreaCode::Farm, {Product(200401)})},
         ""},
        {"same id in two areas",
         {Group(AreaCode::FlowerShop, {Product(200101), Product(200102)}), Group(AreaCode::Farm, {Product(200101)})},
         "AreaProductTable::Initialize: 중복 id 발견. idx=2, id=200101"},
        {"empty slot in the second area",
         {Group(AreaCode::FlowerShop, {Product(200101)}), Group(AreaCode::Farm, {Product(200401), nullptr})},
         "AreaProductTable::Initialize: 테이블내 데이터가 비어있음. idx=2"},
        {"id 0", {Group(AreaCode::Farm, {Product(0)})}, "AreaProductTable::Initialize: 유효하지 않는 ID. idx=0, id=0"},
        {"negative id",
         {Group(AreaCode::Farm, {}), Group(AreaCode::Aquarium, {Product(200501), Product(-5)})},
         "AreaProductTable::Initialize: 유효하지 않는 ID. idx=1, id=-5"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AreaProductTable table;
        table.areaDataList = c.groups;
        ExpectValidation([&] { return table.Initialize(); }, c.message);
    }
}

// The flattened list is derived from areaDataList and does not follow it by itself, so code that
// changes the groups must run Initialize again before looking up ids over all areas.
TEST_F(CurrencyAreaTableTest, AreaProductInitializeRebuildsTheFlattenedList) {
    AreaProductTable table;
    table.areaDataList = {Group(AreaCode::FlowerShop, {Product(200101)}), Group(AreaCode::Farm, {Product(200401)})};
    // Filling the groups alone leaves the flattened list empty, so a row that is plainly in a
    // group is still not found by its id.
    EXPECT_TRUE(table.GetList().empty());
    EXPECT_EQ(table.GetUnit(200101), nullptr) << "id look-ups over all areas wait for Initialize";

    ASSERT_TRUE(table.Initialize());
    // The second run guards against appending to the old list. Without a reset the two rows would
    // become four, and validation would also see both ids as duplicates.
    ASSERT_TRUE(table.Initialize());
    ASSERT_EQ(table.GetList().size(), 2u);
    EXPECT_EQ(table.GetList()[0]->id, 200101);
    EXPECT_EQ(table.GetList()[1]->id, 200401);

    // A failing run still leaves the list it gathered, so the look-ups see the same rows the validation saw.
    table.areaDataList.push_back(Group(AreaCode::Aquarium, {Product(200101)}));
    // The aquarium row repeats the flower shop's id, so validation fails at the third row, but all
    // three rows are in the list afterwards.
    EXPECT_FALSE(table.Initialize());
    EXPECT_EQ(table.GetList().size(), 3u);
}

// ---- Look-ups ----

TEST_F(CurrencyAreaTableTest, CurrencyLookUpsTakeTheFirstMatch) {
    // The null first slot makes the look-ups step over empty rows. Id 1 and the Coin code both
    // occur twice, so a search that took the last match would return another row and fail.
    CurrencyTable table;
    table.list = {nullptr, Currency(1, CurrencyCode::Coin), Currency(7, CurrencyCode::Coin),
                  Currency(1, CurrencyCode::Gem)};
    // The list is handed out whole, so its size counts the empty slot too.
    EXPECT_EQ(table.GetList().size(), 4u);
    EXPECT_EQ(table.GetUnit(1), table.list[1]);
    EXPECT_EQ(table.GetUnit(CurrencyCode::Coin), table.list[1]);
    // This row shares id 1 with an earlier one and so cannot be reached by id, but its code is
    // unique and still leads to it.
    EXPECT_EQ(table.GetUnit(CurrencyCode::Gem), table.list[3]);
    EXPECT_EQ(table.GetCurrencyCode(7), CurrencyCode::Coin);
    EXPECT_EQ(table.GetCurrencyCode(1), CurrencyCode::Coin);

    // A miss is an ordinary answer: null for a row, None for a code, and nothing in the log, as
    // the last check of the test confirms.
    EXPECT_EQ(table.GetUnit(99), nullptr);
    EXPECT_EQ(table.GetUnit(CurrencyCode::Shell), nullptr);
    EXPECT_EQ(table.GetCurrencyCode(99), CurrencyCode::None);

    // Declared const so that the look-ups must also compile on a table that cannot be changed.
    const CurrencyTable empty;
    EXPECT_EQ(empty.GetUnit(1), nullptr);
    EXPECT_EQ(empty.GetUnit(CurrencyCode::Coin), nullptr);
    EXPECT_EQ(empty.GetCurrencyCode(1), CurrencyCode::None);
    EXPECT_TRUE(logLines.empty());
}

// Id 4 stands at positions 2 and 4 under different codes, and Farm at positions 2 and 3 under
// different ids. Searching by id and by code therefore each have to stop at position 2.
TEST_F(CurrencyAreaTableTest, AreaLookUpsTakeTheFirstMatch) {
    AreaTable table;
    table.list = {Area(1, AreaCode::FlowerShop), nullptr, Area(4, AreaCode::Farm), Area(9, AreaCode::Farm),
                  Area(4, AreaCode::Aquarium)};
    // The count includes the empty slot, so it is the upper bound for GetUnitWithIndex and not the
    // number of usable rows.
    EXPECT_EQ(table.GetUnitCount(), 5);
    EXPECT_EQ(table.GetUnit(4), table.list[2]);
    EXPECT_EQ(table.GetUnit(AreaCode::Farm), table.list[2]);
    EXPECT_EQ(table.GetUnit(AreaCode::Aquarium), table.list[4]);
    EXPECT_EQ(table.GetUnit(102), nullptr);
    EXPECT_EQ(table.GetUnit(AreaCode::Desert), nullptr);
    EXPECT_EQ(table.GetUnitWithIndex(0), table.list[0]);
    EXPECT_EQ(table.GetUnitWithIndex(4), table.list[4]);
    // A caller that walks the table by index must check for null even within the range, since only
    // the look-ups by id and code step over empty slots.
    EXPECT_EQ(table.GetUnitWithIndex(1), nullptr) << "an empty slot is handed out as it is";
    EXPECT_TRUE(logLines.empty());
}

// A bad index is treated as a caller's mistake and logged, unlike an unknown id or code, which is
// silent. The cases take both edges: -1, the first index past five rows, and index 0 of an empty
// table.
TEST_F(CurrencyAreaTableTest, AreaIndexOutsideTheListIsLogged) {
    struct Case {
        int rows;
        int index;
    };
    for (const Case& c : {Case{5, -1}, Case{5, 5}, Case{5, 100}, Case{0, 0}}) {
        SCOPED_TRACE(c.index);
        AreaTable table;
        for (int i = 0; i < c.rows; ++i)
            table.list.push_back(Area(i + 1));
        // Building a fresh table does not empty the log, so without this the second case would
        // find two lines.
        logLines.clear();
        EXPECT_EQ(table.GetUnitWithIndex(c.index), nullptr);
        ASSERT_EQ(logLines.size(), 1u);
        EXPECT_EQ(logLines[0], "error: AreaTable::GetUnitWithIndex - 잘못된 index. idx=" + std::to_string(c.index) +
                                   ", count=" + std::to_string(c.rows));
    }
}

// Id 200102 stands in both the flower shop and the aquarium, and the flower shop has a second
// group further on. That separates the look-ups within one area from those over all areas.
TEST_F(CurrencyAreaTableTest, AreaProductLookUpsByAreaAndId) {
    AreaProductTable table;
    table.areaDataList = {
        Group(AreaCode::FlowerShop, {Product(200101), nullptr, Product(200102)}),
        Group(AreaCode::Aquarium, {Product<AQProductTableUnit>(200501), Product<AQProductTableUnit>(200102)}),
        Group(AreaCode::FlowerShop, {Product(200109)}),
    };
    table.Initialize(); // fails on the empty slot, but gathers the list
    // Drops the error logged by the failing Initialize, so that the empty log checked further down
    // speaks for the look-ups alone.
    logLines.clear();

    // The codes come one per group in group order, so an area with two groups is listed twice.
    const std::vector<AreaCode> codes{AreaCode::FlowerShop, AreaCode::Aquarium, AreaCode::FlowerShop};
    EXPECT_EQ(table.GetAreaCodeList(), codes);
    // The addresses are compared because the table hands out pointers into areaDataList, not
    // copies. Adding or removing groups can leave such a pointer dangling.
    EXPECT_EQ(table.GetAreaData(AreaCode::FlowerShop), &table.areaDataList[0]);
    EXPECT_EQ(table.GetAreaData(AreaCode::Farm), nullptr);
    EXPECT_EQ(table.GetList(AreaCode::Aquarium), &table.areaDataList[1].list);
    EXPECT_EQ(table.GetList(AreaCode::Farm), nullptr);

    // The same id gives a different row for each area, and the search steps over the null in the
    // flower shop's list to reach it.
    EXPECT_EQ(table.GetUnit(AreaCode::FlowerShop, 200102), table.areaDataList[0].list[2]);
    EXPECT_EQ(table.GetUnit(AreaCode::Aquarium, 200102), table.areaDataList[1].list[1]);
    EXPECT_EQ(table.GetUnit(AreaCode::FlowerShop, 200109), nullptr) << "only the area's first group is searched";
    EXPECT_EQ(table.GetUnit(AreaCode::FlowerShop, 200501), nullptr);
    EXPECT_EQ(table.GetUnit(AreaCode::Farm, 200101), nullptr);

    EXPECT_EQ(table.GetUnit(200102), table.areaDataList[0].list[2]) << "areas in group order";
    // The row that the search by area missed is found here, because the flattened list takes in
    // the second flower shop group too.
    EXPECT_EQ(table.GetUnit(200109), table.areaDataList[2].list[0]);
    EXPECT_EQ(table.GetUnit(200999), nullptr);
    EXPECT_TRUE(logLines.empty());

    const AreaProductTable empty;
    EXPECT_TRUE(empty.GetAreaCodeList().empty());
    EXPECT_EQ(empty.GetAreaData(AreaCode::FlowerShop), nullptr);
    EXPECT_EQ(empty.GetUnit(AreaCode::FlowerShop, 200101), nullptr);
    EXPECT_EQ(empty.GetUnit(200101), nullptr);
}

// A product with n grades has them numbered 0 to n - 1, so MaxGrade is n - 1, and -1 when there
// are none.
TEST_F(CurrencyAreaTableTest, ProductGrades) {
    struct Case {
        int grades;
        int grade;
        bool isMax;
        bool hasData;
    };
    // IsMaxGrade holds from the last grade upwards, while data exists only from 0 to the last
    // grade. With three grades, 2 is the maximum and has data, 7 counts as maximum without data,
    // and -1 is neither. With no grades the maximum is -1, so -1 passes and -5 does not.
    const std::vector<Case> cases{
        {3, 0, false, true},   {3, 1, false, true}, {3, 2, true, true},  {3, 3, true, false},  {3, 7, true, false},
        {3, -1, false, false}, {1, 0, true, true},  {0, 0, true, false}, {0, -1, true, false}, {0, -5, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.grades) + " grades, grade " + std::to_string(c.grade));
        const auto unit = Product(200101, c.grades);
        // Prices of 1, 2, 3 and so on mark the grades, so the amount read back shows that the
        // right entry was returned and not merely some entry.
        for (int g = 0; g < c.grades; ++g)
            unit->grades[static_cast<std::size_t>(g)].price = Managed::Item(Managed::Code::Currency, 1, g + 1);
        EXPECT_EQ(unit->MaxGrade(), c.grades - 1);
        EXPECT_EQ(unit->IsMaxGrade(c.grade), c.isMax);
        const AreaProduct::Grade* data = unit->GetGradeData(c.grade);
        ASSERT_EQ(data != nullptr, c.hasData);
        if (data) {
            EXPECT_EQ(data->price.amount, c.grade + 1);
        }
    }
}

// ---- Records ----

TEST_F(CurrencyAreaTableTest, RowJsonLayouts) {
    // Comparing the whole text fixes the field names, their order and the numbers behind the
    // enums, here 101 for the row's code and 2 for Acorn. Fields left unset are still written out,
    // such as the description with table 0 and an empty key.
    CurrencyTableUnit currency;
    currency.code = Managed::Code::Currency;
    currency.id = 2;
    currency.icon = "icon/currency/acorn";
    currency.localName = LocalizationData(Vantor::Localization::LocalizationTable::Model, "Currency/2/Name");
    currency.currencyCode = CurrencyCode::Acorn;
    EXPECT_EQ(engine::Json::ToJson(currency),
              R"({"code":101,"id":2,"icon":"icon/currency/acorn","localName":{"table":2,"key":"Currency/2/Name"},)"
              R"("localDescription":{"table":0,"key":""},"currencyCode":2})");

    // The conditions write all their fields even when a check is off, and the idle reward names a
    // currency without an amount, since Identity has just a code and an id.
    AreaTableUnit area;
    area.code = Managed::Code::Area;
    area.id = 5;
    area.areaCode = AreaCode::Aquarium;
    area.buyableConditions.checkMoreExp = true;
    area.buyableConditions.moreExp = 4000;
    area.price = Managed::Item(Managed::Code::Currency, 1, 30000);
    area.currencyCode = CurrencyCode::Shell;
    area.idleReward.reward = Managed::Identity(Managed::Code::Currency, 3);
    area.idleReward.collectionInterval = 120;
    EXPECT_EQ(engine::Json::ToJson(area),
              R"({"code":201,"id":5,"icon":"","localName":{"table":0,"key":""},)"
              R"("localDescription":{"table":0,"key":""},"areaCode":5,)"
              R"("buyableConditions":{"checkMoreExp":true,"moreExp":4000,"checkOpenedArea":false,)"
              R"("openedAreaCodes":[],"checkItemAmount":false,"itemAmounts":[]},)"
              R"("price":{"code":101,"id":1,"amount":30000},"currencyCode":3,)"
              R"("idleReward":{"reward":{"code":101,"id":3},"collectionInterval":120}})");

    // Rows of different classes share one list, so each is written with a rowType that tells the
    // reader which class to make. An empty slot is written as null and keeps its place.
    auto flower = std::make_shared<FSProductTableUnit>();
    flower->code = Managed::Code::AreaProduct;
    flower->id = 200101;
    flower->areaCode = AreaCode::FlowerShop;
    flower->spriteLibraryAsset = "area/flowershop/product/daisy";
    AreaProduct::Grade grade;
    grade.price = Managed::Item(Managed::Code::Currency, 1, 50);
    grade.incomes = {Managed::Item(Managed::Code::Currency, 1, 10)};
    grade.parameters = {AreaProduct::Parameter{ProductCode::RequiredTime, 20.0f, {}}};
    flower->grades = {grade};
    flower->orderBalloon = "area/flowershop/product/daisy_order";
    // Initialize is not called here: the text is written from areaDataList, and the flattened list
    // is no part of it.
    AreaProductTable table;
    table.areaDataList = {Group(AreaCode::FlowerShop, {flower, nullptr})};
    EXPECT_EQ(engine::Json::ToJson(table),
              R"({"areaDataList":[{"areaCode":1,"list":[{"rowType":"FSProductTableUnit","code":202,"id":200101,)"
              R"("icon":"","localName":{"table":0,"key":""},"localDescription":{"table":0,"key":""},)"
              R"("areaCode":1,"spriteLibraryAsset":"area/flowershop/product/daisy",)"
              R"("unlockConditions":{"checkMoreExp":false,"moreExp":0,"checkOpenedArea":false,)"
              R"("openedAreaCodes":[],"checkItemAmount":false,"itemAmounts":[]},)"
              R"("grades":[{"upgradableConditions":{"checkMoreExp":false,"moreExp":0,"checkOpenedArea":false,)"
              R"("openedAreaCodes":[],"checkItemAmount":false,"itemAmounts":[]},)"
              R"("price":{"code":101,"id":1,"amount":50},"incomes":[{"code":101,"id":1,"amount":10}],)"
              R"("parameters":[{"code":1,"value":20.0,"item":{"code":0,"id":0,"amount":0}}]}],)"
              R"("orderBalloon":"area/flowershop/product/daisy_order"},null]}]})");

    // The text reads back into the same row classes.
    const auto read = engine::Json::FromJson<AreaProductTable>(engine::Json::ToJson(table), engine::JsonMode::Strict);
    ASSERT_TRUE(read.ok());
    ASSERT_EQ(read.value.areaDataList.size(), 1u);
    ASSERT_EQ(read.value.areaDataList[0].list.size(), 2u);
    // The list holds base pointers, so the cast is what shows that rowType brought back the
    // concrete class, with the orderBalloon field checked next.
    const auto back = std::dynamic_pointer_cast<FSProductTableUnit>(read.value.areaDataList[0].list[0]);
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->orderBalloon, flower->orderBalloon);
    EXPECT_EQ(back->grades, flower->grades);
    EXPECT_EQ(read.value.areaDataList[0].list[1], nullptr);
}

// The first row has no rowType and the second names the base class instead of a concrete one. Both
// must fail to read, as there would be no telling which product class was meant.
TEST_F(CurrencyAreaTableTest, ProductRowsMustNameTheirClass) {
    for (const char* row : {R"({"code":202,"id":200101})", R"({"rowType":"AreaProductTableUnit","id":200101})"}) {
        SCOPED_TRACE(row);
        const std::string text = std::string(R"({"areaDataList":[{"areaCode":1,"list":[)") + row + "]}]}";
        EXPECT_FALSE(engine::Json::FromJson<AreaProductTable>(text, engine::JsonMode::Strict).ok());
    }
}

// ---- Shipped content ----

struct Shipped {
    // Each test makes its own bundle and loads just the tables it needs, so nothing carries over
    // from one test to another.
    CurrencyTable currency;
    AreaTable area;
    AreaProductTable areaProduct;
};

TEST_F(CurrencyAreaTableTest, ShippedTablesLoadAndValidate) {
    Shipped shipped;
    // Loading is checked fatally because an empty table passes validation, so a failed load could
    // otherwise look like good content.
    ASSERT_TRUE(shipped.currency.LoadTable());
    ASSERT_TRUE(shipped.area.LoadTable());
    ASSERT_TRUE(shipped.areaProduct.LoadTable());
    EXPECT_TRUE(shipped.currency.Initialize());
    EXPECT_TRUE(shipped.area.Initialize());
    EXPECT_TRUE(shipped.areaProduct.Initialize());
    // The log is not cleared in this test, so the check covers loading as well as validation.
    EXPECT_TRUE(logLines.empty());
}

TEST_F(CurrencyAreaTableTest, ShippedCurrenciesAndAreas) {
    Shipped shipped;
    ASSERT_TRUE(shipped.currency.LoadTable());
    ASSERT_TRUE(shipped.area.LoadTable());

    // A currency's id is its currency code, so an item's id and the storage's key agree.
    const std::vector<CurrencyCode> currencies{CurrencyCode::Coin, CurrencyCode::Acorn, CurrencyCode::Shell,
                                               CurrencyCode::Gem};
    // Four rows in all and a row found for each of four different codes together mean that no code
    // is missing or used twice.
    ASSERT_EQ(shipped.currency.GetList().size(), currencies.size());
    for (CurrencyCode currencyCode : currencies) {
        SCOPED_TRACE(static_cast<int>(currencyCode));
        const auto row = shipped.currency.GetUnit(currencyCode);
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(row->code, Managed::Code::Currency);
        EXPECT_EQ(row->id, static_cast<int>(currencyCode));
        EXPECT_FALSE(row->icon.empty());
    }

    const std::vector<AreaCode> areas{AreaCode::FlowerShop, AreaCode::FlowerWorkshop, AreaCode::Plaza, AreaCode::Farm,
                                      AreaCode::Aquarium,   AreaCode::Forest,         AreaCode::Desert};
    // Fatal because the loop indexes the areas list with the table's own positions. The order
    // matters too: row i must be areas[i].
    ASSERT_EQ(shipped.area.GetUnitCount(), static_cast<int>(areas.size()));
    std::set<AreaCode> opened{AreaCode::FlowerShop};
    // Starting at -1 lets the first area ask for no experience and cost nothing and still pass the
    // comparisons below.
    std::int64_t lastExp = -1;
    std::int64_t lastPrice = -1;
    for (int i = 0; i < shipped.area.GetUnitCount(); ++i) {
        const auto row = shipped.area.GetUnitWithIndex(i);
        ASSERT_NE(row, nullptr);
        SCOPED_TRACE(row->id);
        EXPECT_EQ(row->areaCode, areas[static_cast<std::size_t>(i)]);
        EXPECT_EQ(row->id, static_cast<int>(row->areaCode));
        EXPECT_EQ(row->code, Managed::Code::Area);
        EXPECT_FALSE(row->icon.empty());

        // Opening gets dearer and asks for no less experience along the map, and only asks for areas opened before.
        // The flower workshop asks for none, like the flower shop: a new player opens it first.
        const std::int64_t exp = row->buyableConditions.checkMoreExp ? row->buyableConditions.moreExp : 0;
        // Experience may stay level between neighbouring areas, but the price must rise strictly.
        // An area whose experience check is off counts as asking for 0, whatever its moreExp
        // holds.
        EXPECT_GE(exp, lastExp);
        EXPECT_GT(row->price.amount, lastPrice);
        lastExp = exp;
        lastPrice = row->price.amount;
        for (AreaCode required : row->buyableConditions.openedAreaCodes)
            EXPECT_TRUE(opened.count(required)) << static_cast<int>(required);
        // Added only after the row's own conditions were checked, so an area that required itself
        // or a later one would fail. The flower shop alone is in the set from the start.
        opened.insert(row->areaCode);

        // The flower shop's price names no currency, while the other areas must name one that the
        // currency table has.
        if (row->areaCode == AreaCode::FlowerShop) {
            EXPECT_EQ(row->price.code, Managed::Code::None);
        } else {
            EXPECT_EQ(row->price.code, Managed::Code::Currency);
            EXPECT_NE(shipped.currency.GetUnit(row->price.id), nullptr);
        }
        if (row->currencyCode != CurrencyCode::None) {
            EXPECT_NE(shipped.currency.GetUnit(row->currencyCode), nullptr);
        }

        // The idle reward counter waits a whole interval between two additions, so an interval must be positive.
        EXPECT_EQ(row->idleReward.reward.code, Managed::Code::Currency);
        EXPECT_NE(shipped.currency.GetUnit(row->idleReward.reward.id), nullptr);
        EXPECT_GT(row->idleReward.collectionInterval, 0);
    }
    EXPECT_FALSE(shipped.area.GetUnit(AreaCode::FlowerShop)->buyableConditions.checkMoreExp);
}

TEST_F(CurrencyAreaTableTest, ShippedAreaProducts) {
    Shipped shipped;
    ASSERT_TRUE(shipped.currency.LoadTable());
    ASSERT_TRUE(shipped.area.LoadTable());
    ASSERT_TRUE(shipped.areaProduct.LoadTable());
    // Needed for the count over all areas at the end. The look-ups by area would work without it.
    ASSERT_TRUE(shipped.areaProduct.Initialize());

    // What one area's products must look like: consecutive ids from firstId, a single row class
    // tested by isKind, and the parameters that each of its grades must carry.
    struct Expected {
        AreaCode area;
        std::int32_t firstId;
        std::size_t count;
        std::function<bool(const AreaProductTableUnit&)> isKind;
        std::vector<ProductCode> parameters;
    };
    // The order is part of the expectation, since the area codes are compared with the table's
    // groups as a list.
    const std::vector<Expected> expected{
        {AreaCode::FlowerShop,
         200101,
         8,
         [](const AreaProductTableUnit& row) { return dynamic_cast<const FSProductTableUnit*>(&row) != nullptr; },
         {ProductCode::RequiredTime}},
        {AreaCode::Farm,
         200401,
         8,
         [](const AreaProductTableUnit& row) { return dynamic_cast<const FAProductTableUnit*>(&row) != nullptr; },
         {ProductCode::RequiredTime, ProductCode::Cost, ProductCode::Output}},
        {AreaCode::Aquarium,
         200501,
         12,
         [](const AreaProductTableUnit& row) { return dynamic_cast<const AQProductTableUnit*>(&row) != nullptr; },
         {ProductCode::FishingExp, ProductCode::FishLife, ProductCode::FishSoupExp}},
    };
    std::vector<AreaCode> areaCodes;
    for (const Expected& e : expected)
        areaCodes.push_back(e.area);
    EXPECT_EQ(shipped.areaProduct.GetAreaCodeList(), areaCodes);

    for (const Expected& e : expected) {
        const auto* rows = shipped.areaProduct.GetList(e.area);
        ASSERT_NE(rows, nullptr);
        ASSERT_EQ(rows->size(), e.count);
        std::int64_t lastExp = -1;
        for (std::size_t i = 0; i < rows->size(); ++i) {
            const auto& row = (*rows)[i];
            ASSERT_NE(row, nullptr);
            SCOPED_TRACE(row->id);
            // Ids run without gaps in list order, so the farm's eight products are 200401 to
            // 200408. Inserting a product in the middle moves the ids after it.
            EXPECT_EQ(row->id, e.firstId + static_cast<std::int32_t>(i));
            EXPECT_EQ(row->code, Managed::Code::AreaProduct);
            EXPECT_EQ(row->areaCode, e.area);
            EXPECT_TRUE(e.isKind(*row));
            EXPECT_FALSE(row->icon.empty());
            EXPECT_FALSE(row->spriteLibraryAsset.empty());
            if (const auto* flower = dynamic_cast<const FSProductTableUnit*>(row.get())) {
                EXPECT_FALSE(flower->orderBalloon.empty());
            }

            // Products of a farther area wait until the area is open; later products ask for more experience.
            const std::int64_t exp = row->unlockConditions.checkMoreExp ? row->unlockConditions.moreExp : 0;
            // Stricter than the rule for areas: no two products of one area may ask for the same
            // experience.
            EXPECT_GT(exp, lastExp);
            lastExp = exp;
            if (e.area != AreaCode::FlowerShop) {
                EXPECT_TRUE(row->unlockConditions.checkOpenedArea);
                EXPECT_EQ(row->unlockConditions.openedAreaCodes, std::vector<AreaCode>{e.area});
            }

            // At least two grades, so a product can always be upgraded once after it is learned.
            ASSERT_GE(row->MaxGrade(), 1);
            const AreaProduct::Grade* previous = nullptr;
            for (int g = 0; g <= row->MaxGrade(); ++g) {
                SCOPED_TRACE(g);
                const AreaProduct::Grade* grade = row->GetGradeData(g);
                ASSERT_NE(grade, nullptr);
                // Learning and every upgrade are paid in a currency of the table; the panel's spend refuses
                // anything else.
                EXPECT_EQ(grade->price.code, Managed::Code::Currency);
                EXPECT_NE(shipped.currency.GetUnit(grade->price.id), nullptr);
                EXPECT_GT(grade->price.amount, 0);
                // Grade 0 has no experience check of its own, and every later grade must have one.
                EXPECT_EQ(grade->upgradableConditions.checkMoreExp, g > 0);
                for (const Managed::Item& income : grade->incomes) {
                    EXPECT_EQ(income.code, Managed::Code::Currency);
                    EXPECT_NE(shipped.currency.GetUnit(income.id), nullptr);
                    EXPECT_GT(income.amount, 0);
                }
                // Only flower shop grades carry incomes; for the other areas the list must be
                // empty.
                EXPECT_EQ(grade->incomes.empty(), e.area != AreaCode::FlowerShop);
                for (ProductCode code : e.parameters) {
                    const AreaProduct::Parameter* parameter = grade->GetParameter(code);
                    ASSERT_NE(parameter, nullptr) << static_cast<int>(code);
                    EXPECT_GT(parameter->value, 0.0f);
                    if (code == ProductCode::Cost) {
                        EXPECT_EQ(parameter->item.code, Managed::Code::Currency);
                        // The cost is stored twice, as a number and as an item, and the two must
                        // agree: an item amount of 30 needs a value of 30.0. Change one and the
                        // other has to follow.
                        EXPECT_EQ(static_cast<float>(parameter->item.amount), parameter->value);
                    }
                }
                // From the second grade on, price and required experience must both rise, and so
                // must the first income where the grade has incomes.
                if (previous) {
                    EXPECT_GT(grade->price.amount, previous->price.amount);
                    EXPECT_GT(grade->upgradableConditions.moreExp, previous->upgradableConditions.moreExp);
                    if (!grade->incomes.empty()) {
                        EXPECT_GT(grade->incomes[0].amount, previous->incomes[0].amount);
                    }
                }
                previous = grade;
            }
        }
    }
    // The three areas together: 8 + 8 + 12.
    EXPECT_EQ(shipped.areaProduct.GetList().size(), 28u);
}

TEST_F(CurrencyAreaTableTest, ShippedTextsExistInEveryLocale) {
    Shipped shipped;
    ASSERT_TRUE(shipped.currency.LoadTable());
    ASSERT_TRUE(shipped.area.LoadTable());
    ASSERT_TRUE(shipped.areaProduct.LoadTable());
    ASSERT_TRUE(shipped.areaProduct.Initialize());
    engine::Localization::Initialize();

    // The three row classes are gathered through their common base, which holds both texts. The
    // pointers are borrowed from the tables, so the bundle must outlive this list and stay
    // unchanged.
    std::vector<const ManagedTableUnit*> rows;
    for (const auto& row : shipped.currency.GetList())
        rows.push_back(row.get());
    for (const auto& row : shipped.area.GetList())
        rows.push_back(row.get());
    for (const auto& row : shipped.areaProduct.GetList())
        rows.push_back(row.get());
    // Guards the loop below, which would pass without checking anything if the list were empty.
    // The parts are currencies, areas and products.
    ASSERT_EQ(rows.size(), 4u + 7u + 28u);

    for (const ManagedTableUnit* row : rows) {
        ASSERT_NE(row, nullptr);
        for (const LocalizationData* text : {&row->localName, &row->localDescription}) {
            SCOPED_TRACE(text->key);
            // Fatal, so a row without a key ends the test here instead of failing again for each
            // locale.
            ASSERT_FALSE(text->IsEmpty());
            EXPECT_EQ(text->table, Vantor::Localization::LocalizationTable::Model);
            for (const std::string& locale : kLocales)
                EXPECT_TRUE(engine::Localization::Has("Model", text->key, locale)) << locale;
        }
    }
}

} // namespace
