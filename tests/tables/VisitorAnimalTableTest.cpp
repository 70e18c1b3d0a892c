/*
 * Holds the visitor, visitor story, call group and animal tables to their rules in two ways. One
 * set of tests loads the shipped content and checks that the tables agree with each other through
 * their ids; the other puts small hand-made lists straight into the tables' list members to pin
 * down validation, look-ups, defaults and JSON form. Tables are loaded afresh before each
 * shipped-content test, while the hand-made rows come from the Make helpers. Log output counts as
 * a result too: it gathers in the inherited logLines, so tests that count lines over several cases
 * must clear it before each one.
 */
#include "engine/EngineTestFixture.h"

#include "engine/json/Json.h"
#include "engine/localization/Localization.h"
#include "game/tables/ADMusicianTableUnit.h"
#include "game/tables/ADSalesmanTableUnit.h"
#include "game/tables/AnimalCallTable.h"
#include "game/tables/AnimalTable.h"
#include "game/tables/AquariumVisitorTableUnit.h"
#include "game/tables/CoinDropperTableUnit.h"
#include "game/tables/DisrupterTableUnit.h"
#include "game/tables/FlowerBuyerTableUnit.h"
#include "game/tables/ThiefTableUnit.h"
#include "game/tables/VisitorCallTable.h"
#include "game/tables/VisitorStoryTable.h"
#include "game/tables/VisitorTable.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <typeinfo>
#include <vector>

namespace {

using Vantor::Localization::LocalizationData;

// Sets nothing but the id, so the other fields keep the defaults of the row type. The shared
// pointer lets a test put the row in a list and later compare a look-up result with it by
// identity, not by content.
template <class Row> std::shared_ptr<Row> MakeRow(int id) {
    auto row = std::make_shared<Row>();
    row->id = id;
    return row;
}

// The kind is a plain field, set apart from the C++ class of the row, so the two can be made to
// disagree. KindAndVisitorIDAreNotValidated uses this to build a thief row that claims to be a
// flower buyer.
template <class Row> std::shared_ptr<Row> MakeVisitor(int id, Visitor::Kind kind) {
    auto row = MakeRow<Row>(id);
    row->kind = kind;
    return row;
}

// One visitor of weight 1 is enough to make a group. The walk tests pass a different visitorID per
// group as a marker that tells the groups apart.
std::shared_ptr<VisitorCallTableUnit> MakeGroup(std::int64_t minExp, int visitorID) {
    auto group = std::make_shared<VisitorCallTableUnit>();
    group->minExp = minExp;
    group->visitors = {Visitor::Weight(visitorID, 1)};
    return group;
}

class VisitorAnimalTableTest : public EngineTest {
protected:
    // A reverse search that starts at position 0 can match at the very front and nowhere else, so
    // this is a prefix test. A line that merely mentions "error: " further on is left out, and so
    // are info lines.
    std::vector<std::string> ErrorLines() const {
        std::vector<std::string> errors;
        for (const auto& line : logLines)
            if (line.rfind("error: ", 0) == 0)
                errors.push_back(line);
        return errors;
    }
};

// ---- Shipped content -------------------------------------------------------------------------------------------

class ShippedVisitorAnimalTables : public VisitorAnimalTableTest {
protected:
    // The base set-up has to come first, since the loads run on top of it. A failed ASSERT here
    // makes GoogleTest skip the test body, so the tests below can take loaded tables for granted.
    void SetUp() override {
        VisitorAnimalTableTest::SetUp();
        ASSERT_TRUE(visitors.LoadTable());
        ASSERT_TRUE(stories.LoadTable());
        ASSERT_TRUE(calls.LoadTable());
        ASSERT_TRUE(animals.LoadTable());
        ASSERT_TRUE(animalCalls.LoadTable());
    }

    // GoogleTest builds a new fixture object for each test, so changes one test makes to these
    // tables do not reach the next.
    VisitorTable visitors;
    VisitorStoryTable stories;
    VisitorCallTable calls;
    AnimalTable animals;
    AnimalCallTable animalCalls;
};

// Nothing clears logLines between the loads in SetUp and the last check, so an error line logged
// during loading fails this test as well as one logged by Initialize.
TEST_F(ShippedVisitorAnimalTables, LoadAndValidate) {
    EXPECT_TRUE(visitors.Initialize());
    EXPECT_TRUE(stories.Initialize());
    EXPECT_TRUE(calls.Initialize());
    EXPECT_TRUE(animals.Initialize());
    EXPECT_TRUE(animalCalls.Initialize());
    EXPECT_TRUE(ErrorLines().empty());
}

TEST_F(ShippedVisitorAnimalTables, EveryVisitorIsOfTheClassOfItsKindAndEveryKindIsPresent) {
    // A cast gives a null pointer for a row of another class, and std::function turns the pointer
    // into a bool. A new kind needs its own entry here: rows of a kind that is not in this list
    // get no class check.
    const std::vector<std::pair<Visitor::Kind, std::function<bool(const VisitorTableUnit&)>>> classes{
        {Visitor::Kind::FlowerBuyer, [](const auto& r) { return dynamic_cast<const FlowerBuyerTableUnit*>(&r); }},
        {Visitor::Kind::Disrupter, [](const auto& r) { return dynamic_cast<const DisrupterTableUnit*>(&r); }},
        {Visitor::Kind::Thief, [](const auto& r) { return dynamic_cast<const ThiefTableUnit*>(&r); }},
        {Visitor::Kind::AquariumVisitor,
         [](const auto& r) { return dynamic_cast<const AquariumVisitorTableUnit*>(&r); }},
        {Visitor::Kind::ADSalesman, [](const auto& r) { return dynamic_cast<const ADSalesmanTableUnit*>(&r); }},
        {Visitor::Kind::ADMusician, [](const auto& r) { return dynamic_cast<const ADMusicianTableUnit*>(&r); }},
        {Visitor::Kind::CoinDropper, [](const auto& r) { return dynamic_cast<const CoinDropperTableUnit*>(&r); }},
    };
    for (const auto& [kind, isOfClass] : classes) {
        SCOPED_TRACE(static_cast<int>(kind));
        // GetUnits selects by the kind field and leaves out empty slots, so the rows can be
        // dereferenced below. The class check then compares that field with the real type of the
        // row.
        const auto rows = visitors.GetUnits(kind);
        EXPECT_FALSE(rows.empty()) << "every kind has at least one visitor";
        for (const auto& row : rows)
            EXPECT_TRUE(isOfClass(*row)) << row->id;
    }
    // The counter follows list order, so the ids must have no gaps and no swaps: the first row is
    // 601001, the second 601002. Taking a row out of the middle makes each later row fail too.
    int expectedID = 601001;
    for (const auto& row : visitors.GetList()) {
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(row->code, Managed::Code::Visitor);
        EXPECT_EQ(row->id, expectedID++) << "visitor ids run on from 601001";
        EXPECT_GT(row->movingSpeed, 0.0f) << row->id;
        EXPECT_FALSE(row->assetReference.empty()) << row->id;
        // For rows of other classes the cast gives null and the product check is passed over. Both
        // ends of the range are allowed, which makes eight valid product ids.
        if (auto* buyer = dynamic_cast<const FlowerBuyerTableUnit*>(row.get())) {
            EXPECT_GE(buyer->productID, 200101) << row->id;
            EXPECT_LE(buyer->productID, 200108) << row->id;
        }
    }
}

TEST_F(ShippedVisitorAnimalTables, EachVisitorHasOneStoryInVisitorOrder) {
    // The loop below uses one index for both lists, so equal sizes are a precondition and not just
    // a finding.
    ASSERT_EQ(stories.GetList().size(), visitors.GetList().size());
    for (std::size_t i = 0; i < stories.GetList().size(); ++i) {
        const auto& story = stories.GetList()[i];
        SCOPED_TRACE(story->id);
        EXPECT_EQ(story->code, Managed::Code::VisitorStory);
        // Stories pair with visitors by position. The story at index 2 must have id 602003, use
        // the same number as its dialogue id and name the visitor at index 2.
        EXPECT_EQ(story->id, 602001 + static_cast<int>(i));
        EXPECT_EQ(story->dialogueID, story->id);
        EXPECT_EQ(story->visitorID, visitors.GetList()[i]->id);
        // The look-up returns the first story of a visitor. If two stories named the same visitor,
        // the later one would get the earlier one back and fail here.
        EXPECT_EQ(stories.GetUnitWithVisitorID(story->visitorID), story);
    }
}

TEST_F(ShippedVisitorAnimalTables, EveryStoryCanBeCollected) {
    // Flower buyers drop their own story after a purchase; the others give it as their collection reward.
    for (const auto& story : stories.GetList()) {
        SCOPED_TRACE(story->id);
        const auto visitor = visitors.GetUnit(story->visitorID);
        ASSERT_NE(visitor, nullptr);
        const Managed::Item storyItem(Managed::Code::VisitorStory, story->id, 1);
        bool collectable = visitor->sharedReward == storyItem;
        // GetSpecificDrop returns just the first drop of this code, so a story placed in a second
        // VisitorItem drop would not count as collectable. The probability is checked whenever
        // such a drop exists, even if sharedReward already gives the story.
        if (const auto* drop = visitor->GetSpecificDrop(Visitor::DropCode::VisitorItem)) {
            EXPECT_GT(drop->dropProbability, 0);
            for (const auto& item : drop->items)
                collectable = collectable || item == storyItem;
        }
        EXPECT_TRUE(collectable);
    }
}

TEST_F(ShippedVisitorAnimalTables, CallGroupsNameFlowerBuyersInRisingExperience) {
    EXPECT_FALSE(calls.AutoCallKinds().empty());
    for (const auto& weight : calls.AutoCallKinds())
        EXPECT_GT(weight.weight, 0);
    // Staff calls are left out because they read the same list as ad calls, which CallListsByType
    // pins down.
    for (const auto type : {Visitor::CallType::Manual, Visitor::CallType::Ad}) {
        SCOPED_TRACE(static_cast<int>(type));
        const auto* groups = calls.GetList(type);
        ASSERT_NE(groups, nullptr);
        ASSERT_FALSE(groups->empty());
        EXPECT_EQ(groups->front()->minExp, 0) << "a new player finds a group";
        // Starting at -1 lets a first threshold of 0 pass the strict comparison. After that each
        // threshold must be higher than the one before: 0, 100, 100 would fail at the third group.
        // VisitorCallTable::Initialize does not check this order, so it is held here.
        std::int64_t previous = -1;
        for (const auto& group : *groups) {
            ASSERT_NE(group, nullptr);
            EXPECT_GT(group->minExp, previous);
            previous = group->minExp;
            ASSERT_FALSE(group->visitors.empty());
            for (const auto& weight : group->visitors) {
                // An unknown id ends the test at the ASSERT, before the null row is read. The
                // starter check further down relies on this when it looks up the first manual
                // group's visitors without a null test.
                const auto visitor = visitors.GetUnit(weight.id);
                ASSERT_NE(visitor, nullptr) << weight.id;
                EXPECT_EQ(visitor->kind, Visitor::Kind::FlowerBuyer) << weight.id;
                EXPECT_GT(weight.weight, 0);
            }
        }
    }
    // The first group holds a visitor a new player has from the start.
    bool starter = false;
    // One visitor in the first manual group with all three condition flags off is enough; the
    // others may be locked.
    for (const auto& weight : calls.GetList(Visitor::CallType::Manual)->front()->visitors) {
        const auto& conditions = visitors.GetUnit(weight.id)->unlockConditions;
        starter = starter || (!conditions.checkMoreExp && !conditions.checkOpenedArea && !conditions.checkItemAmount);
    }
    EXPECT_TRUE(starter);
}

TEST_F(ShippedVisitorAnimalTables, AnimalsAndTheirCallSetsFitTogether) {
    int expectedID = 701001;
    for (const auto& row : animals.GetList()) {
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(row->code, Managed::Code::Animal);
        EXPECT_EQ(row->id, expectedID++);
        EXPECT_GT(row->requiredTime, 0) << row->id;
        EXPECT_FALSE(row->incomes.empty()) << row->id;
        for (const auto& income : row->incomes) {
            EXPECT_EQ(income.code, Managed::Code::Currency) << row->id;
            EXPECT_GT(income.amount, 0) << row->id;
        }
    }
    // A set, because an animal may belong to several call sets and must count once. Ids enter it
    // after they were found in the animal table, so with unique animal ids equal sizes mean that
    // no animal was left out.
    std::set<int> called;
    for (const auto& set : animalCalls.GetList()) {
        SCOPED_TRACE(set->id);
        ASSERT_FALSE(set->animals.empty());
        // A bowl whose set held no animal yet would take the call price and call nobody.
        bool comesWithItsArea = false;
        for (const auto& weight : set->animals) {
            const auto animal = animals.GetUnit(weight.id);
            ASSERT_NE(animal, nullptr) << weight.id;
            EXPECT_GT(weight.weight, 0);
            called.insert(weight.id);
            // checkOpenedArea is not looked at: an animal held back by nothing but an area still
            // counts, while one that also needs experience or items does not. Each set needs at
            // least one animal of the first sort.
            comesWithItsArea = comesWithItsArea ||
                               (!animal->unlockConditions.checkMoreExp && !animal->unlockConditions.checkItemAmount);
        }
        EXPECT_TRUE(comesWithItsArea);
    }
    EXPECT_EQ(called.size(), animals.GetList().size()) << "every animal can come to some bowl";
}

TEST_F(ShippedVisitorAnimalTables, EveryTextExistsInEveryLocale) {
    // Localization is set up by this test itself and must be ready before Locales and Has are
    // called below.
    engine::Localization::Initialize();
    // The names and descriptions of three row types are copied into one list, so a single loop can
    // check each text against each locale.
    std::vector<LocalizationData> texts;
    for (const auto& row : visitors.GetList())
        texts.insert(texts.end(), {row->localName, row->localDescription});
    for (const auto& row : stories.GetList())
        texts.insert(texts.end(), {row->localName, row->localDescription});
    for (const auto& row : animals.GetList())
        texts.insert(texts.end(), {row->localName, row->localDescription});
    for (const auto& text : texts) {
        SCOPED_TRACE(text.key);
        // The look-up below names the "Model" table outright, so a text that points to another
        // table would be searched for in the wrong place. A text left at its default has table 0
        // instead of Model's 2 and stops the test here.
        ASSERT_EQ(text.table, Vantor::Localization::LocalizationTable::Model);
        for (const auto& locale : engine::Localization::Locales())
            EXPECT_TRUE(engine::Localization::Has("Model", text.key, locale.code)) << locale.code;
    }
}

// ---- Validation ------------------------------------------------------------------------------------------------

TEST_F(VisitorAnimalTableTest, ValidationReportsTheFirstBadRowWithTheDashMessages) {
    struct Case {
        std::string name;
        std::vector<int> ids; // 0 in the list stands for an id of 0; kEmpty for an empty slot
        std::string suffix;   // what follows "<Table>::Initialize - "; empty when the list passes
    };
    // Must differ from each real id in the cases, negative ones included, since slots turns this
    // value into a null pointer before a row is made.
    constexpr int kEmpty = -1000;
    // Two cases hold a second fault to show that the scan stops at the first. {1, empty, 0}
    // reports idx=1 and says nothing of the zero id at index 2. {7, 8, 7, 7} reports idx=2, the
    // place of the first repeat, not idx=0 where the id first stood nor idx=3. An empty list
    // passes.
    const std::vector<Case> cases{
        {"no rows", {}, ""},
        {"good rows", {1, 2, 3}, ""},
        {"empty slot", {1, kEmpty, 0}, "테이블내 데이터가 비어있음. idx=1"},
        {"zero id", {5, 0}, "유효하지 않는 ID. idx=1, id=0"},
        {"negative id", {-5}, "유효하지 않는 ID. idx=0, id=-5"},
        {"duplicate id", {7, 8, 7, 7}, "중복 id 발견. idx=2, id=7"},
    };
    // The element type is taken from what make returns, so one helper can fill the lists of four
    // tables with different row types. kEmpty becomes a null slot and any other number goes to
    // make.
    auto slots = [&](const Case& c, auto make) {
        std::vector<decltype(make(0))> list;
        for (int id : c.ids)
            list.push_back(id == kEmpty ? nullptr : make(id));
        return list;
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        VisitorTable visitors;
        // A kind's row stands in the base's list as the content has it.
        visitors.list = slots(c, [](int id) -> std::shared_ptr<VisitorTableUnit> {
            // The declared return type of the lambda converts the new row to a base pointer.
            // Without it slots would build a vector of flower buyer pointers, which cannot be
            // assigned to the visitor list.
            return MakeVisitor<FlowerBuyerTableUnit>(id, Visitor::Kind::FlowerBuyer);
        });
        VisitorStoryTable stories;
        stories.list = slots(c, MakeRow<VisitorStoryTableUnit>);
        AnimalTable animals;
        animals.list = slots(c, MakeRow<AnimalTableUnit>);
        AnimalCallTable animalCalls;
        animalCalls.list = slots(c, MakeRow<AnimalCallTableUnit>);

        // The lambdas hold references to the tables of this pass through the loop, so they must be
        // called before the loop body ends.
        const std::vector<std::pair<std::string, std::function<bool()>>> tables{
            {"VisitorTable", [&] { return visitors.Initialize(); }},
            {"VisitorStoryTable", [&] { return stories.Initialize(); }},
            {"AnimalTable", [&] { return animals.Initialize(); }},
            {"AnimalCallTable", [&] { return animalCalls.Initialize(); }},
        };
        for (const auto& [table, initialize] : tables) {
            SCOPED_TRACE(table);
            // Each table logs its own line for the same case. Without this the second table would
            // find two lines and fail the count below.
            logLines.clear();
            EXPECT_EQ(initialize(), c.suffix.empty());
            if (c.suffix.empty()) {
                EXPECT_TRUE(logLines.empty());
            } else {
                ASSERT_EQ(logLines.size(), 1u) << "one line for the first bad row only";
                // For the duplicate case and AnimalTable this gives "error:
                // AnimalTable::Initialize - 중복 id 발견. idx=2, id=7". The four tables share the
                // wording and differ in the table name alone.
                EXPECT_EQ(logLines[0], "error: " + table + "::Initialize - " + c.suffix);
            }
        }
    }
}

TEST_F(VisitorAnimalTableTest, VisitorCallTableHasNoRule) {
    // Initialize accepts an empty slot, a negative threshold, a visitor id of 0 and two groups
    // with the same threshold, and logs nothing. Readers of these lists therefore have to cope
    // with such content themselves.
    VisitorCallTable calls;
    calls.manualList = {nullptr, MakeGroup(-5, 0)};
    calls.adList = {MakeGroup(10, 1), MakeGroup(10, 1)};
    EXPECT_TRUE(calls.Initialize());
    EXPECT_TRUE(logLines.empty());
}

TEST_F(VisitorAnimalTableTest, KindAndVisitorIDAreNotValidated) {
    VisitorTable visitors;
    // Validation passes a plain base row without a kind and a thief row marked as a flower buyer.
    // Agreement between kind and class is checked on the shipped content instead.
    visitors.list = {MakeVisitor<VisitorTableUnit>(1, Visitor::Kind::None),
                     MakeVisitor<ThiefTableUnit>(2, Visitor::Kind::FlowerBuyer)};
    EXPECT_TRUE(visitors.Initialize());
    VisitorStoryTable stories;
    stories.list = {MakeRow<VisitorStoryTableUnit>(1), MakeRow<VisitorStoryTableUnit>(2)};
    // Two stories for one visitor pass as well, although GetUnitWithVisitorID can then reach just
    // the first of them.
    stories.list[0]->visitorID = 9;
    stories.list[1]->visitorID = 9;
    EXPECT_TRUE(stories.Initialize());
}

// ---- Look-ups --------------------------------------------------------------------------------------------------

TEST_F(VisitorAnimalTableTest, VisitorLookUpsTakeTheFirstMatchAndSkipEmptySlots) {
    VisitorTable table;
    auto firstBuyer = MakeVisitor<FlowerBuyerTableUnit>(10, Visitor::Kind::FlowerBuyer);
    auto secondBuyer = MakeVisitor<FlowerBuyerTableUnit>(11, Visitor::Kind::FlowerBuyer);
    auto sameID = MakeVisitor<AquariumVisitorTableUnit>(10, Visitor::Kind::AquariumVisitor);
    // The list has an empty slot at the front and one in the middle, and two rows share id 10.
    // Looking up 10 must step over the first gap and return firstBuyer; sameID can then be reached
    // by its kind but not by its id.
    table.list = {nullptr, firstBuyer, sameID, nullptr, secondBuyer};

    EXPECT_EQ(table.GetUnit(10), firstBuyer);
    EXPECT_EQ(table.GetUnit(11), secondBuyer);
    EXPECT_EQ(table.GetUnit(99), nullptr);
    EXPECT_EQ(table.GetUnit(0), nullptr);
    EXPECT_EQ(table.GetUnit(Visitor::Kind::FlowerBuyer), firstBuyer);
    EXPECT_EQ(table.GetUnit(Visitor::Kind::AquariumVisitor), sameID);
    EXPECT_EQ(table.GetUnit(Visitor::Kind::Thief), nullptr);
    // The rows come back in list order, and the comparison is by pointer, so copies of the rows
    // would fail.
    EXPECT_EQ(table.GetUnits(Visitor::Kind::FlowerBuyer), (std::vector<VisitorTable::Row>{firstBuyer, secondBuyer}));
    EXPECT_TRUE(table.GetUnits(Visitor::Kind::Thief).empty());
    // Equal addresses show that GetList hands out the table's own list and not a copy.
    EXPECT_EQ(&table.GetList(), &table.list);

    // Declared const so that the look-ups must also compile and work on a table that cannot be
    // changed.
    const VisitorTable empty;
    EXPECT_EQ(empty.GetUnit(10), nullptr);
    EXPECT_EQ(empty.GetUnit(Visitor::Kind::FlowerBuyer), nullptr);
    EXPECT_TRUE(empty.GetUnits(Visitor::Kind::FlowerBuyer).empty());
}

TEST_F(VisitorAnimalTableTest, SpecificDropIsTheFirstOfItsCode) {
    VisitorTableUnit row;
    Visitor::Drop story{Visitor::DropCode::VisitorItem, 500, {Managed::Item(Managed::Code::VisitorStory, 602001, 1)}};
    Visitor::Drop second{Visitor::DropCode::VisitorItem, 100, {}};
    row.specificDrops = {story, second};

    const Visitor::Drop* found = row.GetSpecificDrop(Visitor::DropCode::VisitorItem);
    ASSERT_NE(found, nullptr);
    // The result points into specificDrops itself, so it holds only as long as the row lives and
    // that vector is not changed. The second drop of the same code is never returned.
    EXPECT_EQ(found, &row.specificDrops[0]);
    EXPECT_EQ(row.GetSpecificDrop(Visitor::DropCode::StaffItem), nullptr);
    EXPECT_EQ(VisitorTableUnit().GetSpecificDrop(Visitor::DropCode::VisitorItem), nullptr);
}

TEST_F(VisitorAnimalTableTest, StoryAnimalAndAnimalCallLookUps) {
    VisitorStoryTable stories;
    auto first = MakeRow<VisitorStoryTableUnit>(602001);
    first->visitorID = 601001;
    auto second = MakeRow<VisitorStoryTableUnit>(602002);
    second->visitorID = 601001;
    // Both stories name visitor 601001, so the look-up by visitor must pass the empty slot and
    // stop at the first one, while the look-up by id can still reach the second.
    stories.list = {nullptr, first, second};
    EXPECT_EQ(stories.GetUnit(602002), second);
    EXPECT_EQ(stories.GetUnit(602003), nullptr);
    EXPECT_EQ(stories.GetUnitWithVisitorID(601001), first);
    EXPECT_EQ(stories.GetUnitWithVisitorID(601002), nullptr);

    AnimalTable animals;
    auto squirrel = MakeRow<AnimalTableUnit>(701001);
    // The duplicate is a separate object with the same id. Returning it in place of squirrel would
    // fail, because shared pointers compare by address.
    animals.list = {nullptr, squirrel, MakeRow<AnimalTableUnit>(701001)};
    EXPECT_EQ(animals.GetUnit(701001), squirrel);
    EXPECT_EQ(animals.GetUnit(701002), nullptr);

    AnimalCallTable animalCalls;
    auto set = MakeRow<AnimalCallTableUnit>(1);
    animalCalls.list = {nullptr, set, MakeRow<AnimalCallTableUnit>(1)};
    EXPECT_EQ(animalCalls.GetUnit(1), set);
    EXPECT_EQ(animalCalls.GetUnit(2), nullptr);
    EXPECT_EQ(AnimalCallTable().GetUnit(1), nullptr);
}

// ---- Call groups -----------------------------------------------------------------------------------------------

TEST_F(VisitorAnimalTableTest, CallListsByType) {
    VisitorCallTable calls;
    struct Case {
        Visitor::CallType type;
        const std::vector<VisitorCallTable::Row>* list;
    };
    // Staff has no list of its own and gets the ad list. None and the cast value 9 give a null
    // pointer, not an empty list, so callers must test the result before using it.
    const std::vector<Case> cases{
        {Visitor::CallType::Manual, &calls.manualList}, {Visitor::CallType::Ad, &calls.adList},
        {Visitor::CallType::Staff, &calls.adList},      {Visitor::CallType::None, nullptr},
        {static_cast<Visitor::CallType>(9), nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.type));
        EXPECT_EQ(calls.GetList(c.type), c.list);
    }
    EXPECT_EQ(&calls.AutoCallKinds(), &calls.autoCallKinds);
}

TEST_F(VisitorAnimalTableTest, CallGroupWalkKeepsTheLastGroupReached) {
    struct Case {
        std::string name;
        std::vector<std::int64_t> thresholds;
        Visitor::CallType type;
        std::int64_t exp;
        std::size_t index;
        std::string line;
    };
    // With thresholds 0, 100 and 500, experience 99 stays at index 0, 100 already reaches index 1
    // because a threshold counts from its own value, and 10000 ends at index 2. With 50 and 100,
    // experience 10 reaches no group, yet the first one is returned and logged as index 0.
    const std::vector<Case> cases{
        {"below the second",
         {0, 100, 500},
         Visitor::CallType::Manual,
         99,
         0,
         "방문객 호출 그룹 인덱스 : calltype(Manual), exp(99), index(0)"},
        {"on the second",
         {0, 100, 500},
         Visitor::CallType::Manual,
         100,
         1,
         "방문객 호출 그룹 인덱스 : calltype(Manual), exp(100), index(1)"},
        {"past the last",
         {0, 100, 500},
         Visitor::CallType::Ad,
         10000,
         2,
         "방문객 호출 그룹 인덱스 : calltype(Ad), exp(10000), index(2)"},
        {"below the first",
         {50, 100},
         Visitor::CallType::Staff,
         10,
         0,
         "방문객 호출 그룹 인덱스 : calltype(Staff), exp(10), index(0)"},
        {"one group",
         {0},
         Visitor::CallType::Manual,
         7,
         0,
         "방문객 호출 그룹 인덱스 : calltype(Manual), exp(7), index(0)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        VisitorCallTable calls;
        std::vector<VisitorCallTable::Row> groups;
        for (std::size_t i = 0; i < c.thresholds.size(); ++i)
            groups.push_back(MakeGroup(c.thresholds[i], static_cast<int>(i)));
        // Both lists start with the same groups; then the one that the case's type does not use is
        // replaced by a single group for visitor 99. For Staff that is manualList, since Staff
        // reads the ad list.
        calls.manualList = groups;
        calls.adList = groups;
        // The other list must not be read: fill it so that any mix-up shows.
        (c.type == Visitor::CallType::Manual ? calls.adList : calls.manualList) = {MakeGroup(0, 99)};

        logLines.clear();
        // The table lists and groups share the same row objects, so comparing pointers shows which
        // group was picked.
        EXPECT_EQ(calls.GetUnit(c.type, c.exp), groups[c.index]);
        ASSERT_EQ(logLines.size(), 1u);
        EXPECT_EQ(logLines[0], "info: " + c.line);
    }
}

TEST_F(VisitorAnimalTableTest, CallGroupWalkWithoutAGroupGivesNone) {
    VisitorCallTable calls;
    calls.manualList = {MakeGroup(0, 1)};
    calls.adList = {MakeGroup(0, 1)};
    EXPECT_EQ(calls.GetUnit(Visitor::CallType::None, 100), nullptr);
    EXPECT_EQ(calls.GetUnit(static_cast<Visitor::CallType>(9), 100), nullptr);
    EXPECT_TRUE(logLines.empty()) << "a type without a list logs nothing";

    // An existing but empty list also gives null. The log is not looked at after these two calls,
    // so this test leaves open whether they write a line.
    VisitorCallTable empty;
    EXPECT_EQ(empty.GetUnit(Visitor::CallType::Manual, 100), nullptr);
    EXPECT_EQ(empty.GetUnit(Visitor::CallType::Staff, 0), nullptr);
}

TEST_F(VisitorAnimalTableTest, CallGroupWalkStepsOverEmptySlots) {
    VisitorCallTable calls;
    auto first = MakeGroup(0, 1);
    auto third = MakeGroup(500, 3);
    calls.manualList = {first, nullptr, third};
    // The gap at index 1 does not end the walk: 600 still reaches the group at 500, and 100 stays
    // with the first group.
    EXPECT_EQ(calls.GetUnit(Visitor::CallType::Manual, 600), third);
    EXPECT_EQ(calls.GetUnit(Visitor::CallType::Manual, 100), first);
    // Experience 0 is below the threshold of 100, so the walk falls back to slot 0 as in the
    // "below the first" case. That slot is empty here, and the walk does not look further for a
    // filled one.
    calls.adList = {nullptr, MakeGroup(100, 2)};
    EXPECT_EQ(calls.GetUnit(Visitor::CallType::Ad, 0), nullptr) << "the first slot is empty";
}

TEST_F(VisitorAnimalTableTest, CallGroupContainsFromItsThreshold) {
    // A group has a lower limit, which is included, and no upper one. With thresholds 0, 100 and
    // 500 the first group also contains 10000, so Contains alone cannot tell which group applies;
    // that takes the walk in GetUnit.
    const auto group = MakeGroup(100, 1);
    EXPECT_FALSE(group->Contains(99));
    EXPECT_TRUE(group->Contains(100));
    EXPECT_TRUE(group->Contains(INT64_MAX));
}

// ---- Rows ------------------------------------------------------------------------------------------------------

TEST_F(VisitorAnimalTableTest, RowsStartWithTheirDefaults) {
    // These are the values a row has until something sets them. The two timers do not start at
    // zero, and the JSON test below counts on that: it leaves them unset and expects 5.0 and 3.0.
    const FlowerBuyerTableUnit buyer;
    EXPECT_FLOAT_EQ(buyer.orderTime, 5.0f);
    EXPECT_FLOAT_EQ(buyer.emoticonTime, 3.0f);
    EXPECT_EQ(buyer.productID, 0);
    EXPECT_EQ(buyer.reorderProbability, 0);
    EXPECT_EQ(buyer.tryAfterpaymentCount, 0);
    EXPECT_EQ(buyer.kind, Visitor::Kind::None);
    EXPECT_FLOAT_EQ(AquariumVisitorTableUnit().emoticonTime, 3.0f);
    EXPECT_EQ(ThiefTableUnit().targetItem, Managed::Identity());
    EXPECT_FLOAT_EQ(ThiefTableUnit().dropScale, 0.0f);
    EXPECT_EQ(CoinDropperTableUnit().dropAmount, 0);
    EXPECT_EQ(ADSalesmanTableUnit().maxRewardAmount, 0);
    EXPECT_TRUE(ADMusicianTableUnit().music.empty());
}

TEST_F(VisitorAnimalTableTest, RowsKeepTheirFieldOrderInJson) {
    // localDescription, unlockConditions, specificDrops and both timers stay at their defaults, so
    // the expected text also shows that unset fields are written out and not skipped.
    FlowerBuyerTableUnit buyer;
    buyer.code = Managed::Code::Visitor;
    buyer.id = 601001;
    buyer.icon = "icon/visitor/a";
    buyer.localName = LocalizationData(Vantor::Localization::LocalizationTable::Model, "Visitor/601001/Name");
    buyer.kind = Visitor::Kind::FlowerBuyer;
    buyer.assetReference = "character/visitor/a";
    buyer.sharedReward = Managed::Item(Managed::Code::Currency, 101, 5);
    buyer.movingSpeed = 1.5f;
    buyer.productID = 200101;
    buyer.reorderProbability = 1000;
    buyer.tryAfterpaymentCount = 2;

    VisitorCallTableUnit group;
    group.minExp = 100;
    group.visitors = {Visitor::Weight(601001, 3)};

    AnimalCallTableUnit set;
    set.id = 1;
    set.animals = {Animal::Weight(701001, 4)};

    // Whole strings are compared, which pins field names, their order and the numbers behind the
    // enums. For most derived rows the base fields are cut off: base text of length n ends in "}",
    // so substr(n - 1) starts at the comma that stands there instead. With {"a":0} as base,
    // {"a":0,"b":0} leaves ,"b":0}. This works while a derived row writes its default base fields
    // at the same length as the base row does.
    const std::vector<std::pair<std::string, std::string>> cases{
        {engine::Json::ToJson(buyer),
         R"({"code":601,"id":601001,"icon":"icon/visitor/a","localName":{"table":2,"key":"Visitor/601001/Name"},)"
         R"("localDescription":{"table":0,"key":""},"kind":1,"assetReference":"character/visitor/a",)"
         R"("sharedReward":{"code":101,"id":101,"amount":5},"movingSpeed":1.5,"unlockConditions":)"
         R"({"checkMoreExp":false,"moreExp":0,"checkOpenedArea":false,"openedAreaCodes":[],"checkItemAmount":false,)"
         R"("itemAmounts":[]},"specificDrops":[],"productID":200101,"orderTime":5.0,"reorderProbability":1000,)"
         R"("emoticonTime":3.0,"tryAfterpaymentCount":2})"},
        {engine::Json::ToJson(ThiefTableUnit()).substr(engine::Json::ToJson(VisitorTableUnit()).size() - 1),
         R"(,"exitTouchCount":0,"targetItem":{"code":0,"id":0},"workTime":0.0,"dropScale":0.0})"},
        {engine::Json::ToJson(CoinDropperTableUnit()).substr(engine::Json::ToJson(VisitorTableUnit()).size() - 1),
         R"(,"exitTouchCount":0,"dropItem":{"code":0,"id":0},"dropAmount":0,"workTime":0.0,"exitTime":0})"},
        {engine::Json::ToJson(ADSalesmanTableUnit()).substr(engine::Json::ToJson(VisitorTableUnit()).size() - 1),
         R"(,"businessTime":0,"reward":{"code":0,"id":0},"rewardScale":0.0,"maxRewardAmount":0})"},
        {engine::Json::ToJson(ADMusicianTableUnit()).substr(engine::Json::ToJson(VisitorTableUnit()).size() - 1),
         R"(,"waitTime":0,"musicPlayTime":0.0,"callAmount":0,"music":""})"},
        {engine::Json::ToJson(DisrupterTableUnit()).substr(engine::Json::ToJson(VisitorTableUnit()).size() - 1),
         R"(,"exitTouchCount":0,"exitCheckInterval":0})"},
        {engine::Json::ToJson(AnimalTableUnit()).substr(engine::Json::ToJson(ManagedTableUnit()).size() - 1),
         R"(,"assetReference":"","unlockConditions":{"checkMoreExp":false,"moreExp":0,"checkOpenedArea":false,)"
         R"("openedAreaCodes":[],"checkItemAmount":false,"itemAmounts":[]},"requiredTime":0,"incomes":[]})"},
        {engine::Json::ToJson(VisitorStoryTableUnit()).substr(engine::Json::ToJson(ManagedTableUnit()).size() - 1),
         R"(,"visitorID":0,"dialogueID":0})"},
        {engine::Json::ToJson(group), R"({"minExp":100,"visitors":[{"id":601001,"weight":3}]})"},
        {engine::Json::ToJson(set), R"({"id":1,"animals":[{"id":701001,"weight":4}]})"},
        {engine::Json::ToJson(VisitorCallTable()), R"({"autoCallKinds":[],"manualList":[],"adList":[]})"},
    };
    for (const auto& [actual, expected] : cases) {
        SCOPED_TRACE(expected);
        EXPECT_EQ(actual, expected);
    }
}

TEST_F(VisitorAnimalTableTest, VisitorRowsComeBackAsTheirClass) {
    VisitorTable table;
    table.list = {MakeVisitor<FlowerBuyerTableUnit>(1, Visitor::Kind::FlowerBuyer),
                  MakeVisitor<DisrupterTableUnit>(2, Visitor::Kind::Disrupter),
                  MakeVisitor<ThiefTableUnit>(3, Visitor::Kind::Thief),
                  MakeVisitor<AquariumVisitorTableUnit>(4, Visitor::Kind::AquariumVisitor),
                  MakeVisitor<ADSalesmanTableUnit>(5, Visitor::Kind::ADSalesman),
                  MakeVisitor<ADMusicianTableUnit>(6, Visitor::Kind::ADMusician),
                  MakeVisitor<CoinDropperTableUnit>(7, Visitor::Kind::CoinDropper),
                  MakeVisitor<VisitorTableUnit>(8, Visitor::Kind::None),
                  nullptr};
    // The cast pointer shares the row in slot 2, so the two values set next are part of the table
    // when it is written.
    auto thief = std::static_pointer_cast<ThiefTableUnit>(table.list[2]);
    thief->targetItem = Managed::Identity(Managed::Code::Currency, 1);
    thief->dropScale = 0.5f;

    const std::string text = engine::Json::ToJson(table);
    // 43 is the length of the expected prefix. Inside a table each row starts with its class name,
    // which a row written on its own does not have, so renaming a row class changes the stored
    // form.
    EXPECT_EQ(text.substr(0, 43), R"({"list":[{"rowType":"FlowerBuyerTableUnit",)");
    auto read = engine::Json::FromJson<VisitorTable>(text, engine::JsonMode::Strict);
    ASSERT_TRUE(read.ok());
    ASSERT_EQ(read.value.list.size(), table.list.size());
    // Stops one short of the end, because the last slot is null and cannot be dereferenced; it is
    // checked after the loop.
    for (std::size_t i = 0; i + 1 < table.list.size(); ++i) {
        SCOPED_TRACE(i);
        ASSERT_NE(read.value.list[i], nullptr);
        // typeid gives the real class when it is applied to a reference to a polymorphic object;
        // on a pointer it would give the declared type and the check would always pass.
        const VisitorTableUnit& readRow = *read.value.list[i];
        const VisitorTableUnit& writtenRow = *table.list[i];
        EXPECT_EQ(typeid(readRow), typeid(writtenRow));
        EXPECT_EQ(read.value.list[i]->id, table.list[i]->id);
    }
    EXPECT_EQ(read.value.list.back(), nullptr);
    // Getting the right class back is not enough, so the fields that only a thief row has are
    // compared too. The raw pointer stays owned by read.
    auto* readThief = dynamic_cast<ThiefTableUnit*>(read.value.list[2].get());
    ASSERT_NE(readThief, nullptr);
    EXPECT_EQ(readThief->targetItem, thief->targetItem);
    EXPECT_FLOAT_EQ(readThief->dropScale, 0.5f);
}

} // namespace
