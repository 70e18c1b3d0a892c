/*
 * Tests the staff, dress, story and consumables tables, first with the shipped data and then with
 * small lists built in code. The ShippedStaffConsumables fixture calls LoadTable on all four
 * before a test inspects their rows. The validation tests fill a table by hand, run Initialize and
 * compare its result and its single log line, while the look-up tests query hand-made tables
 * without running Initialize at all. The JSON tests pin the exact written text and then read whole
 * tables back. Small factory functions build the rows for all the hand-made tables.
 */
#include "engine/EngineTestFixture.h"
#include "engine/json/Json.h"
#include "engine/localization/Localization.h"

#include "game/tables/BasicConsumablesTableUnit.h"
#include "game/tables/BouquetTableUnit.h"
#include "game/tables/ConsumablesTable.h"
#include "game/tables/FishingBaitTableUnit.h"
#include "game/tables/FishingLineTableUnit.h"
#include "game/tables/FishingStoneTableUnit.h"
#include "game/tables/ItemFragmentTableUnit.h"
#include "game/tables/PromotionalTicketTableUnit.h"
#include "game/tables/RandomBoxTableUnit.h"
#include "game/tables/StaffDressTable.h"
#include "game/tables/StaffStoryTable.h"
#include "game/tables/StaffTable.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <typeindex>
#include <vector>

namespace {

using Category = ConsumablesTable::Category;
using Managed::ConsumablesCode;

// The order matters: the shipped staff list must hold its rows in this order, and the ids follow
// from it, 401001 for the first post up to 401017 for the seventeenth.
constexpr Staff::Code kAllPosts[] = {
    Staff::Code::Cleaning,        Staff::Code::PaymentCollection, Staff::Code::Promotion,
    Staff::Code::OrderProcessing, Staff::Code::Security,          Staff::Code::FW_Workbench1,
    Staff::Code::FW_Workbench2,   Staff::Code::FW_Workbench3,     Staff::Code::FW_Workbench4,
    Staff::Code::FW_Workbench5,   Staff::Code::FW_Workbench6,     Staff::Code::FA_Delivery1,
    Staff::Code::FA_Delivery2,    Staff::Code::AQ_Information,    Staff::Code::AQ_Fishing1,
    Staff::Code::AQ_Fishing2,     Staff::Code::AQ_Fishing3,
};

// Each code listed here must have at least one row in the shipped table. The code None is left out
// because it marks a missing row.
constexpr ConsumablesCode kAllConsumablesCodes[] = {
    ConsumablesCode::Bouquet,
    ConsumablesCode::FishingLine,
    ConsumablesCode::FishingBait,
    ConsumablesCode::FishingStone,
    ConsumablesCode::ItemPiece,
    ConsumablesCode::SkipAds,
    ConsumablesCode::PromotionalTicket,
    ConsumablesCode::PlazaGambleTicket,
    ConsumablesCode::NicknameChangeTicket,
    ConsumablesCode::ADCoin,
    ConsumablesCode::AdPromotionalTicket,
    ConsumablesCode::RandomBox,
};

// The grades are default-constructed, so just their number carries meaning. With the default of 0
// the row has no grades and MaxGrade gives -1.
std::shared_ptr<StaffTableUnit> StaffRow(int id, Staff::Code post, int numGrades = 0) {
    auto row = std::make_shared<StaffTableUnit>();
    row->code = Managed::Code::Staff;
    row->id = id;
    row->staffCode = post;
    row->grades.resize(static_cast<std::size_t>(numGrades));
    return row;
}

// Serves both dress and story rows, which share the id and post fields. The code stays at its
// default, which is why those rows show a code of 0 in the JSON test.
template <class Row> std::shared_ptr<Row> PostRow(int id, Staff::Code post) {
    auto row = std::make_shared<Row>();
    row->id = id;
    row->staffCode = post;
    return row;
}

// The row class and the consumables code are chosen independently, so a test can build a row whose
// class does not fit its code, as the look-up fixture does with row 800599.
template <class Row = BasicConsumablesTableUnit> std::shared_ptr<Row> ConsumableRow(int id, ConsumablesCode code) {
    auto row = std::make_shared<Row>();
    row->code = Managed::Code::Consumables;
    row->id = id;
    row->consumablesCode = code;
    return row;
}

// The end product is what GetItemPieceUnit searches by, so tests vary its code and id to tell
// pieces apart.
std::shared_ptr<ItemPieceTableUnit> PieceRow(int id, Managed::Code endCode, int endID) {
    auto row = ConsumableRow<ItemPieceTableUnit>(id, ConsumablesCode::ItemPiece);
    row->endProduct = Managed::Identity(endCode, endID);
    row->maxNum = 10;
    return row;
}

// The rows are moved in as given: empty slots, repeated ids and rows that do not fit the category
// are kept, as the validation tests need.
ConsumablesTable::CategoryData Group(Category category, std::vector<ConsumablesTable::Row> rows) {
    ConsumablesTable::CategoryData data(category);
    data.list = std::move(rows);
    return data;
}

// The shipped tables, loaded once per test through their own LoadTable.
class ShippedStaffConsumables : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // A table that does not load is a fatal failure in SetUp, and gtest then skips the test
        // body, so no test runs on half-loaded tables. Initialize is not called here;
        // LoadAndValidate covers it.
        ASSERT_TRUE(staff.LoadTable());
        ASSERT_TRUE(dresses.LoadTable());
        ASSERT_TRUE(stories.LoadTable());
        ASSERT_TRUE(consumables.LoadTable());
    }

    StaffTable staff;
    StaffDressTable dresses;
    StaffStoryTable stories;
    ConsumablesTable consumables;
};

TEST_F(ShippedStaffConsumables, LoadAndValidate) {
    EXPECT_TRUE(staff.Initialize());
    EXPECT_TRUE(dresses.Initialize());
    EXPECT_TRUE(stories.Initialize());
    EXPECT_TRUE(consumables.Initialize());
    // Nothing may be logged by loading or by validation. The first line is streamed only on
    // failure, so an empty log is not read.
    EXPECT_TRUE(logLines.empty()) << logLines.front();
}

TEST_F(ShippedStaffConsumables, EveryPostHasOneStaffMemberWithDressAndStory) {
    // This must be an assertion, as the loop runs over the staff list and uses the same index in
    // kAllPosts.
    ASSERT_EQ(staff.GetList().size(), std::size(kAllPosts));
    for (std::size_t i = 0; i < staff.GetList().size(); ++i) {
        const auto& row = staff.GetList()[i];
        SCOPED_TRACE(StaffTable::StaffCodeName(row->staffCode));
        EXPECT_EQ(row->code, Managed::Code::Staff);
        EXPECT_EQ(row->id, 401001 + static_cast<int>(i)) << "staff ids run from 401001 in post order";
        EXPECT_EQ(row->staffCode, kAllPosts[i]);
        EXPECT_FALSE(row->template_.empty());
        EXPECT_FALSE(row->dressReference.empty());
        EXPECT_GT(row->movingSpeed, 0.0f);
        // At least two grades are needed, because MaxGrade is the index of the last grade and not
        // a count.
        ASSERT_GE(row->MaxGrade(), 1);
        // The end is inclusive for the same reason: a member with five grades has a MaxGrade of 4,
        // and grade 4 still has data.
        for (int grade = 0; grade <= row->MaxGrade(); ++grade) {
            const Staff::Grade* data = row->GetGradeData(grade);
            ASSERT_NE(data, nullptr);
            EXPECT_EQ(data->price.code, Managed::Code::Currency);
            EXPECT_GT(data->price.amount, 0);
            EXPECT_FALSE(data->cycle.IsEmpty());
            EXPECT_FALSE(data->parameters.empty());
        }

        const auto ownDresses = dresses.GetList(row->staffCode);
        EXPECT_FALSE(ownDresses.empty()) << "every member has a dress beyond the default";
        const auto ownStories = stories.GetList(row->staffCode);
        // An assertion, since the first element is read right after it. It also rules out a second
        // story for the same post.
        ASSERT_EQ(ownStories.size(), 1u);
        // The dialogue table tells each story under the story's own id, numbered in staff order.
        EXPECT_EQ(ownStories[0]->id, 403001 + static_cast<int>(i));
        EXPECT_EQ(ownStories[0]->dialogueID, ownStories[0]->id);
    }
    // The loop over the staff cannot see a dress whose post has no member, so the dresses are
    // checked from their own side as well. Dividing by 1000 keeps the ids within 402000 to 402999;
    // 402018, for example, gives 402.
    for (const auto& dress : dresses.GetList()) {
        SCOPED_TRACE(dress->id);
        EXPECT_EQ(dress->code, Managed::Code::StaffDress);
        EXPECT_EQ(dress->id / 1000, 402);
        EXPECT_NE(staff.GetUnit(dress->staffCode), nullptr);
    }
}

// The row class of each code, so that the fishing game, the inventory and the visitor calls find their fields.
std::type_index ClassOf(ConsumablesCode code) {
    // The two promotional tickets share a class. SkipAds, PlazaGambleTicket, NicknameChangeTicket
    // and ADCoin reach the default, as they need no fields beyond the basic row. A code that gets
    // a class of its own has to be added here as well.
    switch (code) {
    case ConsumablesCode::Bouquet:
        return typeid(BouquetTableUnit);
    case ConsumablesCode::FishingLine:
        return typeid(FishingLineTableUnit);
    case ConsumablesCode::FishingBait:
        return typeid(FishingBaitTableUnit);
    case ConsumablesCode::FishingStone:
        return typeid(FishingStoneTableUnit);
    case ConsumablesCode::ItemPiece:
        return typeid(ItemPieceTableUnit);
    case ConsumablesCode::PromotionalTicket:
    case ConsumablesCode::AdPromotionalTicket:
        return typeid(PromotionalTicketTableUnit);
    case ConsumablesCode::RandomBox:
        return typeid(RandomBoxTableUnit);
    default:
        return typeid(BasicConsumablesTableUnit);
    }
}

TEST_F(ShippedStaffConsumables, EveryConsumablesCodeHasRowsOfItsClassInItsCategory) {
    for (ConsumablesCode code : kAllConsumablesCodes) {
        SCOPED_TRACE(static_cast<int>(code));
        const auto rows = consumables.GetList(code);
        // A missing value means that the category of the code is absent, and an empty list means
        // that the category exists without such a row. Both would be errors in the shipped data,
        // so both are checked.
        ASSERT_TRUE(rows.has_value());
        EXPECT_FALSE(rows->empty());
    }
    std::set<Category> seen;
    for (const auto& group : consumables.categoryList) {
        // insert reports false when the category was already in the set. GetCategoryData returns a
        // single group, so rows split over two groups of one category could not all be reached
        // through it.
        EXPECT_TRUE(seen.insert(group.category).second) << "each category is authored once";
        for (const auto& row : group.list) {
            SCOPED_TRACE(row->id);
            EXPECT_EQ(row->code, Managed::Code::Consumables);
            EXPECT_EQ(ConsumablesTable::GetCategory(row->consumablesCode), group.category);
            // typeid of the dereferenced pointer gives the class the row was created as, not the
            // base class of the list. The comparison is exact, so a class derived from the
            // expected one would fail too.
            EXPECT_EQ(std::type_index(typeid(*row)), ClassOf(row->consumablesCode));
            // 800000 + code x 100 + n.
            EXPECT_EQ((row->id - 800000) / 100, static_cast<int>(row->consumablesCode));
        }
    }
    // One id per code, each ending in 01, that must keep its meaning. For 810201 the rule above
    // gives 10201 / 100 = 102, the number of PromotionalTicket.
    const std::vector<std::pair<int, ConsumablesCode>> fixedIds{
        {800101, ConsumablesCode::Bouquet},
        {800201, ConsumablesCode::FishingLine},
        {800301, ConsumablesCode::FishingBait},
        {800401, ConsumablesCode::FishingStone},
        {800501, ConsumablesCode::ItemPiece},
        {810101, ConsumablesCode::SkipAds},
        {810201, ConsumablesCode::PromotionalTicket},
        {810301, ConsumablesCode::PlazaGambleTicket},
        {810401, ConsumablesCode::NicknameChangeTicket},
        {810501, ConsumablesCode::ADCoin},
        {810601, ConsumablesCode::AdPromotionalTicket},
        {810701, ConsumablesCode::RandomBox},
    };
    for (const auto& [id, code] : fixedIds) {
        SCOPED_TRACE(id);
        EXPECT_EQ(consumables.GetConsumablesCode(id), code);
    }
}

TEST_F(ShippedStaffConsumables, PiecesAndBoxesNameThingsThatExist) {
    const auto* pieces = consumables.GetList(Category::ItemPiece);
    // Asked by category, GetList returns a pointer that is null when the category is missing;
    // asked by code, as for the boxes below, it returns an optional.
    ASSERT_NE(pieces, nullptr);
    for (const auto& row : *pieces) {
        // The list holds base pointers, so the cast both reaches the piece's own fields and proves
        // the class of the row.
        auto piece = std::dynamic_pointer_cast<ItemPieceTableUnit>(row);
        ASSERT_NE(piece, nullptr);
        SCOPED_TRACE(piece->id);
        EXPECT_GT(piece->maxNum, 0);
        ASSERT_EQ(piece->endProduct.code, Managed::Code::StaffDress);
        EXPECT_NE(dresses.GetUnit(piece->endProduct.id), nullptr);
        // The look-up returns the first piece for an end product, so this also fails when two
        // pieces lead to the same dress.
        EXPECT_EQ(consumables.GetItemPieceUnit(piece->endProduct.code, piece->endProduct.id), piece);
        EXPECT_EQ(piece->replacement.code, Managed::Code::Currency);
    }
    // The currency ids that a box may give are listed here by hand; a new currency in a box needs
    // an entry.
    const std::set<int> currencyIds{1, 2, 3, 101};
    const auto boxes = consumables.GetList(ConsumablesCode::RandomBox);
    ASSERT_TRUE(boxes.has_value());
    for (const auto& row : *boxes) {
        auto box = std::dynamic_pointer_cast<RandomBoxTableUnit>(row);
        ASSERT_NE(box, nullptr);
        SCOPED_TRACE(box->id);
        // An empty box would pass the loop below without a check.
        ASSERT_FALSE(box->randomBox.items.empty());
        for (const auto& entry : box->randomBox.items) {
            // Weights and amounts must be above zero, so an entry that could never be drawn, or
            // that gives nothing, is an error.
            EXPECT_GT(entry.weight, 0);
            EXPECT_GT(entry.item.amount, 0);
            if (entry.item.code == Managed::Code::Currency)
                EXPECT_TRUE(currencyIds.count(entry.item.id)) << entry.item.id;
            else if (entry.item.code == Managed::Code::Consumables)
                EXPECT_NE(consumables.GetUnit(entry.item.id), nullptr) << entry.item.id;
            else
                ADD_FAILURE() << "a box gives currencies and consumables only";
        }
    }
}

TEST_F(ShippedStaffConsumables, EveryTextExistsInEveryLocale) {
    engine::Localization::Initialize();
    // Plain pointers are enough, because the fixture's tables own the rows until the test has
    // ended. Collecting them as the common base class lets one loop check all four tables.
    std::vector<const ManagedTableUnit*> rows;
    for (const auto& row : staff.GetList())
        rows.push_back(row.get());
    for (const auto& row : dresses.GetList())
        rows.push_back(row.get());
    for (const auto& row : stories.GetList())
        rows.push_back(row.get());
    for (const auto& row : consumables.MakeList())
        rows.push_back(row.get());
    for (const ManagedTableUnit* row : rows) {
        for (const auto* text : {&row->localName, &row->localDescription}) {
            // The table must be Model, since the look-up that follows passes that name as fixed
            // text. The assertion stops the test when a row points to another table.
            ASSERT_EQ(text->table, Vantor::Localization::LocalizationTable::Model) << text->key;
            for (const auto& locale : engine::Localization::Locales())
                EXPECT_TRUE(engine::Localization::Has("Model", text->key, locale.code))
                    << text->key << " in " << locale.code;
        }
    }
}

// Validation -------------------------------------------------------------------------------------------------------

class StaffConsumablesValidation : public EngineTest {
protected:
    // Expects logLines to have been cleared before Initialize ran, so callers clear it first. A
    // failing list must give exactly one line even when several rows are bad, because validation
    // stops at the first.
    void ExpectResult(bool ok, bool expectedOk, const std::string& expectedLine) {
        EXPECT_EQ(ok, expectedOk);
        if (expectedOk) {
            EXPECT_TRUE(logLines.empty());
            return;
        }
        ASSERT_EQ(logLines.size(), 1u) << "one line for the first bad row";
        EXPECT_EQ(logLines[0], "error: " + expectedLine);
    }

    // The dress and story tables share the rule: id above 0 and unique, in the dash form.
    template <class Table> void CheckIdRule(const char* tableName) {
        using Row = typename decltype(Table::list)::value_type::element_type;
        struct Case {
            const char* name;
            std::vector<std::shared_ptr<Row>> rows;
            bool ok;
            std::string line;
        };
        const std::string prefix = std::string(tableName) + "::Initialize - ";
        // Rows are made with the element type of the table's own list, so one set of cases fits
        // both tables. Two rows with the same post pass, as a member may own several dresses. For
        // the ids 7, 8, 7 the line names idx=2, the place of the repeat.
        const std::vector<Case> cases{
            {"empty table", {}, true, ""},
            {"same post twice passes",
             {PostRow<Row>(1, Staff::Code::Cleaning), PostRow<Row>(2, Staff::Code::Cleaning)},
             true,
             ""},
            {"empty slot",
             {PostRow<Row>(1, Staff::Code::Cleaning), nullptr},
             false,
             prefix + "테이블내 데이터가 비어있음. idx=1"},
            {"zero id", {PostRow<Row>(0, Staff::Code::Cleaning)}, false, prefix + "유효하지 않는 ID. idx=0, id=0"},
            {"negative id",
             {PostRow<Row>(1, Staff::Code::Cleaning), PostRow<Row>(-5, Staff::Code::Cleaning)},
             false,
             prefix + "유효하지 않는 ID. idx=1, id=-5"},
            {"id twice",
             {PostRow<Row>(7, Staff::Code::Cleaning), PostRow<Row>(8, Staff::Code::Promotion),
              PostRow<Row>(7, Staff::Code::Security)},
             false,
             prefix + "중복 id 발견. idx=2, id=7"},
        };
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(tableName) + ": " + c.name);
            logLines.clear();
            // A new table for each case, so nothing that Initialize may keep is carried over.
            Table table;
            table.list = c.rows;
            ExpectResult(table.Initialize(), c.ok, c.line);
        }
    }
};

// Unlike the dress and story tables, the staff table demands a unique post and does not look at
// the id: two rows with the id 401001 pass, while two rows with one post fail.
TEST_F(StaffConsumablesValidation, StaffTableValidatesThePost) {
    struct Case {
        const char* name;
        std::vector<std::shared_ptr<StaffTableUnit>> rows;
        bool ok;
        std::string line;
    };
    // The posts None, and any post used twice, are refused. The last case shows that a number
    // without a name is not refused for itself: 42 fails at idx 1 because it repeats, and is
    // printed as its number.
    const std::vector<Case> cases{
        {"empty table", {}, true, ""},
        {"same id twice passes",
         {StaffRow(401001, Staff::Code::Cleaning), StaffRow(401001, Staff::Code::Security)},
         true,
         ""},
        {"empty slot",
         {StaffRow(401001, Staff::Code::Cleaning), nullptr},
         false,
         "StaffTable::Initialize - 테이블내 데이터가 비어있음. idx=1"},
        {"no post",
         {StaffRow(401001, Staff::Code::Cleaning), StaffRow(401002, Staff::Code::None)},
         false,
         "StaffTable::Initialize - 유효하지 않는 ID. idx(1), staff(None)"},
        {"post twice",
         {StaffRow(1, Staff::Code::FW_Workbench3), StaffRow(2, Staff::Code::Security),
          StaffRow(3, Staff::Code::FW_Workbench3)},
         false,
         "StaffTable::Initialize - 중복 배치 발견. idx(2), staff(FW_Workbench3)"},
        {"unnamed post printed as its number",
         {StaffRow(1, static_cast<Staff::Code>(42)), StaffRow(2, static_cast<Staff::Code>(42))},
         false,
         "StaffTable::Initialize - 중복 배치 발견. idx(1), staff(42)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        logLines.clear();
        StaffTable table;
        table.list = c.rows;
        ExpectResult(table.Initialize(), c.ok, c.line);
    }
}

TEST_F(StaffConsumablesValidation, DressAndStoryTablesValidateTheId) {
    CheckIdRule<StaffDressTable>("StaffDressTable");
    CheckIdRule<StaffStoryTable>("StaffStoryTable");
}

TEST_F(StaffConsumablesValidation, ConsumablesIdsAreUniqueOverAllCategories) {
    struct Case {
        const char* name;
        std::vector<ConsumablesTable::CategoryData> groups;
        bool ok;
        std::string line;
    };
    // The idx in the message counts through the categories one after the other. In the last case
    // the bouquets take 0 and 1 and the etc rows 2 and 3, so the repeated 800102 is reported at
    // idx=3 even though it stands second in its own category. The empty slot is found at idx=2 in
    // the same way, after one bouquet and one etc row.
    const std::vector<Case> cases{
        {"no categories", {}, true, ""},
        {"empty categories", {Group(Category::Bouquet, {}), Group(Category::Etc, {})}, true, ""},
        {"empty slot counted over the flattened list",
         {Group(Category::Bouquet, {ConsumableRow(800101, ConsumablesCode::Bouquet)}),
          Group(Category::Etc, {ConsumableRow(810101, ConsumablesCode::SkipAds), nullptr})},
         false,
         "ConsumablesTable::Initialize: 테이블내 데이터가 비어있음. idx=2"},
        {"zero id",
         {Group(Category::Etc,
                {ConsumableRow(810101, ConsumablesCode::SkipAds), ConsumableRow(0, ConsumablesCode::ADCoin)})},
         false,
         "ConsumablesTable::Initialize: 유효하지 않는 ID. idx=1, id=0"},
        {"negative id",
         {Group(Category::Bouquet, {ConsumableRow(-5, ConsumablesCode::Bouquet)})},
         false,
         "ConsumablesTable::Initialize: 유효하지 않는 ID. idx=0, id=-5"},
        {"same id in the bouquet and the etc category",
         {Group(Category::Bouquet,
                {ConsumableRow(800101, ConsumablesCode::Bouquet), ConsumableRow(800102, ConsumablesCode::Bouquet)}),
          Group(Category::Etc,
                {ConsumableRow(810101, ConsumablesCode::SkipAds), ConsumableRow(800102, ConsumablesCode::RandomBox)})},
         false,
         "ConsumablesTable::Initialize: 중복 id 발견. idx=3, id=800102"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        logLines.clear();
        ConsumablesTable table;
        // The cases hold shared pointers, so this copies the groups and shares the rows.
        table.categoryList = c.groups;
        ExpectResult(table.Initialize(), c.ok, c.line);
    }
}

// Look-ups ---------------------------------------------------------------------------------------------------------

TEST(StaffTableLookUp, FirstMatchWinsAndMissingRowsGiveNone) {
    StaffTable table;
    // The list starts with an empty slot, which the look-ups have to step over, and repeats the id
    // 401001 under another post. Initialize is not called, so look-ups must cope with such lists.
    table.list = {nullptr, StaffRow(401001, Staff::Code::Cleaning), StaffRow(401002, Staff::Code::Promotion),
                  StaffRow(401001, Staff::Code::FW_Workbench1)};

    EXPECT_EQ(table.GetUnit(401001), table.list[1]) << "the earlier of two rows with one id";
    EXPECT_EQ(table.GetUnit(Staff::Code::FW_Workbench1), table.list[3]);
    EXPECT_EQ(table.GetUnit(999), nullptr);
    EXPECT_EQ(table.GetUnit(Staff::Code::Security), nullptr);
    EXPECT_EQ(table.GetStaffID(Staff::Code::Promotion), 401002);
    // A missing member gives the id 0, and an unknown id gives the post None below. Callers can
    // test for these values without a separate check that the row exists.
    EXPECT_EQ(table.GetStaffID(Staff::Code::Security), 0);
    EXPECT_EQ(table.GetStaffCode(401002), Staff::Code::Promotion);
    EXPECT_EQ(table.GetStaffCode(999), Staff::Code::None);

    StaffTable empty;
    EXPECT_EQ(empty.GetUnit(401001), nullptr);
    EXPECT_EQ(empty.GetStaffID(Staff::Code::Cleaning), 0);
}

TEST(StaffTableLookUp, GradesEndAtTheLastAuthoredGrade) {
    struct Case {
        int numGrades;
        int grade;
        bool hasData;
        bool isMax;
    };
    // A grade counts as maximal when it is at or beyond the last index. With five grades the last
    // index is 4, so grade 5 has no data but is still maximal, while -1 is neither. With no grades
    // the last index is -1, which makes both 0 and -1 maximal although neither has data.
    const std::vector<Case> cases{
        {5, 0, true, false},   {5, 3, true, false}, {5, 4, true, true},  {5, 5, false, true},
        {5, -1, false, false}, {1, 0, true, true},  {0, 0, false, true}, {0, -1, false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.numGrades) + " grades, grade " + std::to_string(c.grade));
        auto row = StaffRow(401001, Staff::Code::Cleaning, c.numGrades);
        EXPECT_EQ(row->MaxGrade(), c.numGrades - 1);
        EXPECT_EQ(row->GetGradeData(c.grade) != nullptr, c.hasData);
        EXPECT_EQ(row->IsMaxGrade(c.grade), c.isMax);
    }
    auto row = StaffRow(401001, Staff::Code::Cleaning, 5);
    // The result points into the row's own list and is no copy, so it must not be kept across a
    // change to the number of grades.
    EXPECT_EQ(row->GetGradeData(2), &row->grades[2]);
}

TEST(StaffTableLookUp, DressAndStoryListsCollectTheMembersRows) {
    StaffDressTable dressTable;
    // Two rows share the id 402001 under different posts. The list by post finds each under its
    // own post, while GetUnit gives the earlier row. The empty slot must not end the search or
    // appear in the result.
    dressTable.list = {PostRow<StaffDressTableUnit>(402001, Staff::Code::Promotion), nullptr,
                       PostRow<StaffDressTableUnit>(402002, Staff::Code::Security),
                       PostRow<StaffDressTableUnit>(402003, Staff::Code::Promotion),
                       PostRow<StaffDressTableUnit>(402001, Staff::Code::Security)};
    const auto promotion = dressTable.GetList(Staff::Code::Promotion);
    ASSERT_EQ(promotion.size(), 2u);
    // Rows come back in the order of the table, with the rows of other posts left out.
    EXPECT_EQ(promotion[0]->id, 402001);
    EXPECT_EQ(promotion[1]->id, 402003);
    EXPECT_TRUE(dressTable.GetList(Staff::Code::Cleaning).empty());
    EXPECT_EQ(dressTable.GetUnit(402001), dressTable.list[0]);
    EXPECT_EQ(dressTable.GetUnit(402009), nullptr);

    StaffStoryTable storyTable;
    storyTable.list = {PostRow<StaffStoryTableUnit>(403001, Staff::Code::Cleaning)};
    EXPECT_EQ(storyTable.GetList(Staff::Code::Cleaning).size(), 1u);
    EXPECT_TRUE(storyTable.GetList(Staff::Code::AQ_Fishing3).empty());
    EXPECT_EQ(storyTable.GetUnit(403001), storyTable.list[0]);
    EXPECT_EQ(storyTable.GetUnit(403002), nullptr);
    // A table without rows gives an empty list and needs no check by the caller.
    EXPECT_TRUE(StaffStoryTable().GetList(Staff::Code::Cleaning).empty());
}

TEST(ConsumablesTableLookUp, CodesMapToTheirCategory) {
    // Plain numbers are used so that the gaps between the codes can be tested: 6, 99, 100 and 108
    // belong to no code and give None, as does -1. Code 99 gives None even though 99 is the number
    // under which Category::Etc is written to JSON.
    const std::vector<std::pair<int, Category>> cases{
        {0, Category::None},         {1, Category::Bouquet},   {2, Category::FishingLine}, {3, Category::FishingBait},
        {4, Category::FishingStone}, {5, Category::ItemPiece}, {6, Category::None},        {100, Category::None},
        {101, Category::Etc},        {104, Category::Etc},     {107, Category::Etc},       {108, Category::None},
        {-1, Category::None},        {99, Category::None},
    };
    for (const auto& [code, category] : cases) {
        SCOPED_TRACE(code);
        EXPECT_EQ(ConsumablesTable::GetCategory(static_cast<ConsumablesCode>(code)), category);
    }
}

class ConsumablesTableLookUpFixture : public ::testing::Test {
protected:
    void SetUp() override {
        // Made ahead of the list so that the advert ticket can be placed before the ordinary one,
        // although its id is higher; a look-up must go by code and not by position.
        auto promotional = ConsumableRow<PromotionalTicketTableUnit>(810201, ConsumablesCode::PromotionalTicket);
        auto adPromotional = ConsumableRow<PromotionalTicketTableUnit>(810601, ConsumablesCode::AdPromotionalTicket);
        // The table is irregular on purpose. It has an empty slot among the bouquets, a basic row
        // with the piece code ahead of the real pieces, two pieces with one end product, and the
        // id 800101 in both the first and the last group. The tests address the groups by index: 0
        // bouquet, 1 pieces, 2 etc.
        table.categoryList = {
            Group(Category::Bouquet, {ConsumableRow<BouquetTableUnit>(800101, ConsumablesCode::Bouquet), nullptr}),
            Group(Category::ItemPiece,
                  {ConsumableRow(800599, ConsumablesCode::ItemPiece), PieceRow(800501, Managed::Code::StaffDress, 7),
                   PieceRow(800502, Managed::Code::Staff, 7), PieceRow(800503, Managed::Code::Staff, 7)}),
            Group(Category::Etc, {ConsumableRow(810101, ConsumablesCode::SkipAds), adPromotional, promotional,
                                  ConsumableRow<PromotionalTicketTableUnit>(810202, ConsumablesCode::PromotionalTicket),
                                  ConsumableRow(800101, ConsumablesCode::SkipAds)}),
        };
    }

    ConsumablesTable table;
};

TEST_F(ConsumablesTableLookUpFixture, CategoryDataByCategoryAndByCode) {
    const auto* etc = table.GetCategoryData(Category::Etc);
    ASSERT_NE(etc, nullptr);
    EXPECT_EQ(etc, &table.categoryList[2]);
    EXPECT_EQ(table.GetCategoryData(ConsumablesCode::SkipAds), etc);
    // The group is found through the category of the code. That the fixture has no random box row
    // makes no difference here.
    EXPECT_EQ(table.GetCategoryData(ConsumablesCode::RandomBox), etc);
    EXPECT_EQ(table.GetCategoryData(ConsumablesCode::Bouquet), &table.categoryList[0]);
    EXPECT_EQ(table.GetCategoryData(Category::FishingBait), nullptr);
    EXPECT_EQ(table.GetCategoryData(static_cast<ConsumablesCode>(6)), nullptr) << "no None category authored";

    // Adding a group may move the others in memory, so etc must not be used after this. Codes that
    // map to None now find this new group, where the same look-up gave null before it was
    // authored.
    table.categoryList.push_back(Group(Category::None, {}));
    for (int code : {6, 100, 108}) {
        SCOPED_TRACE(code);
        EXPECT_EQ(table.GetCategoryData(static_cast<ConsumablesCode>(code)), &table.categoryList.back());
    }

    // The returned list is the group's own, not a copy, so changes to the table show through it.
    EXPECT_EQ(table.GetList(Category::Bouquet), &table.categoryList[0].list);
    EXPECT_EQ(table.GetList(Category::FishingLine), nullptr);
}

TEST_F(ConsumablesTableLookUpFixture, ListsAndUnitsByCode) {
    const auto promotional = table.GetList(ConsumablesCode::PromotionalTicket);
    ASSERT_TRUE(promotional.has_value());
    ASSERT_EQ(promotional->size(), 2u) << "advert promotional tickets are not promotional tickets";
    EXPECT_EQ((*promotional)[0]->id, 810201);
    EXPECT_EQ((*promotional)[1]->id, 810202);
    // The etc category exists without such a ticket, so the result holds an empty list. For the
    // bait the whole category is missing, and the result has no value.
    ASSERT_TRUE(table.GetList(ConsumablesCode::NicknameChangeTicket).has_value());
    EXPECT_TRUE(table.GetList(ConsumablesCode::NicknameChangeTicket)->empty());
    EXPECT_FALSE(table.GetList(ConsumablesCode::FishingBait).has_value()) << "no bait category";

    EXPECT_EQ(table.GetUnit(ConsumablesCode::AdPromotionalTicket, 810601), table.categoryList[2].list[1]);
    // Code and id must both match: the row 810601 exists, but under the advert code.
    EXPECT_EQ(table.GetUnit(ConsumablesCode::PromotionalTicket, 810601), nullptr);
    EXPECT_EQ(table.GetUnit(ConsumablesCode::FishingBait, 800301), nullptr);
    // With a code the search stays in that code's category and finds the fifth etc row. The
    // look-up by id alone, just below, meets the bouquet with the same id first.
    EXPECT_EQ(table.GetUnit(ConsumablesCode::SkipAds, 800101), table.categoryList[2].list[4]);

    EXPECT_EQ(table.GetUnit(800101), table.categoryList[0].list[0]) << "the categories are searched in order";
    EXPECT_EQ(table.GetUnit(12345), nullptr);
    EXPECT_EQ(table.GetConsumablesCode(810601), ConsumablesCode::AdPromotionalTicket);
    EXPECT_EQ(table.GetConsumablesCode(12345), ConsumablesCode::None);
    // An empty table has no categories to search, and the look-up gives null.
    EXPECT_EQ(ConsumablesTable().GetUnit(800101), nullptr);
}

TEST_F(ConsumablesTableLookUpFixture, ItemPiecesByEndProduct) {
    // Three pieces have an end product with the id 7. The first, 800501, belongs to StaffDress, so
    // for Staff the answer is 800502, ahead of the equal 800503.
    auto piece = table.GetItemPieceUnit(Managed::Code::Staff, 7);
    ASSERT_NE(piece, nullptr);
    EXPECT_EQ(piece->id, 800502) << "the first piece of that end product";
    EXPECT_EQ(table.GetItemPieceUnit(Managed::Code::StaffDress, 7)->id, 800501);
    EXPECT_EQ(table.GetItemPieceUnit(Managed::Code::Staff, 8), nullptr);
    // Row 800599 has the piece code but the basic class, and so has no end product. It must be
    // passed over instead of being taken as a match for an unset product.
    EXPECT_EQ(table.GetItemPieceUnit(Managed::Code::None, 0), nullptr) << "a piece row of another class matches none";

    // Index 1 is the piece group. Without it the look-up must give null, not fail.
    table.categoryList.erase(table.categoryList.begin() + 1);
    EXPECT_EQ(table.GetItemPieceUnit(Managed::Code::Staff, 7), nullptr);
}

// JSON -------------------------------------------------------------------------------------------------------------

TEST(StaffConsumablesJson, RowsKeepTheirKeyLayout) {
    auto staff = StaffRow(401001, Staff::Code::Cleaning);
    staff->icon = "icon/staff/cleaner";
    staff->localName = {Vantor::Localization::LocalizationTable::Model, "Staff/401001/Name"};
    staff->template_ = "character/staff/cleaner";
    staff->dressReference = "character/staff/cleaner/dress_basic";
    staff->movingSpeed = 1.5f;
    staff->cumulativeParameters = {{CumulativeParametersTypes::Code::FS_IdleReward, 5}};
    // The grade's upgrade conditions are left at their defaults, so their full default layout
    // shows inside the grade.
    Staff::Grade grade;
    grade.price = Managed::Item(Managed::Code::Currency, 1, 300);
    grade.cycle = {120, 60};
    grade.parameters = {{Staff::Parameter::Code::ActionTime, 6}};
    staff->grades = {grade};

    auto dress = PostRow<StaffDressTableUnit>(402001, Staff::Code::Security);
    dress->dressReference = "character/staff/guard/dress_nightwatch";
    auto story = PostRow<StaffStoryTableUnit>(403001, Staff::Code::Cleaning);
    story->dialogueID = 403001;

    auto bait = ConsumableRow<FishingBaitTableUnit>(800301, ConsumablesCode::FishingBait);
    bait->price = Managed::Item(Managed::Code::Currency, 1, 50);
    bait->numApply = 2;
    bait->weightScale = 1.5f;
    auto piece = PieceRow(800501, Managed::Code::StaffDress, 402018);
    piece->replacement = Managed::Item(Managed::Code::Currency, 1, 200);
    auto box = ConsumableRow<RandomBoxTableUnit>(810701, ConsumablesCode::RandomBox);
    box->randomBox.items = {{Managed::Item(Managed::Code::Currency, 101, 5), 200}};

    // The parts that rows have in common at default values are written once here and joined into
    // the expected texts. A change to the layout of the conditions or of the unit fields is then
    // made in one place.
    const std::string unit = R"("icon":"","localName":{"table":0,"key":""},"localDescription":{"table":0,"key":""},)";
    const std::string conditions = R"({"checkMoreExp":false,"moreExp":0,"checkOpenedArea":false,"openedAreaCodes":[],)"
                                   R"("checkItemAmount":false,"itemAmounts":[]})";
    const std::string consumable = R"("buyableConditions":)" + conditions + ",";
    struct Case {
        const char* name;
        std::string actual;
        std::string expected;
    };
    // The single staff, dress and story rows are written without a rowType, while the consumables
    // are passed as pointers to their base class and start with one. The member template_ appears
    // under the key template, since that word is reserved in C++. Fields never set, such as the
    // price of the piece, are written out with zeros.
    const std::vector<Case> cases{
        {"StaffTableUnit", engine::Json::ToJson(*staff),
         R"({"code":401,"id":401001,"icon":"icon/staff/cleaner","localName":{"table":2,"key":"Staff/401001/Name"},)"
         R"("localDescription":{"table":0,"key":""},"staffCode":1,"template":"character/staff/cleaner",)"
         R"("dressReference":"character/staff/cleaner/dress_basic","movingSpeed":1.5,)"
         R"("cumulativeParameters":[{"code":10001,"value":5}],"unlockConditions":)" +
             conditions + R"(,"grades":[{"upgradableConditions":)" + conditions +
             R"(,"price":{"code":101,"id":1,"amount":300},"cycle":{"workingTime":120,"breakTime":60},)"
             R"("parameters":[{"code":1,"value":6}]}]})"},
        {"StaffDressTableUnit", engine::Json::ToJson(*dress),
         R"({"code":0,"id":402001,)" + unit +
             R"("staffCode":5,"dressReference":"character/staff/guard/dress_nightwatch","unlockConditions":)" +
             conditions + "}"},
        {"StaffStoryTableUnit", engine::Json::ToJson(*story),
         R"({"code":0,"id":403001,)" + unit + R"("staffCode":1,"unlockConditions":)" + conditions +
             R"(,"dialogueID":403001})"},
        {"FishingBaitTableUnit row", engine::Json::ToJson(std::shared_ptr<ConsumablesTableUnit>(bait)),
         R"({"rowType":"FishingBaitTableUnit","code":801,"id":800301,)" + unit + R"("consumablesCode":3,)" +
             consumable + R"("price":{"code":101,"id":1,"amount":50},"numApply":2,"weightScale":1.5})"},
        {"ItemPieceTableUnit row", engine::Json::ToJson(std::shared_ptr<ConsumablesTableUnit>(piece)),
         R"({"rowType":"ItemPieceTableUnit","code":801,"id":800501,)" + unit + R"("consumablesCode":5,)" + consumable +
             R"("price":{"code":0,"id":0,"amount":0},"endProduct":{"code":402,"id":402018},"maxNum":10,)"
             R"("replacement":{"code":101,"id":1,"amount":200}})"},
        {"RandomBoxTableUnit row", engine::Json::ToJson(std::shared_ptr<ConsumablesTableUnit>(box)),
         R"({"rowType":"RandomBoxTableUnit","code":801,"id":810701,)" + unit + R"("consumablesCode":107,)" +
             consumable +
             R"("price":{"code":0,"id":0,"amount":0},"randomBox":{"items":[{"item":{"code":101,"id":101,"amount":5},)"
             R"("weight":200}]}})"},
        {"category", engine::Json::ToJson(ConsumablesTable::CategoryData(Category::Etc)),
         R"({"category":99,"list":[]})"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.actual, c.expected);
    }
}

TEST(StaffConsumablesJson, TablesReadBackStrictly) {
    StaffTable staff;
    // Two grades and an empty second slot, so that the round trip also covers the length of a
    // nested list and the place of a null.
    staff.list = {StaffRow(401001, Staff::Code::Cleaning, 2), nullptr};
    staff.list[0]->template_ = "character/staff/cleaner";
    auto staffRead = engine::Json::FromJson<StaffTable>(engine::Json::ToJson(staff), engine::JsonMode::Strict);
    ASSERT_TRUE(staffRead.ok());
    ASSERT_EQ(staffRead.value.list.size(), 2u);
    ASSERT_NE(staffRead.value.list[0], nullptr);
    EXPECT_EQ(staffRead.value.list[0]->template_, "character/staff/cleaner");
    EXPECT_EQ(staffRead.value.list[0]->grades.size(), 2u);
    EXPECT_EQ(staffRead.value.list[1], nullptr) << "an empty slot stays empty";

    // A number where a text belongs must fail the strict read. The error has to give the path with
    // the JSON key, template, so that an author can find the place in the file.
    auto wrong = engine::Json::FromJson<StaffTable>(R"({"list":[{"id":1,"template":5}]})", engine::JsonMode::Strict);
    EXPECT_FALSE(wrong.ok());
    ASSERT_FALSE(wrong.errors.empty());
    EXPECT_NE(wrong.errors.front().find("list[0].template"), std::string::npos) << wrong.errors.front();

    ConsumablesTable consumables;
    // The rows lie two levels deep and use two different classes, so the read has to restore each
    // class from its rowType inside a nested list.
    consumables.categoryList = {
        Group(Category::FishingLine, {ConsumableRow<FishingLineTableUnit>(800201, ConsumablesCode::FishingLine)}),
        Group(Category::Etc, {ConsumableRow<PromotionalTicketTableUnit>(810201, ConsumablesCode::PromotionalTicket)})};
    auto consumablesRead =
        engine::Json::FromJson<ConsumablesTable>(engine::Json::ToJson(consumables), engine::JsonMode::Strict);
    ASSERT_TRUE(consumablesRead.ok());
    ASSERT_EQ(consumablesRead.value.categoryList.size(), 2u);
    // The look-up returns a base pointer; the cast succeeds only if the row was created again as
    // its original class.
    EXPECT_NE(std::dynamic_pointer_cast<FishingLineTableUnit>(consumablesRead.value.GetUnit(800201)), nullptr);
    EXPECT_NE(std::dynamic_pointer_cast<PromotionalTicketTableUnit>(consumablesRead.value.GetUnit(810201)), nullptr);
}

} // namespace
