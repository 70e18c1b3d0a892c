/*
 * Checks five game tables in two ways. Tests on hand-built rows feed small lists to Initialize and
 * the look-ups and compare the results and the logged error lines. ShippedContentTest loads the
 * real table files and checks their rows against each other, against the ids of other tables and
 * against the localised texts. The fixtures share TableTest, which picks the error lines out of
 * logLines. Order matters for the store table: its item look-ups need a successful Initialize
 * first, whereas the category, unit and layout searches work on rows that were never validated.
 */
#include "engine/EngineTestFixture.h"
#include "engine/core/Paths.h"
#include "engine/json/Json.h"
#include "engine/localization/Localization.h"
#include "game/tables/DailyBonusTable.h"
#include "game/tables/PassTable.h"
#include "game/tables/QuestTable.h"
#include "game/tables/ReconnectionRewardTable.h"
#include "game/tables/StoreItem.h"
#include "game/tables/StoreTable.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace {

using Managed::Code;
using Vantor::Localization::LocalizationData;

// ---- Building rows in code ----

std::shared_ptr<StoreTableItemUnit> StoreRow(int id, Store::Category category = Store::Category::Game,
                                             Store::PaymentMethod payment = Store::PaymentMethod::ManagedItem) {
    // The row's own category is independent of the group it is filed under. Validation cases below
    // put these Game rows into Package and Currency groups and still expect a pass or a different
    // error, so Initialize does not compare the two.
    auto row = std::make_shared<StoreTableItemUnit>();
    row->id = id;
    row->category = category;
    row->paymentMethod = payment;
    return row;
}

// The three product ids go in the order google, one store, app store. A swapped argument would
// change which field name the duplicate messages report.
std::shared_ptr<StoreTableItemUnit> StoreRowWithPIDs(int id, Store::PaymentMethod payment, std::string google,
                                                     std::string oneStore, std::string appStore) {
    auto row = StoreRow(id, Store::Category::Currency, payment);
    row->productIDs = {std::move(google), std::move(oneStore), std::move(appStore)};
    return row;
}

// Groups the rows as given, without touching the category each row names. CategoryLookUps relies
// on this to file a Game row under Currency.
StoreTable::CategoryData StoreGroup(Store::Category category, std::vector<std::shared_ptr<StoreTableItemUnit>> rows) {
    StoreTable::CategoryData data(category);
    data.list = std::move(rows);
    return data;
}

std::shared_ptr<QuestTableUnit> QuestRow(int id, Quest::Category category) {
    auto row = std::make_shared<QuestTableUnit>();
    row->id = id;
    row->category = category;
    return row;
}

// Null rows are kept as empty slots, which is how the tests imitate a list entry that was never
// filled in.
QuestTable::CategoryData QuestGroup(Quest::Category category, std::vector<std::shared_ptr<QuestTableUnit>> rows) {
    QuestTable::CategoryData data(category);
    data.list = std::move(rows);
    return data;
}

// The value is what the pass look-ups search by. The coins serve to give two steps of equal value
// different contents, as with PassStep(300, 1) and PassStep(300, 2).
std::shared_ptr<PassTableUnit> PassStep(std::int64_t value, std::int64_t coins = 0) {
    auto row = std::make_shared<PassTableUnit>();
    row->value = value;
    row->basicReward = Managed::Item(Code::Currency, 1, coins);
    return row;
}

PassTable::CategoryData PassGroup(Pass::Category category, std::vector<std::shared_ptr<PassTableUnit>> steps) {
    PassTable::CategoryData data(category);
    data.list = std::move(steps);
    return data;
}

// Both amounts scale with the day, so rows of different days differ in content: day 3 gives 300 as
// the basic reward and 600 for the advert.
std::shared_ptr<DailyBonusTableUnit> BonusDay(int day) {
    auto row = std::make_shared<DailyBonusTableUnit>();
    row->day = day;
    row->basicReward = Managed::Item(Code::Currency, 1, 100 * day);
    row->adsReward = Managed::Item(Code::Currency, 1, 200 * day);
    return row;
}

// One row of a validation test. The table is built inside the callable rather than stored here, so
// look-ups or errors of one case cannot leak into the next.
struct ValidationCase {
    std::string name;
    std::function<bool()> initialize;
    bool passes;
    // The one error line a failing validation logs.
    std::string message;
};

// Base of the table fixtures. It reads logLines, which EngineTest provides, and so lets a test
// assert on the exact text of a failure and on the absence of errors.
class TableTest : public EngineTest {
protected:
    // The error lines logged so far, without the level.
    std::vector<std::string> Errors() const {
        std::vector<std::string> errors;
        // The prefix "error: " is 7 characters long, hence substr(7). Lines of other levels are
        // skipped, so an information or warning line does not fail a passing case.
        for (const std::string& line : logLines)
            if (line.rfind("error: ", 0) == 0)
                errors.push_back(line.substr(7));
        return errors;
    }

    // Each case validates a fresh table: a pass logs nothing, a failure logs exactly its one line.
    void Check(const std::vector<ValidationCase>& cases) {
        for (const ValidationCase& c : cases) {
            SCOPED_TRACE(c.name);
            // Cleared for each case, as otherwise the error of an earlier failing case would be
            // counted against a later one.
            logLines.clear();
            EXPECT_EQ(c.initialize(), c.passes);
            if (c.passes) {
                EXPECT_TRUE(Errors().empty());
            } else {
                // Comparing the whole list, not searching for the message, also fails when
                // validation carries on after the first bad row and logs a second line.
                EXPECT_EQ(Errors(), std::vector<std::string>{c.message});
            }
        }
    }
};

// ---- Store table ----

class StoreTableTest : public TableTest {};

TEST_F(StoreTableTest, ValidationRejectsTheFirstBadRow) {
    // Wraps a list of groups into a callable that builds a new table, fills it and validates it.
    // The groups are copied into the table, but the rows are shared pointers, so repeated calls
    // would work on the same row objects.
    const auto with = [](std::vector<StoreTable::CategoryData> groups) {
        return [groups = std::move(groups)] {
            StoreTable table;
            table.categoryDataList = groups;
            return table.Initialize();
        };
    };
    using Store::Category;
    using Store::PaymentMethod;
    // The idx in a message counts through the groups as one flattened list. In the case with the
    // same id in two categories, Package holds positions 0 and 1 and Currency 2 and 3, so the
    // second row with id 2 is reported as idx=3. Product ids of the three stores share one pool,
    // and the field named is the one where the repeat is met: a row with pt.gem for both google
    // and one store reports oneStorePID. The payment method does not exempt a row from this check.
    Check({
        {"no rows", with({}), true, ""},
        {"empty categories", with({StoreGroup(Category::Package, {}), StoreGroup(Category::Game, {})}), true, ""},
        {"empty slot", with({StoreGroup(Category::Package, {StoreRow(1), nullptr})}), false,
         "StoreTable::Initialize: 테이블내 데이터가 비어있음. idx=1"},
        {"id 0", with({StoreGroup(Category::Package, {StoreRow(1), StoreRow(0)})}), false,
         "StoreTable::Initialize: 유효하지 않는 ID. idx=1, id=0"},
        {"negative id", with({StoreGroup(Category::Package, {StoreRow(-5)})}), false,
         "StoreTable::Initialize: 유효하지 않는 ID. idx=0, id=-5"},
        {"same id in two categories, index in the flattened list",
         with({StoreGroup(Category::Package, {StoreRow(1), StoreRow(2)}),
               StoreGroup(Category::Currency, {StoreRow(101), StoreRow(2)})}),
         false, "StoreTable::Initialize: 중복 id 발견. idx=3, id=2"},
        {"google id of row 0 reused as the app-store id of row 3",
         with({StoreGroup(Category::Currency,
                          {StoreRowWithPIDs(1, PaymentMethod::InApp, "pt.coin.small", "", ""), StoreRow(2), StoreRow(3),
                           StoreRowWithPIDs(4, PaymentMethod::InApp, "", "", "pt.coin.small")})}),
         false, "StoreTable::Initialize: 중복 pid 발견. idx=3, appStorePID=pt.coin.small"},
        {"one row with the same google and one-store id",
         with({StoreGroup(Category::Currency, {StoreRowWithPIDs(7, PaymentMethod::InApp, "pt.gem", "pt.gem", "")})}),
         false, "StoreTable::Initialize: 중복 pid 발견. idx=0, oneStorePID=pt.gem"},
        {"a google id repeated by a game-item row, across categories",
         with({StoreGroup(Category::Currency, {StoreRowWithPIDs(1, PaymentMethod::InApp, "pt.a", "", "")}),
               StoreGroup(Category::Game, {StoreRowWithPIDs(2, PaymentMethod::ManagedItem, "pt.a", "", "")})}),
         false, "StoreTable::Initialize: 중복 pid 발견. idx=1, googlePID=pt.a"},
        {"different product ids on game-item rows",
         with({StoreGroup(Category::Game, {StoreRowWithPIDs(1, PaymentMethod::ManagedItem, "pt.a", "pt.b", "pt.c"),
                                           StoreRowWithPIDs(2, PaymentMethod::ManagedItem, "pt.d", "", "pt.e")})}),
         true, ""},
        {"a duplicate id is reported before the product ids of its row",
         with({StoreGroup(Category::Game, {StoreRowWithPIDs(1, PaymentMethod::InApp, "pt.a", "", ""),
                                           StoreRowWithPIDs(1, PaymentMethod::InApp, "pt.a", "", "")})}),
         false, "StoreTable::Initialize: 중복 id 발견. idx=1, id=1"},
    });
}

// Follows the item look-ups from before validation to after it. Initialize builds them from the
// rows, so filling categoryDataList alone is not enough to find an item.
TEST_F(StoreTableTest, ItemLookUpsExistOnlyAfterValidation) {
    StoreTable table;
    table.categoryDataList = {
        StoreGroup(Store::Category::Currency,
                   {StoreRowWithPIDs(101, Store::PaymentMethod::InApp, "pt.g", "pt.o", "pt.a"),
                    StoreRowWithPIDs(102, Store::PaymentMethod::ManagedItem, "pt.m", "", "")}),
        StoreGroup(Store::Category::Game, {StoreRow(301, Store::Category::Game, Store::PaymentMethod::RewardedAd)})};

    // Row 101 is already in the list, yet the look-up misses and logs an error, because nothing
    // has been built from the rows so far.
    EXPECT_EQ(table.GetItemWithID(101), nullptr);
    EXPECT_EQ(Errors(), std::vector<std::string>{"StoreTable - Can't find table data. id: 101"});

    // An assertion rather than an expectation: the checks below would all fail for the same reason
    // if validation did not pass.
    ASSERT_TRUE(table.Initialize());
    for (int id : {101, 102, 301}) {
        SCOPED_TRACE(id);
        const auto item = table.GetItemWithID(id);
        ASSERT_NE(item, nullptr);
        ASSERT_NE(item->TableUnit(), nullptr);
        EXPECT_EQ(item->TableUnit()->id, id);
        // None of these rows sets a limit, so both ends of the period stay 0.
        EXPECT_EQ(item->BeginPeriodTimeStamp(), 0);
        EXPECT_EQ(item->EndPeriodTimeStamp(), 0);
    }
    // The item shares the row of the table.
    EXPECT_EQ(table.GetItemWithID(301)->TableUnit().get(), table.GetUnit(Store::Category::Game, 301).get());

    // Removes the deliberate miss for id 101, so that the check after the loop can show that
    // successful product id look-ups log nothing.
    logLines.clear();
    // The three store ids of one row lead to the same item, whichever store the id comes from.
    for (const char* pid : {"pt.g", "pt.o", "pt.a"}) {
        SCOPED_TRACE(pid);
        const auto item = table.GetItemWithProductID(pid);
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(item->TableUnit()->id, 101);
    }
    EXPECT_TRUE(logLines.empty());

    // Only rows paid in a platform store are sold under a product id.
    EXPECT_EQ(table.GetItemWithProductID("pt.m"), nullptr);
    // An id no row carries and one on a game-item row are treated alike: a null result and one
    // error line each. Row 102 itself remains reachable by its id, as shown above.
    EXPECT_EQ(table.GetItemWithProductID("pt.none"), nullptr);
    EXPECT_EQ(Errors(), (std::vector<std::string>{"StoreTable - Can't find table data. pid: pt.m",
                                                  "StoreTable - Can't find table data. pid: pt.none"}));
}

// Calls Initialize repeatedly on one table while its rows change. A good run replaces the look-ups
// as a whole; a failed run must not leave them half built or empty.
TEST_F(StoreTableTest, RevalidationRebuildsAndAFailureKeepsTheLookUps) {
    StoreTable table;
    table.categoryDataList = {
        StoreGroup(Store::Category::Currency, {StoreRowWithPIDs(1, Store::PaymentMethod::InApp, "pt.one", "", "")})};
    ASSERT_TRUE(table.Initialize());
    const auto first = table.GetItemWithID(1);

    // A second run gives the same result.
    ASSERT_TRUE(table.Initialize());
    // Finding row 1 again shows that the second run does not mistake the ids recorded by the first
    // run for duplicates.
    ASSERT_NE(table.GetItemWithID(1), nullptr);
    ASSERT_NE(table.GetItemWithProductID("pt.one"), nullptr);

    // A row that is gone is gone from the look-ups after the next run.
    table.categoryDataList[0].list[0] = StoreRow(2, Store::Category::Currency);
    // The list now holds row 2 alone. If the run added to the old look-ups instead of replacing
    // them, id 1 and pt.one would still be found below.
    ASSERT_TRUE(table.Initialize());
    EXPECT_NE(table.GetItemWithID(2), nullptr);
    logLines.clear();
    EXPECT_EQ(table.GetItemWithID(1), nullptr);
    EXPECT_EQ(table.GetItemWithProductID("pt.one"), nullptr);

    // A failing run leaves what the last good run built.
    table.categoryDataList[0].list.push_back(StoreRow(2));
    // The list holds id 2 twice at this point, which is a duplicate and ends the run with false.
    // Id 2 must still be found from the run before.
    EXPECT_FALSE(table.Initialize());
    EXPECT_NE(table.GetItemWithID(2), nullptr);
    EXPECT_NE(first, nullptr);
}

// Pins how searches treat odd data: a category listed twice, an empty slot and a row filed under a
// category other than its own. Initialize is not called, so these searches read categoryDataList
// directly.
TEST_F(StoreTableTest, CategoryLookUps) {
    StoreTable table;
    // Names Game as its category but is filed under Currency below, which separates searches that
    // go by the group from those that also look at the row.
    auto moved = StoreRow(12, Store::Category::Game);
    table.categoryDataList = {
        StoreGroup(Store::Category::Package, {StoreRow(1, Store::Category::Package)}),
        StoreGroup(Store::Category::Currency,
                   {StoreRow(11, Store::Category::Currency), nullptr, moved, StoreRow(13, Store::Category::Currency)}),
        StoreGroup(Store::Category::Currency, {StoreRow(99, Store::Category::Currency)}),
    };

    // One entry per group in list order, so a category that has two groups appears twice.
    EXPECT_EQ(
        table.GetCategoryList(),
        (std::vector<Store::Category>{Store::Category::Package, Store::Category::Currency, Store::Category::Currency}));
    ASSERT_NE(table.GetCategoryData(Store::Category::Currency), nullptr);
    // Compares addresses: the first matching group is returned as a pointer into the table, not as
    // a copy. Changing categoryDataList can therefore invalidate it.
    EXPECT_EQ(table.GetCategoryData(Store::Category::Currency), &table.categoryDataList[1]);
    EXPECT_EQ(table.GetCategoryData(Store::Category::Game), nullptr);
    EXPECT_EQ(table.GetList(Store::Category::Game), nullptr);
    ASSERT_NE(table.GetList(Store::Category::Currency), nullptr);
    // The size is 4 because the empty slot counts; a caller that walks this list must expect null
    // entries.
    EXPECT_EQ(table.GetList(Store::Category::Currency)->size(), 4u);

    EXPECT_EQ(table.GetUnit(Store::Category::Currency, 12), moved);
    // Id 99 sits in the second Currency group, which GetUnit does not reach, since it stops at the
    // first group of the category.
    EXPECT_EQ(table.GetUnit(Store::Category::Currency, 99), nullptr);
    EXPECT_EQ(table.GetUnit(Store::Category::Package, 11), nullptr);
    // Row 12 names Game, but GetUnit goes by the group alone and there is no Game group. Under
    // Currency the same row is found.
    EXPECT_EQ(table.GetUnit(Store::Category::Game, 12), nullptr);

    // Rows filed under a category they do not name themselves, and empty slots, are left out.
    EXPECT_EQ(table.GetItemIDsWithCategory(Store::Category::Currency), (std::vector<int>{11, 13}));
    // No Game group exists, so the result is empty even though row 12 names that category. A
    // missing group gives an empty list, not an error.
    EXPECT_TRUE(table.GetItemIDsWithCategory(Store::Category::Game).empty());
    EXPECT_TRUE(StoreTable().GetItemIDsWithCategory(Store::Category::Package).empty());
}

// The order of the groups in the table decides between two rows with the same layout, not the
// order of the category values or the size of the ids.
TEST_F(StoreTableTest, LayoutSearchTakesTheFirstRowInCategoryOrder) {
    StoreTable table;
    auto make = [](int id, Store::Layout layout) {
        auto row = StoreRow(id);
        row->layout = layout;
        return row;
    };
    table.categoryDataList = {
        StoreGroup(Store::Category::Game,
                   {make(301, Store::Layout::FishingBait), nullptr, make(1001, Store::Layout::PremiumPass_Exp01)}),
        StoreGroup(Store::Category::Package, {make(1, Store::Layout::PremiumPass_Exp01)}),
    };
    // Both 1001 and 1 carry this layout. The Game group is listed first, so 1001 wins, and the
    // empty slot ahead of it is stepped over.
    EXPECT_EQ(table.GetItemIDWithStoreLayout(Store::Layout::PremiumPass_Exp01), 1001);
    EXPECT_EQ(table.GetItemIDWithStoreLayout(Store::Layout::FishingBait), 301);
    // 0 stands for no match. It cannot be confused with a real row, because validation refuses ids
    // of 0 and below.
    EXPECT_EQ(table.GetItemIDWithStoreLayout(Store::Layout::PremiumPass_Exp02), 0);
    EXPECT_EQ(StoreTable().GetItemIDWithStoreLayout(Store::Layout::Package), 0);
}

TEST_F(StoreTableTest, LabelSprites) {
    StoreTable table;
    // One picture per label in the order of the kinds, with none for LabelKind::None. New
    // therefore takes position 0, Hot 1, Label_1 2 and Label_5 6.
    table.labelSprites = {"new", "hot", "l1", "l2", "l3", "l4", "l5"};
    struct Case {
        Store::LabelKind kind;
        std::pair<bool, std::string> expected;
    };
    // The pair tells a missing picture apart by its flag. The casts to 8 and -1 step just outside
    // the kinds on both sides and must be refused, not used as a position.
    const std::vector<Case> cases{
        {Store::LabelKind::None, {false, ""}},
        {Store::LabelKind::New, {true, "new"}},
        {Store::LabelKind::Hot, {true, "hot"}},
        {Store::LabelKind::Label_1, {true, "l1"}},
        {Store::LabelKind::Label_5, {true, "l5"}},
        {static_cast<Store::LabelKind>(8), {false, ""}},
        {static_cast<Store::LabelKind>(-1), {false, ""}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.kind));
        EXPECT_EQ(table.GetLabelSprite(c.kind), c.expected);
    }
    // A table authored with fewer pictures answers "not found" instead of reading past its end.
    table.labelSprites.resize(2);
    // Two pictures leave positions 0 and 1. Label_1 needs position 2 and is refused, while Hot at
    // position 1 still works.
    EXPECT_EQ(table.GetLabelSprite(Store::LabelKind::Label_1), (std::pair<bool, std::string>{false, ""}));
    EXPECT_EQ(table.GetLabelSprite(Store::LabelKind::Hot), (std::pair<bool, std::string>{true, "hot"}));
}

// Each layout maps to a fixed position in layoutDatas. Reordering the entries of a table would
// silently change the icons, which is what these numbers guard against.
TEST_F(StoreTableTest, LayoutIconsByFixedPosition) {
    StoreTable table;
    for (int i = 0; i < 14; ++i)
        table.layoutDatas.push_back({Store::Layout::None, "icon" + std::to_string(i)});
    using L = Store::Layout;
    // Position 11 is shared: None, Package, Cash and both premium pass layouts use the same entry
    // as RandomBox_A. The other layouts in this list have a position to themselves.
    const std::vector<std::pair<L, int>> cases{
        {L::Currency01, 0},   {L::Currency02, 1},     {L::Currency03, 2},         {L::Currency04, 3},
        {L::SkipAds, 4},      {L::NicknameChange, 5}, {L::Consumables, 6},        {L::FishingLine, 7},
        {L::FishingBait, 8},  {L::FishingStone, 9},   {L::PlazaGambleTicket, 10}, {L::None, 11},
        {L::Package, 11},     {L::Cash, 11},          {L::PremiumPass_Exp01, 11}, {L::PremiumPass_Exp02, 11},
        {L::RandomBox_A, 11}, {L::RandomBox_B, 12},   {L::RandomBox_C, 13},
    };
    for (const auto& [layout, position] : cases) {
        SCOPED_TRACE(static_cast<int>(layout));
        EXPECT_EQ(table.GetLayoutIconSprite(layout), "icon" + std::to_string(position));
    }
    // The layout named inside an entry is not consulted, and a short table gives no icon.
    table.layoutDatas[0].layout = L::RandomBox_C;
    // Entry 0 now claims to be RandomBox_C, yet the answer is still icon13, since the position
    // comes from the layout asked for.
    EXPECT_EQ(table.GetLayoutIconSprite(L::RandomBox_C), "icon13");
    table.layoutDatas.resize(5);
    // Five entries leave positions 0 to 4. RandomBox_C needs 13 and gets an empty name; SkipAds at
    // 4 is the last one that still resolves.
    EXPECT_EQ(table.GetLayoutIconSprite(L::RandomBox_C), "");
    EXPECT_EQ(table.GetLayoutIconSprite(L::SkipAds), "icon4");
}

// Fixes the defaults of a new row and the names and order of its JSON keys. Table files are
// written with these keys, so a renamed field would no longer match existing content.
TEST_F(StoreTableTest, RowDefaultsLimitsAndKeyLayout) {
    StoreTableItemUnit row;
    EXPECT_TRUE(row.display);
    // Compared as one string, so a key that is added, removed or moved fails too. The limit
    // defaults to month 1 and day 1 at both ends, not to 0, which would be no valid date.
    EXPECT_EQ(engine::Json::ToJson(row),
              R"({"id":0,"category":0,"layout":0,"paymentMethod":0,"productIDs":{"google":"","oneStore":"",)"
              R"("appStore":""},"price":{"code":0,"id":0,"amount":0},"display":true,"localTitle":{"table":0,)"
              R"("key":""},"localDescription":{"table":0,"key":""},"packageTemplate":"","icon":"",)"
              R"("popupPurchaseConfirmation":false,"limit":{"kind":0,"purchaseCount":0,"days":0,"beginMonth":1,)"
              R"("beginDay":1,"endMonth":1,"endDay":1},"label":0,"bundle":{"items":[]}})");

    struct Case {
        Store::LimitedKind kind;
        Store::LimitedKind target;
        bool limited;
    };
    using K = Store::LimitedKind;
    // Kinds are bit flags, and one shared bit is enough: a Season row matches the target Period |
    // Season although it lacks Period. A target of None shares no bit with anything and gives
    // false.
    const std::vector<Case> cases{
        {K::None, K::PurchaseCount, false},
        {K::PurchaseCount, K::PurchaseCount, true},
        {K::PurchaseCount | K::Period, K::Period, true},
        {K::PurchaseCount | K::Period, K::Season, false},
        {K::Season, K::Period | K::Season, true},
        {K::Season, K::None, false},
    };
    for (const Case& c : cases) {
        // Packs both kinds into one number for the trace, the row's kind times ten plus the
        // target.
        SCOPED_TRACE(static_cast<int>(c.kind) * 10 + static_cast<int>(c.target));
        row.limit.kind = c.kind;
        EXPECT_EQ(row.HasLimited(c.target), c.limited);
    }

    // The row still has the kind of the last case, Season. A season limit alone gives no period,
    // so both time stamps stay 0.
    const StoreItem item(std::make_shared<StoreTableItemUnit>(row));
    EXPECT_EQ(item.BeginPeriodTimeStamp(), 0);
    EXPECT_EQ(item.EndPeriodTimeStamp(), 0);
}

// Covers the keys of the table around the rows. An empty slot is written as null and keeps its
// place in the list, enumerations are written as numbers, and Icon is spelled with a capital,
// unlike the other keys.
TEST_F(StoreTableTest, TableKeyLayout) {
    StoreTable table;
    table.labelSprites = {"ui/store/label_new"};
    table.categoryDataList = {StoreGroup(Store::Category::Package, {nullptr})};
    table.itemLinks = {{1, "ui/store/banner", LocalizationData(Vantor::Localization::LocalizationTable::Model, "k")}};
    table.layoutDatas = {{Store::Layout::Currency01, "icon/coin"}};
    EXPECT_EQ(engine::Json::ToJson(table),
              R"({"labelSprites":["ui/store/label_new"],"categoryDataList":[{"category":1,"list":[null]}],)"
              R"("itemLinks":[{"storeItemID":1,"image":"ui/store/banner","localDescription":{"table":2,)"
              R"("key":"k"}}],"layoutDatas":[{"layout":103,"Icon":"icon/coin"}]})");
}

// ---- Quest table ----

class QuestTableTest : public TableTest {};

// Ids must be unique over the whole quest table, not just within a category, because the rows are
// checked as one flattened list.
TEST_F(QuestTableTest, ValidationOverAllCategories) {
    const auto with = [](std::vector<QuestTable::CategoryData> groups) {
        return [groups = std::move(groups)] {
            QuestTable table;
            table.categoryDataList = groups;
            return table.Initialize();
        };
    };
    using Quest::Category;
    // The idx runs on from one category to the next. The row with id -3 is the first of its group,
    // but follows one Tutorial row and is reported as idx=1. Likewise the second 3002 comes after
    // two Daily rows and one Achievement row, which gives idx=3.
    const std::vector<ValidationCase> cases{
        {"no categories", with({}), true, ""},
        {"an empty category", with({QuestGroup(Category::Daily, {})}), true, ""},
        {"empty slot", with({QuestGroup(Category::Tutorial, {QuestRow(1001, Category::Tutorial), nullptr})}), false,
         "QuestTable::Initialize: 테이블내 데이터가 비어있음. idx=1"},
        {"id 0", with({QuestGroup(Category::Repeat, {QuestRow(0, Category::Repeat)})}), false,
         "QuestTable::Initialize: 유효하지 않는 ID. idx=0, id=0"},
        {"negative id after a good category",
         with({QuestGroup(Category::Tutorial, {QuestRow(1001, Category::Tutorial)}),
               QuestGroup(Category::Repeat, {QuestRow(-3, Category::Repeat)})}),
         false, "QuestTable::Initialize: 유효하지 않는 ID. idx=1, id=-3"},
        {"same id in the daily and the achievement category",
         with({QuestGroup(Category::Daily, {QuestRow(3001, Category::Daily), QuestRow(3002, Category::Daily)}),
               QuestGroup(Category::Achievement,
                          {QuestRow(4001, Category::Achievement), QuestRow(3002, Category::Achievement)})}),
         false, "QuestTable::Initialize: 중복 id 발견. idx=3, id=3002"},
    };
    Check(cases);
}

// Uses data that validation would refuse, a repeated id and an empty slot, to show which row a
// look-up settles on. The quest look-ups read the rows directly, so Initialize is not needed here.
TEST_F(QuestTableTest, LookUpsTakeTheFirstMatch) {
    QuestTable table;
    auto first = QuestRow(2001, Quest::Category::Repeat);
    auto second = QuestRow(2001, Quest::Category::Repeat);
    // The empty slot comes first on purpose: GetUnit has to step over it before it can compare an
    // id.
    table.categoryDataList = {QuestGroup(Quest::Category::Repeat, {nullptr, first, second}),
                              QuestGroup(Quest::Category::Daily, {QuestRow(3001, Quest::Category::Daily)}),
                              QuestGroup(Quest::Category::Repeat, {QuestRow(2002, Quest::Category::Repeat)})};

    EXPECT_EQ(table.GetCategoryList(),
              (std::vector<Quest::Category>{Quest::Category::Repeat, Quest::Category::Daily, Quest::Category::Repeat}));
    EXPECT_EQ(table.GetCategoryData(Quest::Category::Repeat), &table.categoryDataList[0]);
    EXPECT_EQ(table.GetCategoryData(Quest::Category::Tutorial), nullptr);
    EXPECT_EQ(table.GetList(Quest::Category::Achievement), nullptr);
    EXPECT_EQ(table.GetUnit(Quest::Category::Repeat, 2001), first);
    // Only the first group of a category is searched.
    EXPECT_EQ(table.GetUnit(Quest::Category::Repeat, 2002), nullptr);
    // Id 2001 exists under Repeat, but the category is part of the search, so asking for it under
    // Daily finds nothing.
    EXPECT_EQ(table.GetUnit(Quest::Category::Daily, 2001), nullptr);
    EXPECT_EQ(table.GetUnit(Quest::Category::Achievement, 4001), nullptr);
    // Three slots, one and one make 5. The flattened list keeps the empty slot and the repeated
    // id, so a caller has to allow for null rows unless the table has passed validation.
    EXPECT_EQ(table.MakeList().size(), 5u);
}

// A value without a name is turned into its number instead of an empty text, so it can still be
// recognised in a log. The casts to 9, 12 and -1 exercise this for three enumerations.
TEST_F(QuestTableTest, EnumerationNames) {
    EXPECT_EQ(Quest::ToString(Quest::Category::Achievement), "Achievement");
    EXPECT_EQ(Quest::ToString(static_cast<Quest::Category>(9)), "9");
    EXPECT_EQ(Quest::ToString(Quest::Condition::OpenArea), "OpenArea");
    EXPECT_EQ(Quest::ToString(Quest::Condition::CallFlowerBuyersByPromotionalTicket),
              "CallFlowerBuyersByPromotionalTicket");
    EXPECT_EQ(Quest::ToString(Quest::Condition::ReceiveBasicPassReward), "ReceiveBasicPassReward");
    EXPECT_EQ(Quest::ToString(static_cast<Quest::Condition>(12)), "12");
    EXPECT_EQ(Quest::ToString(Quest::AffectingNext::Maintain), "Maintain");
    EXPECT_EQ(Pass::ToString(Pass::Category::Exp02), "Exp02");
    EXPECT_EQ(Pass::ToString(static_cast<Pass::Category>(-1)), "-1");
}

// Pins the JSON keys of a quest row up to the navigation part, with non-default values in most
// fields so that a swapped pair of fields shows up.
TEST_F(QuestTableTest, RowKeyLayout) {
    QuestTableUnit row;
    row.id = 1001;
    row.category = Quest::Category::Tutorial;
    row.condition = Quest::Condition::CollectFacility;
    row.itemValue = Managed::Amount(300101, 1);
    row.reward = Managed::Item(Code::Currency, 1, 500);
    row.maxRewarded = 1;
    row.affectingNext = Quest::AffectingNext::Rest;
    const std::string json = engine::Json::ToJson(row);
    // Cuts the text just before the navigation key and leaves that large object out of the
    // comparison. If the key were absent, find would return npos and substr would keep the whole
    // text.
    EXPECT_EQ(json.substr(0, json.find(R"(,"navigation")")),
              R"({"id":1001,"category":1,"condition":3,"numValue":0,"stringValue":"",)"
              R"("itemValue":{"id":300101,"amount":1},"localDescription":{"table":0,"key":""},)"
              R"("localProgress":{"table":0,"key":""},"reward":{"code":101,"id":1,"amount":500},)"
              R"("maxRewarded":1,"affectingNext":1)");
    EXPECT_EQ(engine::Json::ToJson(QuestTable()),
              R"({"categoryDataList":[],"clearAllDailyQuestsReward":{"code":0,"id":0,"amount":0}})");
}

// ---- Pass table ----

class PassTableTest : public TableTest {};

// Unlike the quest ids, pass values need to be unique only within one pass, and each pass is
// validated on its own.
TEST_F(PassTableTest, ValuesRepeatOnlyAcrossPasses) {
    const auto with = [](std::vector<PassTable::CategoryData> groups) {
        return [groups = std::move(groups)] {
            PassTable table;
            table.categoryDataList = groups;
            return table.Initialize();
        };
    };
    using Pass::Category;
    // The idx restarts in each pass: the repeated 5000000000 is the third step of Exp02 and gives
    // idx=2, where a flattened count would give 4. That value is larger than 32 bits can hold, so
    // it also shows that neither the comparison nor the message narrows it. In the last case Exp02
    // has a repeat as well, but the failure of Exp01 ends the run before it is reached.
    const std::vector<ValidationCase> cases{
        {"no passes", with({}), true, ""},
        {"values of 0 and below pass", with({PassGroup(Category::Exp01, {PassStep(0), PassStep(-10)})}), true, ""},
        {"the same value in both passes",
         with({PassGroup(Category::Exp01, {PassStep(100), PassStep(200)}),
               PassGroup(Category::Exp02, {PassStep(100), PassStep(200)})}),
         true, ""},
        {"a repeated value, index within its pass",
         with({PassGroup(Category::Exp01, {PassStep(100), PassStep(200)}),
               PassGroup(Category::Exp02, {PassStep(300), PassStep(5000000000), PassStep(5000000000)})}),
         false, "PassTable::Initialize: 중복 조건값 발견. idx=2, id=5000000000"},
        {"an empty slot", with({PassGroup(Category::Exp02, {PassStep(1), nullptr})}), false,
         "PassTable::Initialize: 테이블내 데이터가 비어있음. idx=1"},
        {"the first failing pass ends the validation",
         with({PassGroup(Category::Exp01, {nullptr}), PassGroup(Category::Exp02, {PassStep(1), PassStep(1)})}), false,
         "PassTable::Initialize: 테이블내 데이터가 비어있음. idx=0"},
    };
    Check(cases);
}

TEST_F(PassTableTest, LookUps) {
    PassTable table;
    // The later PassStep(300, 2) has the same value, so comparing against this pointer shows that
    // the first of the two is returned.
    auto first = PassStep(300, 1);
    table.categoryDataList = {PassGroup(Pass::Category::Exp02, {PassStep(100), nullptr, first, PassStep(300, 2)}),
                              PassGroup(Pass::Category::Exp01, {PassStep(300), PassStep(700)})};

    EXPECT_EQ(table.GetCategoryData(Pass::Category::Exp01), &table.categoryDataList[1]);
    EXPECT_EQ(table.GetCategoryData(Pass::Category::None), nullptr);
    EXPECT_EQ(table.GetList(Pass::Category::None), nullptr);
    EXPECT_EQ(table.GetUnit(Pass::Category::Exp02, 300), first);
    // 700 belongs to Exp01. A value is searched within the pass asked for and does not fall
    // through to the other one.
    EXPECT_EQ(table.GetUnit(Pass::Category::Exp02, 700), nullptr);
    EXPECT_EQ(table.GetUnit(Pass::Category::None, 300), nullptr);

    // A value held by both passes belongs to the pass listed first.
    EXPECT_EQ(table.GetUnitCategory(300), Pass::Category::Exp02);
    EXPECT_EQ(table.GetUnitCategory(700), Pass::Category::Exp01);
    // No pass holds 5, and an empty table holds nothing; both answer None. A caller has to test
    // for None before using the category in another look-up.
    EXPECT_EQ(table.GetUnitCategory(5), Pass::Category::None);
    EXPECT_EQ(PassTable().GetUnitCategory(0), Pass::Category::None);

    struct IndexCase {
        Pass::Category category;
        int index;
        std::shared_ptr<PassTableUnit> expected;
    };
    // The index counts slots, including the empty one. In Exp02, index 2 gives the third slot,
    // index 1 is the empty slot, and -1 and 4 lie outside its four slots. The last three look the
    // same to a caller, since each gives null.
    const std::vector<IndexCase> cases{
        {Pass::Category::Exp02, 2, first},
        {Pass::Category::Exp02, 1, nullptr},
        {Pass::Category::Exp02, -1, nullptr},
        {Pass::Category::Exp02, 4, nullptr},
        {Pass::Category::Exp01, 1, table.categoryDataList[1].list[1]},
        {Pass::Category::None, 0, nullptr},
    };
    for (const IndexCase& c : cases) {
        SCOPED_TRACE(std::to_string(static_cast<int>(c.category)) + "/" + std::to_string(c.index));
        EXPECT_EQ(table.GetUnitWithIndex(c.category, c.index), c.expected);
    }
    // 4 includes the empty slot, so the count is the upper limit for GetUnitWithIndex, not the
    // number of usable steps.
    EXPECT_EQ(table.GetUnitCount(Pass::Category::Exp02), 4);
    EXPECT_EQ(table.GetUnitCount(Pass::Category::Exp01), 2);
    // Removes the Exp01 group, which is the last one. A pass that is not in the table counts as
    // having 0 steps.
    table.categoryDataList.pop_back();
    EXPECT_EQ(table.GetUnitCount(Pass::Category::Exp01), 0);
}

// ---- Daily bonus table ----

class DailyBonusTableTest : public TableTest {};

// Days take the place of ids: they must be above 0 and must not repeat, and the messages print the
// day as id.
TEST_F(DailyBonusTableTest, Validation) {
    const auto with = [](std::vector<std::shared_ptr<DailyBonusTableUnit>> rows) {
        return [rows = std::move(rows)] {
            DailyBonusTable table;
            table.list = rows;
            return table.Initialize();
        };
    };
    // The repeated day is reported where the second one stands: days 1, 2, 1 give idx=2. An empty
    // list is accepted, so a caller cannot conclude from a good validation that there is a first
    // day.
    const std::vector<ValidationCase> cases{
        {"no days", with({}), true, ""},
        {"days 1 to 3", with({BonusDay(1), BonusDay(2), BonusDay(3)}), true, ""},
        {"empty slot", with({BonusDay(1), nullptr}), false,
         "DailyBonusTable::Initialize - 테이블내 데이터가 비어있음. idx=1"},
        {"day 0", with({BonusDay(1), BonusDay(0)}), false,
         "DailyBonusTable::Initialize - 유효하지 않는 ID. idx=1, id=0"},
        {"negative day", with({BonusDay(-2)}), false, "DailyBonusTable::Initialize - 유효하지 않는 ID. idx=0, id=-2"},
        {"repeated day", with({BonusDay(1), BonusDay(2), BonusDay(1)}), false,
         "DailyBonusTable::Initialize - 중복 id 발견. idx=2, id=1"},
    };
    Check(cases);
}

TEST_F(DailyBonusTableTest, LookUps) {
    DailyBonusTable table;
    for (int day = 1; day <= 7; ++day)
        table.list.push_back(BonusDay(day));
    auto repeated = BonusDay(3);
    // Shifts the rows so that position and day no longer line up simply: day 1 stays at 0, the
    // empty slot is at 1, day 2 is at 2, day 3 at 3 and day 7 at 7. The repeated day 3 goes to the
    // end at 8.
    table.list.insert(table.list.begin() + 1, nullptr);
    table.list.push_back(repeated);

    // GetUnit searches by day and returns the row at position 3, not the repeated one at 8.
    // GetUnitWithIndex below goes by position and does not look at the day.
    EXPECT_EQ(table.GetUnit(3), table.list[3]);
    EXPECT_EQ(table.GetUnit(8), nullptr);
    EXPECT_EQ(table.GetUnit(0), nullptr);
    EXPECT_EQ(table.GetUnitWithIndex(0), table.list[0]);
    EXPECT_EQ(table.GetUnitWithIndex(1), nullptr);
    EXPECT_EQ(table.GetUnitWithIndex(-1), nullptr);
    // Seven days, the empty slot and the repeated day make nine entries, so 8 is the last position
    // and 9 is already outside.
    EXPECT_EQ(table.GetUnitWithIndex(9), nullptr);
    EXPECT_EQ(table.GetUnitCount(), 9);
    // Equal addresses show that the list is handed out by reference, so it follows later changes
    // to the table.
    EXPECT_EQ(&table.GetList(), &table.list);
    EXPECT_EQ(DailyBonusTable().GetUnitCount(), 0);
    EXPECT_EQ(DailyBonusTable().GetUnit(1), nullptr);
}

// ---- Reconnection reward table ----

class ReconnectionRewardTableTest : public TableTest {};

// The rewards are held by value, so there are no null slots here. A reward counts as empty when
// its code is None or its id is 0, and it is reported with the message other tables use for an
// empty slot.
TEST_F(ReconnectionRewardTableTest, EveryRewardNamesAThing) {
    const auto with = [](std::vector<Managed::Item> rewards) {
        return [rewards = std::move(rewards)] {
            ReconnectionRewardTable table;
            table.hourInterval = 4;
            table.list = rewards;
            return table.Initialize();
        };
    };
    const Managed::Item coins(Code::Currency, 1, 100);
    // The id is compared with 0 and not tested for being positive, hence the passing case with -1.
    // This is looser than the id check of the store and quest tables, which refuses negative ids.
    const std::vector<ValidationCase> cases{
        {"no rounds", with({}), true, ""},
        {"good rewards", with({coins, Managed::Item(Code::Consumables, 800301, 3)}), true, ""},
        {"currency id 0", with({coins, Managed::Item(Code::Currency, 0, 100)}), false,
         "ReconnectionRewardTable::Initialize - 테이블내 데이터가 비어있음. idx=1"},
        {"code None", with({Managed::Item(Code::None, 1, 100), coins}), false,
         "ReconnectionRewardTable::Initialize - 테이블내 데이터가 비어있음. idx=0"},
        {"a negative id names a thing", with({Managed::Item(Code::Currency, -1, 5)}), true, ""},
    };
    Check(cases);
}

// GetUnit takes a round number, not a position: round 1 is list[0] and round 3 is list[2]. Passing
// a zero-based index would shift the rewards by one round and lose the first.
TEST_F(ReconnectionRewardTableTest, RoundsCountFromOne) {
    ReconnectionRewardTable table;
    table.hourInterval = 6;
    table.list = {Managed::Item(Code::Currency, 1, 100), Managed::Item(Code::Currency, 2, 20),
                  Managed::Item(Code::Currency, 101, 5)};
    EXPECT_EQ(table.GetUnit(0), nullptr);
    EXPECT_EQ(table.GetUnit(-1), nullptr);
    // With three rewards, round 4 is past the end and gives null; it does not wrap around to the
    // first round.
    EXPECT_EQ(table.GetUnit(4), nullptr);
    // GetUnit returns a pointer, so it is asserted before it is dereferenced; a null would
    // otherwise crash the whole test run.
    ASSERT_NE(table.GetUnit(1), nullptr);
    EXPECT_EQ(*table.GetUnit(1), table.list[0]);
    ASSERT_NE(table.GetUnit(3), nullptr);
    EXPECT_EQ(*table.GetUnit(3), table.list[2]);
    EXPECT_EQ(table.GetUnitCount(), 3);
    EXPECT_EQ(table.GetHourInterval(), 6);
    EXPECT_EQ(ReconnectionRewardTable().GetUnit(1), nullptr);
    EXPECT_EQ(engine::Json::ToJson(table),
              R"({"hourInterval":6,"list":[{"code":101,"id":1,"amount":100},{"code":101,"id":2,"amount":20},)"
              R"({"code":101,"id":101,"amount":5}]})");
}

// ---- Shipped content ----

// The ids of every countable row of a shipped table file, whatever its shape: every object that carries a kind, an
// id and a localised name.
std::set<int> RowIds(const std::string& tableName) {
    std::ifstream in(engine::Paths::Content("tables/" + tableName + ".json"));
    std::set<int> ids;
    // A file that cannot be opened gives an empty set. The checks that look up an id in it then
    // fail with a message, and nothing throws.
    if (!in)
        return ids;
    // The last argument turns exceptions off. Malformed text gives a discarded value, which is
    // neither object nor array, so the walk ends at once with an empty set.
    const nlohmann::json document = nlohmann::json::parse(in, nullptr, false);
    // Held in a std::function because the lambda calls itself, which needs a named variable to
    // capture. Ids are gathered by reference into the set above.
    const std::function<void(const nlohmann::json&)> walk = [&](const nlohmann::json& node) {
        if (node.is_object()) {
            // Requiring a localised name keeps rewards and prices out, as they have a code and an
            // id too. Counting them would let a reward prove its own existence.
            if (node.contains("code") && node.contains("id") && node.contains("localName") && node["id"].is_number())
                ids.insert(node["id"].get<int>());
            for (const auto& [key, value] : node.items())
                walk(value);
        } else if (node.is_array()) {
            for (const auto& value : node)
                walk(value);
        }
    };
    walk(document);
    return ids;
}

// Loads the five tables from content for each test and offers helpers to check that an item refers
// to an existing row. Loading does not validate: a test that needs store items by id has to call
// store.Initialize() itself.
class ShippedContentTest : public TableTest {
protected:
    void SetUp() override {
        TableTest::SetUp();
        // A fatal failure in SetUp makes the framework skip the test body, so the tests do not run
        // on tables that failed to load.
        ASSERT_TRUE(store.LoadTable());
        ASSERT_TRUE(quest.LoadTable());
        ASSERT_TRUE(pass.LoadTable());
        ASSERT_TRUE(dailyBonus.LoadTable());
        ASSERT_TRUE(reconnection.LoadTable());
    }

    // The rows of the other tables that an item of that kind names.
    const std::set<int>& Ids(Code code) {
        // Built once and shared by the tests. A code that is missing here gets an empty set below,
        // so an item of such a kind fails its check and does not pass unnoticed.
        static const std::map<Code, std::string> files{
            {Code::Currency, "CurrencyTable"},
            {Code::Area, "AreaTable"},
            {Code::AreaProduct, "AreaProductTable"},
            {Code::Facility, "FacilityTable"},
            {Code::Staff, "StaffTable"},
            {Code::StaffDress, "StaffDressTable"},
            {Code::StaffStory, "StaffStoryTable"},
            {Code::Visitor, "VisitorTable"},
            {Code::VisitorStory, "VisitorStoryTable"},
            {Code::Animal, "AnimalTable"},
            {Code::Consumables, "ConsumablesTable"},
        };
        // Reads a table file on first use and keeps its ids for the rest of the test, since many
        // rows name the same kinds. The reference handed out stays valid when more kinds are
        // added, because std::map does not move its elements.
        auto it = _ids.find(code);
        if (it == _ids.end()) {
            const auto file = files.find(code);
            it = _ids.emplace(code, file == files.end() ? std::set<int>{} : RowIds(file->second)).first;
        }
        return it->second;
    }

    // A reward or a price names a row that exists; experience needs none.
    void ExpectGrantable(const Managed::Item& item, const std::string& where) {
        SCOPED_TRACE(where);
        // Checked before the exit for experience, so an experience reward of 0 fails as well.
        EXPECT_GT(item.amount, 0);
        if (item.code == Code::Exp)
            return;
        // Id sets are kept per code, so an id that exists under another kind does not count.
        EXPECT_TRUE(Ids(item.code).count(item.id)) << "code " << static_cast<int>(item.code) << " id " << item.id;
    }

    StoreTable store;
    QuestTable quest;
    PassTable pass;
    DailyBonusTable dailyBonus;
    ReconnectionRewardTable reconnection;

private:
    std::map<Code, std::set<int>> _ids;
};

// The error check at the end also covers what loading in SetUp logged, not just the five
// validations.
TEST_F(ShippedContentTest, TablesValidate) {
    EXPECT_TRUE(store.Initialize());
    EXPECT_TRUE(quest.Initialize());
    EXPECT_TRUE(pass.Initialize());
    EXPECT_TRUE(dailyBonus.Initialize());
    EXPECT_TRUE(reconnection.Initialize());
    EXPECT_TRUE(Errors().empty());
}

TEST_F(ShippedContentTest, EveryTextExistsInEveryLocale) {
    std::vector<LocalizationData> texts;
    // Rows are used without a null check. Validation refuses empty slots, and TablesValidate
    // covers that for the same files.
    for (const auto& row : store.MakeList()) {
        texts.push_back(row->localTitle);
        texts.push_back(row->localDescription);
    }
    for (const auto& link : store.itemLinks)
        texts.push_back(link.localDescription);
    for (const auto& row : quest.MakeList()) {
        texts.push_back(row->localDescription);
        // The progress text is optional, so an empty one is left out here. Titles and descriptions
        // are added as they are, and an empty one fails in the loop below.
        if (!row->localProgress.IsEmpty())
            texts.push_back(row->localProgress);
    }
    // Without this, tables that contain no rows would make the loop below pass without checking
    // anything.
    ASSERT_FALSE(texts.empty());
    // Has to come before Locales and Has are asked, as the loop below depends on the languages and
    // texts it loads.
    engine::Localization::Initialize();
    for (const LocalizationData& text : texts) {
        SCOPED_TRACE(text.key);
        ASSERT_FALSE(text.IsEmpty());
        for (const auto& locale : engine::Localization::Locales())
            EXPECT_TRUE(engine::Localization::Has(LocalizationData::TableName(text.table), text.key, locale.code))
                << locale.code;
    }
}

TEST_F(ShippedContentTest, StoreHoldsTheRowsThePurchaseFlowNames) {
    // Builds the id look-ups used in this test. It also rules out empty slots, which is why the
    // loops below can use each row without a null check.
    ASSERT_TRUE(store.Initialize());
    for (int id : {1, 2, 101, 102, 103, 301, 311, 313, 343, 344, 1001, 1002}) {
        SCOPED_TRACE(id);
        const auto item = store.GetItemWithID(id);
        ASSERT_NE(item, nullptr);
        // Rows granted after an advert (or a ticket in its place) must not ask for a game item as well.
        if (id != 103 && id != 344) {
            // Skipped for 103 and 344, the two rows in the list that need not be paid for with an
            // advert.
            EXPECT_EQ(item->TableUnit()->paymentMethod, Store::PaymentMethod::RewardedAd);
        }
    }
    EXPECT_EQ(store.GetItemIDWithStoreLayout(Store::Layout::PremiumPass_Exp01), 1001);
    EXPECT_EQ(store.GetItemIDWithStoreLayout(Store::Layout::PremiumPass_Exp02), 1002);
    EXPECT_EQ(store.labelSprites.size(), StoreTable::kLabelSpriteCount);
    // An assertion, because the loop below treats the index of each entry as its icon position,
    // which makes sense only for a table of full length.
    ASSERT_EQ(store.layoutDatas.size(), StoreTable::kLayoutDataCount);
    for (std::size_t i = 0; i < store.layoutDatas.size(); ++i) {
        SCOPED_TRACE(i);
        // The icon look-up ignores the layout named in an entry, so this ties the two together:
        // entry i must name a layout whose position is i. An entry moved in the file fails here
        // before it can show the wrong icon.
        EXPECT_EQ(StoreTable::LayoutIconPosition(store.layoutDatas[i].layout), i);
        EXPECT_FALSE(store.layoutDatas[i].Icon.empty());
    }
    for (const auto& link : store.itemLinks)
        EXPECT_NE(store.GetItemWithID(link.storeItemID), nullptr);

    for (const auto& data : store.categoryDataList) {
        for (const auto& row : data.list) {
            const std::string where = "store " + std::to_string(row->id);
            EXPECT_EQ(row->category, data.category) << where;
            // This edition sells nothing for money.
            EXPECT_NE(row->paymentMethod, Store::PaymentMethod::InApp) << where;
            // Equality with a default object means that no store id is set in any of the three
            // fields.
            EXPECT_EQ(row->productIDs, Store::ProductIDs()) << where;
            // A price is required only where the player pays with a game item. Rows with another
            // payment method may leave it at its default, which ExpectGrantable would refuse for
            // its amount of 0.
            if (row->paymentMethod == Store::PaymentMethod::ManagedItem)
                ExpectGrantable(row->price, where + " price");
            for (const auto& item : row->bundle.items)
                ExpectGrantable(item, where + " bundle");
            const bool premiumPass =
                row->layout == Store::Layout::PremiumPass_Exp01 || row->layout == Store::Layout::PremiumPass_Exp02;
            // Works in both directions: a premium pass row must have an empty bundle, and any
            // other row must contain something.
            EXPECT_EQ(row->bundle.IsEmpty(), premiumPass) << where;
            EXPECT_FALSE(row->icon.empty()) << where;
            // The limit numbers default to 0, so a row that has the flag but was never given its
            // number is caught here. Each flag is tested separately, since a row can have both.
            if (row->HasLimited(Store::LimitedKind::Period)) {
                EXPECT_GT(row->limit.days, 0) << where;
            }
            if (row->HasLimited(Store::LimitedKind::PurchaseCount)) {
                EXPECT_GT(row->limit.purchaseCount, 0) << where;
            }
        }
    }
}

TEST_F(ShippedContentTest, QuestsAreCoherent) {
    // Each category owns a block of 1000 ids: a Tutorial row must lie from 1001 to 2000, a Repeat
    // row from 2001 to 3000. This keeps the categories apart as long as the blocks do not overlap.
    const std::map<Quest::Category, int> firstIds{{Quest::Category::Tutorial, 1001},
                                                  {Quest::Category::Repeat, 2001},
                                                  {Quest::Category::Daily, 3001},
                                                  {Quest::Category::Achievement, 4001}};
    // The things an item quest counts, by condition.
    const std::map<Quest::Condition, Code> itemKinds{
        {Quest::Condition::OpenArea, Code::Area},
        {Quest::Condition::CollectCurrency, Code::Currency},
        {Quest::Condition::CollectFacility, Code::Facility},
        {Quest::Condition::CollectStaff, Code::Staff},
        {Quest::Condition::CollectVisitor, Code::Visitor},
        {Quest::Condition::CollectStaffDress, Code::StaffDress},
        {Quest::Condition::CollectStaffStory, Code::StaffStory},
        {Quest::Condition::CollectVisitorStory, Code::VisitorStory},
        {Quest::Condition::CollectAreaProduct, Code::AreaProduct},
        {Quest::Condition::CollectConsumables, Code::Consumables},
        {Quest::Condition::KickOutVisitor, Code::Visitor},
    };
    std::set<Quest::Condition> conditions;
    // Asserted first because firstIds.at throws for a category it does not know.
    ASSERT_EQ(quest.GetCategoryList(),
              (std::vector<Quest::Category>{Quest::Category::Tutorial, Quest::Category::Repeat, Quest::Category::Daily,
                                            Quest::Category::Achievement}));
    for (const auto& data : quest.categoryDataList) {
        EXPECT_FALSE(data.list.empty());
        for (const auto& row : data.list) {
            const std::string where = "quest " + std::to_string(row->id);
            SCOPED_TRACE(where);
            EXPECT_EQ(row->category, data.category);
            EXPECT_GE(row->id, firstIds.at(data.category));
            EXPECT_LT(row->id, firstIds.at(data.category) + 1000);
            conditions.insert(row->condition);
            const auto kind = itemKinds.find(row->condition);
            // The unused half must be at its default: an item quest keeps numValue at 0, and a
            // counting quest keeps itemValue equal to an empty Amount. A row that fills in both
            // would be ambiguous about its goal.
            if (kind != itemKinds.end()) {
                EXPECT_EQ(row->numValue, 0);
                EXPECT_GT(row->itemValue.amount, 0);
                EXPECT_TRUE(Ids(kind->second).count(row->itemValue.id)) << "item " << row->itemValue.id;
            } else {
                EXPECT_EQ(row->itemValue, Managed::Amount());
                EXPECT_GT(row->numValue, 0);
            }
            ExpectGrantable(row->reward, where + " reward");
            if (data.category == Quest::Category::Tutorial) {
                // Tutorial quests pay out exactly once; for the other categories the limit is left
                // unchecked.
                EXPECT_EQ(row->maxRewarded, 1);
            }
            // The hint has a flag for each destination and separate parameters beside it. The
            // parameters are checked only when their flag is set, since otherwise they may hold
            // defaults that name nothing.
            const Navigation& hint = row->navigation;
            if (hint.openFacilityPanel) {
                EXPECT_TRUE(Ids(Code::Facility).count(hint.facilityPanel.facilityID));
            }
            if (hint.openAreaProductPanel) {
                EXPECT_TRUE(Ids(Code::AreaProduct).count(hint.areaProductPanel.areaProductID));
            }
            if (hint.openStaffPanel) {
                EXPECT_TRUE(Ids(Code::Staff).count(hint.staffPanel.staffID));
            }
            if (hint.storeItemPurchaseProgress) {
                // The item look-up needs a validated store. Running this again for a later quest
                // is harmless, because a repeated run rebuilds the same look-ups.
                EXPECT_TRUE(store.Initialize());
                EXPECT_NE(store.GetItemWithID(hint.storeItemPurchaseProgressParam.storeItemID), nullptr);
            }
        }
    }
    // Every condition that has a tracker is used.
    for (int value : {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}) {
        EXPECT_TRUE(conditions.count(static_cast<Quest::Condition>(value))) << value;
    }
    // The upper end is included, which makes 18 values here besides the 11 above. A condition
    // added at the end needs this range extended, or nothing requires a quest to use it.
    for (int value = 101; value <= 118; ++value)
        EXPECT_TRUE(conditions.count(static_cast<Quest::Condition>(value))) << value;
    EXPECT_FALSE(conditions.count(Quest::Condition::None));
    // This reward belongs to the table as a whole and to no row, so the loop above does not reach
    // it.
    ExpectGrantable(quest.clearAllDailyQuestsReward, "all daily quests");
}

// Covers the daily, reconnection and pass rewards: each must name an existing item, and the rows
// must follow the order in which a player reaches them.
TEST_F(ShippedContentTest, RecurringRewardsAreCoherent) {
    // Validation accepts an empty list, so the content test has to demand at least one day;
    // otherwise the loop would pass without checking anything.
    ASSERT_GT(dailyBonus.GetUnitCount(), 0);
    for (int index = 0; index < dailyBonus.GetUnitCount(); ++index) {
        const auto row = dailyBonus.GetUnitWithIndex(index);
        ASSERT_NE(row, nullptr);
        const std::string where = "day " + std::to_string(row->day);
        // Days run from 1 to the length of the cycle.
        EXPECT_EQ(row->day, index + 1);
        ExpectGrantable(row->basicReward, where);
        // The advert offers the basic reward's item in its own amount.
        EXPECT_EQ(row->adsReward.code, row->basicReward.code) << where;
        EXPECT_EQ(row->adsReward.id, row->basicReward.id) << where;
        // Strictly more than the basic reward, so an advert that offers the same amount fails.
        EXPECT_GT(row->adsReward.amount, row->basicReward.amount) << where;
    }

    EXPECT_GT(reconnection.GetHourInterval(), 0);
    ASSERT_GT(reconnection.GetUnitCount(), 0);
    // Runs from 1 up to and including the count, because GetUnit takes round numbers. Starting at
    // 0 would dereference null.
    for (int round = 1; round <= reconnection.GetUnitCount(); ++round)
        ExpectGrantable(*reconnection.GetUnit(round), "round " + std::to_string(round));

    // Exp01 comes before Exp02 to match the comparison after the loop, which requires the first
    // step of Exp02 to lie above the last step of Exp01.
    for (Pass::Category category : {Pass::Category::Exp01, Pass::Category::Exp02}) {
        SCOPED_TRACE(Pass::ToString(category));
        const auto* steps = pass.GetList(category);
        ASSERT_NE(steps, nullptr);
        // Fatal on purpose: the comparison after the loop takes the first step of one pass and the
        // last of the other without a null check.
        ASSERT_FALSE(steps->empty());
        // Starting from 0 forces the first step above 0, and each later one must exceed the step
        // before. This is stricter than Initialize, which accepts values of 0 and below and looks
        // only for repeats.
        std::int64_t previous = 0;
        for (const auto& step : *steps) {
            const std::string where = "step " + std::to_string(step->value);
            EXPECT_GT(step->value, previous) << where;
            previous = step->value;
            ExpectGrantable(step->basicReward, where + " basic");
            // Both tracks are required at each step: a step without a premium reward fails on its
            // amount.
            ExpectGrantable(step->premiumReward, where + " premium");
        }
    }
    // The second pass goes on where the first one ends.
    EXPECT_GT(pass.GetUnitWithIndex(Pass::Category::Exp02, 0)->value,
              pass.GetUnitWithIndex(Pass::Category::Exp01, pass.GetUnitCount(Pass::Category::Exp01) - 1)->value);
}

} // namespace
