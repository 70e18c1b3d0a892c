/*
 * Holds the delivery, drop, fishing, crafting and plaza tables to their rules, first with rows
 * built by hand and then with the shipped content. Small factory functions make the rows, category
 * helpers wrap them, and a list of deferred cases feeds one validation test that compares the
 * error text. The shipped-content tests check references between tables, with NamedTables
 * supplying the consumables, visitors and area products that rows name by id. Captured log lines
 * are shared within a test, so they are cleared or read at fixed points. Tables with a flattened
 * list need Initialize before that list is read, while look-ups by category work without it.
 */
#include "engine/EngineTestFixture.h"
#include "engine/json/Json.h"
#include "engine/localization/Localization.h"

#include "game/tables/DeliveryOrderGroupTable.h"
#include "game/tables/DeliveryOrderTable.h"
#include "game/tables/DropItemTable.h"
#include "game/tables/EmotionalBalloonTable.h"
#include "game/tables/FishingGroupTable.h"
#include "game/tables/FishingLevelTable.h"
#include "game/tables/GarbageTableUnit.h"
#include "game/tables/ItemMakingTable.h"
#include "game/tables/PlazaGambleTable.h"
#include "game/tables/PlazaShopTable.h"
#include "game/tables/TableContainer.h"

#include "engine/core/GameObject.h"
#include "engine/core/Paths.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

using engine::Json;
using Managed::Code;
using Managed::Item;

class EconomyTableTest : public EngineTest {
protected:
    // Picks the error lines out of the captured log and cuts the seven characters of the prefix,
    // so "error: X" comes back as "X". Info lines, such as those of the order group look-up, do
    // not disturb the comparison.
    std::vector<std::string> ErrorLines() const {
        std::vector<std::string> errors;
        for (const auto& line : logLines)
            if (line.rfind("error: ", 0) == 0)
                errors.push_back(line.substr(7));
        return errors;
    }
};

// ---- small fixtures -------------------------------------------------------------------------------------------

std::shared_ptr<DeliveryOrderTableUnit> Order(int id,
                                              DeliveryOrder::Category category = DeliveryOrder::Category::Bouquet) {
    // The other fields keep their defaults. The look-up test depends on requiredTime being 0 here,
    // to tell this row from one it sets to 99.
    auto row = std::make_shared<DeliveryOrderTableUnit>();
    row->id = id;
    row->category = category;
    return row;
}

// The list of orders stays empty; numOrder serves the tests as a mark showing which group a
// look-up returned.
std::shared_ptr<DeliveryOrderGroupTableUnit> Group(std::int64_t minExp, int numOrder = 1) {
    auto row = std::make_shared<DeliveryOrderGroupTableUnit>();
    row->minExp = minExp;
    row->numOrder = numOrder;
    return row;
}

// The asset may stay blank, because the validation of drop items looks at the kind and not at the
// asset.
std::shared_ptr<DropItemTableUnit> Drop(DropItem::Kind kind, std::string asset = {}) {
    auto row = std::make_shared<DropItemTableUnit>();
    row->kind = kind;
    row->assetReference = std::move(asset);
    return row;
}

// A blank sprite passes too: the repeated-code case uses rows without sprites and still fails on
// the code.
std::shared_ptr<EmotionalBalloonTable::EmotionalBalloonTableUnit> Balloon(EmotionalBalloon::Code code,
                                                                          std::string sprite = {}) {
    auto row = std::make_shared<EmotionalBalloonTable::EmotionalBalloonTableUnit>();
    row->code = code;
    row->sprite = std::move(sprite);
    return row;
}

// The sprite has a default because the validation refuses a blank one; a case that wants that
// failure passes "" itself.
std::shared_ptr<FishingLevelTable::Unit> Level(int level, std::int64_t exp = 0,
                                               std::string sprite = "ui/fishing/levelup") {
    auto row = std::make_shared<FishingLevelTable::Unit>();
    row->level = level;
    row->exp = exp;
    row->levelUpSprite = std::move(sprite);
    return row;
}

// The hit points play no part in validation and let a test see which of two rows with the same
// level was found.
std::shared_ptr<FishingGroupTableUnit> FishingGroup(int fishingLevel, int hp = 0) {
    auto row = std::make_shared<FishingGroupTableUnit>();
    row->fishingLevel = fishingLevel;
    row->fishingHP = hp;
    return row;
}

// The category stored on the row is separate from the category of the group it is put in, and the
// validation does not compare the two.
std::shared_ptr<ItemMakingTableUnit> Recipe(int id, ItemMaking::Category category = ItemMaking::Category::Bouquet) {
    auto row = std::make_shared<ItemMakingTableUnit>();
    row->id = id;
    row->category = category;
    return row;
}

std::shared_ptr<PlazaShopTableItemUnit> ShopItem(int id, int maxCollections = 0) {
    auto row = std::make_shared<PlazaShopTableItemUnit>();
    row->id = id;
    row->maxCollections = maxCollections;
    return row;
}

// Returned by value so that a case can build a table and call Initialize on it in one expression.
DeliveryOrderTable Orders(std::vector<DeliveryOrderTable::CategoryData> categories) {
    DeliveryOrderTable table;
    table.categoryDataList = std::move(categories);
    return table;
}

// Sets the category of the group only; the rows keep their own, so a test may mix them on purpose.
DeliveryOrderTable::CategoryData OrderCategory(DeliveryOrder::Category category,
                                               std::vector<DeliveryOrderTable::Row> rows) {
    DeliveryOrderTable::CategoryData data(category);
    data.list = std::move(rows);
    return data;
}

ItemMakingTable::CategoryData RecipeCategory(ItemMaking::Category category, std::vector<ItemMakingTable::Row> rows) {
    ItemMakingTable::CategoryData data(category);
    data.list = std::move(rows);
    return data;
}

// Price and refresh rules keep their defaults, which the validation accepts: the passing shop case
// has none set.
PlazaShopTable::CategoryData ShopCategory(PlazaShop::Category category, std::vector<PlazaShopTable::Row> rows) {
    PlazaShopTable::CategoryData data(category);
    data.list = std::move(rows);
    return data;
}

// ---- validation -------------------------------------------------------------------------------------------------

struct ValidationCase {
    // Shown with a failure, since all cases run inside one test.
    std::string name;
    // Building and validating the table are held back until the test calls this, after clearing
    // the log. Run while the list is being built, the messages of all cases would end up mixed
    // together.
    std::function<bool()> initialize;
    // Empty when the table passes.
    std::string message;
};

// Each case makes its own table, so none depends on another. Neighbouring cases differ in one
// detail, such as the position of the bad row or a second fault in it, to fix the order of the
// checks as well as their wording.
std::vector<ValidationCase> ValidationCases() {
    using DeliveryOrder::Category::Bouquet;
    // The case that uses this captures it by value, because its lambda runs after this function
    // has returned.
    const auto none = DeliveryOrder::Category::None;
    return {
        // Drop items: each kind once, nothing else checked.
        {"drop items pass",
         [] {
             DropItemTable t;
             // The None kind passes like the others; a kind is refused only when it comes up
             // twice.
             t.list = {Drop(DropItem::Kind::Payment), Drop(DropItem::Kind::Garbage), Drop(DropItem::Kind::None)};
             return t.Initialize();
         },
         ""},
        {"drop item empty slot",
         [] {
             DropItemTable t;
             t.list = {Drop(DropItem::Kind::Payment), nullptr};
             return t.Initialize();
         },
         "DropItemTable::Initialize - 테이블내 데이터가 비어있음. idx=1"},
        {"drop item kind twice",
         [] {
             DropItemTable t;
             t.list = {Drop(DropItem::Kind::Payment), Drop(DropItem::Kind::Payment)};
             return t.Initialize();
         },
         "DropItemTable::Initialize - 중복 종류 발견. idx(1), kind(Payment)"},
        {"garbage row counts by its kind",
         [] {
             DropItemTable t;
             // A row of the derived type is stored beside plain ones. Repetition is judged by the
             // kind and not by the class, so this row at index 0 clashes with the plain Garbage
             // row at index 2.
             auto garbage = std::make_shared<GarbageTableUnit>();
             garbage->kind = DropItem::Kind::Garbage;
             t.list = {garbage, Drop(DropItem::Kind::FishingBait), Drop(DropItem::Kind::Garbage)};
             return t.Initialize();
         },
         "DropItemTable::Initialize - 중복 종류 발견. idx(2), kind(Garbage)"},
        // Emotion balloons: each code once.
        {"balloon empty slot",
         [] {
             EmotionalBalloonTable t;
             t.list = {nullptr};
             return t.Initialize();
         },
         "EmotionalBalloonTable::Initialize - 테이블내 데이터가 비어있음. idx=0"},
        {"balloon code twice",
         [] {
             EmotionalBalloonTable t;
             // The repeated code is not next to its first use: Alarm stands at 0 and 2 with
             // Waiting between, so each row must be compared with all earlier ones and not just
             // its neighbour.
             t.list = {Balloon(EmotionalBalloon::Code::Alarm), Balloon(EmotionalBalloon::Code::Waiting),
                       Balloon(EmotionalBalloon::Code::Alarm)};
             return t.Initialize();
         },
         "EmotionalBalloonTable::Initialize - 중복 종류 발견. idx(2), code(Alarm)"},
        // Delivery orders: ids above 0, unique over all categories, colon messages.
        {"orders pass",
         [] {
             return Orders({OrderCategory(Bouquet, {Order(1), Order(2)})}).Initialize();
         },
         ""},
        {"orders empty", [] { return Orders({}).Initialize(); }, ""},
        {"order empty slot",
         [] {
             return Orders({OrderCategory(Bouquet, {Order(1), nullptr})}).Initialize();
         },
         "DeliveryOrderTable::Initialize: 테이블내 데이터가 비어있음. idx=1"},
        {"order id 0", [] { return Orders({OrderCategory(Bouquet, {Order(0)})}).Initialize(); },
         "DeliveryOrderTable::Initialize: 유효하지 않는 ID. idx=0, id=0"},
        {"order id -5",
         [] {
             // Row 0 passes and the negative id is reported with its own position, 1.
             return Orders({OrderCategory(Bouquet, {Order(1), Order(-5)})}).Initialize();
         },
         "DeliveryOrderTable::Initialize: 유효하지 않는 ID. idx=1, id=-5"},
        {"order id in two categories, index over all",
         [none] {
             // The index runs on over the categories: ids 1 and 2 take positions 0 and 1, so the
             // repeated 2 in the next category is idx 2 although it is that category's first row.
             return Orders({OrderCategory(Bouquet, {Order(1), Order(2)}), OrderCategory(none, {Order(2, none)})})
                 .Initialize();
         },
         "DeliveryOrderTable::Initialize: 중복 id 발견. idx=2, id=2"},
        // Order groups and gamble prizes have no rule.
        {"order groups never fail",
         [] {
             DeliveryOrderGroupTable t;
             DeliveryOrderGroupTable::CategoryData data(Bouquet);
             // An empty slot and a repeated threshold both pass, so code that reads the groups
             // cannot count on validation having removed either.
             data.list = {nullptr, Group(5), Group(5)};
             t.categoryDataList = {data};
             return t.Initialize();
         },
         ""},
        {"gamble prizes never fail",
         [] {
             PlazaGambleTable t;
             PlazaGambleTable::CategoryData data(PlazaGamble::Category::Basic);
             data.list = {nullptr, nullptr};
             // The same category twice, with empty slots in both, still passes.
             t.categoryDataList = {data, data};
             return t.Initialize();
         },
         ""},
        // Fishing levels: level above 0, then a sprite, then unique.
        {"levels pass",
         [] {
             FishingLevelTable t;
             t.list = {Level(1), Level(2)};
             return t.Initialize();
         },
         ""},
        {"level empty slot",
         [] {
             FishingLevelTable t;
             t.list = {Level(1), nullptr};
             return t.Initialize();
         },
         "FishingLevelTable::Initialize - 테이블내 데이터가 비어있음. idx=1"},
        {"level 0 without sprite is an invalid level",
         [] {
             FishingLevelTable t;
             // This row breaks two rules at once; the message about the level shows that the level
             // is checked before the sprite.
             t.list = {Level(0, 0, "")};
             return t.Initialize();
         },
         "FishingLevelTable::Initialize - 유효하지 않는 level. idx=0, level=0"},
        {"level 3 without sprite",
         [] {
             FishingLevelTable t;
             t.list = {Level(1), Level(2), Level(3, 0, "")};
             return t.Initialize();
         },
         "FishingLevelTable::Initialize - Sprite가 지정되어있지 않습니다. idx=2, level=3"},
        {"missing sprite is found before a repeated level",
         [] {
             FishingLevelTable t;
             // The second row both repeats level 1 and lacks a sprite. The sprite message comes
             // out, so the check for repeated levels runs last.
             t.list = {Level(1), Level(1, 0, "")};
             return t.Initialize();
         },
         "FishingLevelTable::Initialize - Sprite가 지정되어있지 않습니다. idx=1, level=1"},
        {"level twice",
         [] {
             FishingLevelTable t;
             t.list = {Level(1), Level(2), Level(1)};
             return t.Initialize();
         },
         "FishingLevelTable::Initialize - 중복 level 발견. idx=2, level=1"},
        // Fishing groups: fishing level above 0 and unique.
        {"fishing group empty slot",
         [] {
             FishingGroupTable t;
             t.list = {nullptr};
             return t.Initialize();
         },
         "FishingGroupTable::Initialize - 테이블내 데이터가 비어있음. idx=0"},
        {"fishing group level -1",
         [] {
             FishingGroupTable t;
             // The level must be above 0, so the valid first row passes and -1 is reported at
             // index 1.
             t.list = {FishingGroup(1), FishingGroup(-1)};
             return t.Initialize();
         },
         "FishingGroupTable::Initialize - 유효하지 않는 fishingLevel. idx=1, fishingLevel=-1"},
        {"fishing group level twice",
         [] {
             FishingGroupTable t;
             t.list = {FishingGroup(2), FishingGroup(2)};
             return t.Initialize();
         },
         "FishingGroupTable::Initialize - 중복 fishingLevel 발견. idx=1, fishingLevel=2"},
        // Recipes: ids above 0, unique over all categories, colon messages.
        {"recipe id 0",
         [] {
             ItemMakingTable t;
             t.categoryDataList = {RecipeCategory(ItemMaking::Category::Bouquet, {Recipe(0)})};
             return t.Initialize();
         },
         "ItemMakingTable::Initialize: 유효하지 않는 ID. idx=0, id=0"},
        {"recipe id in two categories",
         [] {
             ItemMakingTable t;
             // Id 1 is at position 0, id 2 at 1 and the second 1 at 2, counted over both
             // categories, which is the index the message gives.
             t.categoryDataList = {
                 RecipeCategory(ItemMaking::Category::Bouquet, {Recipe(1)}),
                 RecipeCategory(ItemMaking::Category::FishingBait, {Recipe(2, ItemMaking::Category::FishingBait),
                                                                    Recipe(1, ItemMaking::Category::FishingBait)})};
             return t.Initialize();
         },
         "ItemMakingTable::Initialize: 중복 id 발견. idx=2, id=1"},
        // Plaza shop: only 0 is an invalid id; unique over all categories, parenthesised messages.
        {"shop id -3 passes",
         [] {
             PlazaShopTable t;
             // Negative ids are allowed here, unlike for orders and recipes, where anything below
             // 1 is refused.
             t.categoryDataList = {ShopCategory(PlazaShop::Category::Buy, {ShopItem(-3), ShopItem(4)})};
             return t.Initialize();
         },
         ""},
        {"shop empty slot",
         [] {
             PlazaShopTable t;
             t.categoryDataList = {ShopCategory(PlazaShop::Category::Buy, {nullptr})};
             return t.Initialize();
         },
         "PlazaShopTable::Initialize - 테이블내 데이터가 비어있음. idx=0"},
        {"shop id 0",
         [] {
             PlazaShopTable t;
             // The row with id 0 is the first of its category, but one Buy row stands before it,
             // so the message says idx(1).
             t.categoryDataList = {ShopCategory(PlazaShop::Category::Buy, {ShopItem(1)}),
                                   ShopCategory(PlazaShop::Category::Sell, {ShopItem(0)})};
             return t.Initialize();
         },
         "PlazaShopTable::Initialize - 유효하지 않는 ID. idx(1), id(0)"},
        {"shop id in both categories",
         [] {
             PlazaShopTable t;
             // Buying and selling share one range of ids: 2 is taken by the second Buy row, and
             // the Sell row repeating it is number 2 of the whole table.
             t.categoryDataList = {ShopCategory(PlazaShop::Category::Buy, {ShopItem(1), ShopItem(2)}),
                                   ShopCategory(PlazaShop::Category::Sell, {ShopItem(2)})};
             return t.Initialize();
         },
         "PlazaShopTable::Initialize - 중복 id 발견. idx(2), id(2)"},
    };
}

// Runs each prepared case in turn and compares the result and the log together, so a table that
// returns false silently fails here, and so does one that logs but returns true.
TEST_F(EconomyTableTest, ValidationStopsAtTheFirstBadRowWithItsMessage) {
    for (const auto& c : ValidationCases()) {
        SCOPED_TRACE(c.name);
        // The errors are counted per case, so lines of the one before must be gone.
        logLines.clear();
        // Has to run before ErrorLines, which copies what is in the log at that moment.
        const bool passed = c.initialize();
        const std::vector<std::string> errors = ErrorLines();
        if (c.message.empty()) {
            EXPECT_TRUE(passed);
            EXPECT_TRUE(errors.empty());
        } else {
            EXPECT_FALSE(passed);
            ASSERT_EQ(errors.size(), 1u) << "one line for the first bad row only";
            EXPECT_EQ(errors[0], c.message);
        }
    }
}

TEST_F(EconomyTableTest, FlattenedListsAreRebuiltByEveryInitialize) {
    DeliveryOrderTable orders = Orders({OrderCategory(DeliveryOrder::Category::Bouquet, {Order(1), Order(2)}),
                                        OrderCategory(DeliveryOrder::Category::None, {Order(3)})});
    // The flat list is filled by Initialize and not by assigning the categories, so it is empty
    // until then.
    EXPECT_TRUE(orders.GetList().empty()) << "nothing is gathered before the validation";
    ASSERT_TRUE(orders.Initialize());
    // Called twice on purpose: if the rows were appended without clearing first, the list would
    // hold 6 entries instead of 3.
    ASSERT_TRUE(orders.Initialize());
    ASSERT_EQ(orders.GetList().size(), 3u);
    EXPECT_EQ(orders.GetList()[2]->id, 3);

    ItemMakingTable recipes;
    // The groups are given in the order FishingBait, Bouquet, so the flat list must read 7, 5, 6.
    // It follows the data and sorts neither by id nor by category.
    recipes.categoryDataList = {RecipeCategory(ItemMaking::Category::FishingBait, {Recipe(7)}),
                                RecipeCategory(ItemMaking::Category::Bouquet, {Recipe(5), Recipe(6)})};
    ASSERT_TRUE(recipes.Initialize());
    ASSERT_TRUE(recipes.Initialize());
    ASSERT_EQ(recipes.GetList().size(), 3u);
    EXPECT_EQ(recipes.GetList()[0]->id, 7) << "groups in their order";
}

// ---- look-ups -----------------------------------------------------------------------------------------------------

TEST_F(EconomyTableTest, DeliveryOrderLookUps) {
    // Nothing is initialised here, and the empty slot at the front has to be stepped over by each
    // look-up in this category.
    DeliveryOrderTable table = Orders({OrderCategory(DeliveryOrder::Category::Bouquet, {nullptr, Order(1), Order(2)}),
                                       OrderCategory(DeliveryOrder::Category::None, {Order(9, {})})});
    // A second row with id 2 goes behind the first and gets requiredTime 99, whereas the first has
    // 0. The value read back below tells which of them was returned.
    table.categoryDataList[0].list.push_back(Order(2));
    table.categoryDataList[0].list.back()->requiredTime = 99;

    EXPECT_EQ(table.GetCategoryList(),
              (std::vector<DeliveryOrder::Category>{DeliveryOrder::Category::Bouquet, DeliveryOrder::Category::None}));
    ASSERT_NE(table.GetUnit(DeliveryOrder::Category::Bouquet, 2), nullptr);
    EXPECT_EQ(table.GetUnit(DeliveryOrder::Category::Bouquet, 2)->requiredTime, 0) << "the first match wins";
    EXPECT_EQ(table.GetUnit(DeliveryOrder::Category::Bouquet, 9), nullptr) << "an id of another category";
    EXPECT_EQ(table.GetUnit(DeliveryOrder::Category::Bouquet, 5), nullptr);
    // 7 is the number of no category in the table; all three look-ups answer null for it.
    EXPECT_EQ(table.GetCategoryData(static_cast<DeliveryOrder::Category>(7)), nullptr);
    EXPECT_EQ(table.GetList(static_cast<DeliveryOrder::Category>(7)), nullptr);
    EXPECT_EQ(table.GetUnit(static_cast<DeliveryOrder::Category>(7), 1), nullptr);
    ASSERT_NE(table.GetList(DeliveryOrder::Category::None), nullptr);
    EXPECT_EQ(table.GetList(DeliveryOrder::Category::None)->size(), 1u);
}

// Covers the choice of an order group by experience: the list is walked upwards and the last group
// whose threshold has been reached is kept.
TEST_F(EconomyTableTest, DeliveryOrderGroupWalkKeepsTheLastGroupReached) {
    DeliveryOrderGroupTable table;
    DeliveryOrderGroupTable::CategoryData bouquet(DeliveryOrder::Category::Bouquet);
    // The differing numOrder, 3 and 4, identifies the group that came back.
    bouquet.list = {Group(10, 3), Group(200, 4)};
    // None is present but holds no groups, so it can be told apart from a category that is missing
    // altogether.
    table.categoryDataList = {bouquet, DeliveryOrderGroupTable::CategoryData(DeliveryOrder::Category::None)};

    struct WalkCase {
        std::int64_t exp;
        int numOrder;
        int index;
    };
    // Thresholds are 10 and 200. Experience 199 has passed only the first and gives 3 orders; 200
    // reaches the second exactly and gives 4. Experience 0 lies below both and still gets the
    // first group, so a player without experience has orders too.
    for (const WalkCase& c : std::vector<WalkCase>{{0, 3, 0}, {10, 3, 0}, {199, 3, 0}, {200, 4, 1}, {5000, 4, 1}}) {
        SCOPED_TRACE(c.exp);
        logLines.clear();
        auto group = table.GetUnit(DeliveryOrder::Category::Bouquet, c.exp);
        ASSERT_NE(group, nullptr);
        EXPECT_EQ(group->numOrder, c.numOrder);
        // A successful look-up writes one info line with the chosen index, which the test uses to
        // see the result of the walk.
        ASSERT_EQ(logLines.size(), 1u);
        EXPECT_EQ(logLines[0], "info: 배달 그룹 인덱스 : category(Bouquet), exp(" + std::to_string(c.exp) +
                                   "), index(" + std::to_string(c.index) + ")");
    }

    // Cleared so that the check below proves that look-ups without a result write nothing.
    logLines.clear();
    EXPECT_EQ(table.GetUnit(DeliveryOrder::Category::None, 500), nullptr) << "a category without groups";
    EXPECT_EQ(table.GetUnit(static_cast<DeliveryOrder::Category>(3), 500), nullptr) << "an absent category";
    EXPECT_TRUE(logLines.empty());

    // The threshold itself belongs to the group: with 10 as the minimum, 9 is outside and 10 is
    // inside.
    EXPECT_FALSE(Group(10)->Contains(9));
    EXPECT_TRUE(Group(10)->Contains(10));
}

TEST_F(EconomyTableTest, GarbageRewardWalkGivesNoneBelowTheFirstEntry) {
    // Only the coin amount differs between the rewards, so the amount is enough to recognise an
    // entry.
    auto reward = [](std::int64_t minimumExp, std::int64_t coins) {
        return GarbageTableUnit::RewardInformation{minimumExp, Item(Code::Currency, 1, coins)};
    };
    GarbageTableUnit garbage;
    // The entries must rise by threshold, as the walk keeps the last one reached.
    garbage.rewardInfos = {reward(10, 5), reward(50, 20)};

    struct WalkCase {
        std::int64_t exp;
        std::int64_t coins; // 0: no reward
    };
    // With thresholds 10 and 50, experience 9 gives nothing, 10 and 49 give 5 coins, and 50 or
    // more gives 20. Below the first entry there is no reward, whereas an order group falls back
    // to its first entry.
    for (const WalkCase& c : std::vector<WalkCase>{{0, 0}, {9, 0}, {10, 5}, {49, 5}, {50, 20}, {100000, 20}}) {
        SCOPED_TRACE(c.exp);
        // Null is a normal answer for too little experience, so callers have to test the pointer
        // before reading the amount.
        const Item* got = garbage.GetReward(c.exp);
        if (c.coins == 0) {
            EXPECT_EQ(got, nullptr);
        } else {
            ASSERT_NE(got, nullptr);
            EXPECT_EQ(got->amount, c.coins);
        }
    }

    // A valid row must not log: the comparison at the end of the test expects the line of the
    // empty row alone.
    EXPECT_TRUE(garbage.IsValid());
    GarbageTableUnit empty;
    // Asking an empty row for a reward gives null without an error line; the missing rewards are
    // reported by IsValid.
    EXPECT_EQ(empty.GetReward(1000), nullptr);
    EXPECT_FALSE(empty.IsValid());
    EXPECT_EQ(ErrorLines(),
              std::vector<std::string>{"GarbageTableUnit::IsValid: 보상 아이템이 없음. rewardInfos.Count=0"});
}

TEST_F(EconomyTableTest, DropItemLookUps) {
    DropItemTable table;
    // Coin is listed twice so that the look-up has to choose; the first sprite wins.
    table.sprites = {
        {DropItem::Code::Coin, "coin_a"}, {DropItem::Code::Coin, "coin_b"}, {DropItem::Code::Garbage, "garbage"}};
    auto garbage = std::make_shared<GarbageTableUnit>();
    garbage->kind = DropItem::Kind::Garbage;
    // Neither the empty slot nor the repeated Payment would pass validation, which shows that the
    // look-ups cope without it.
    table.list = {nullptr, Drop(DropItem::Kind::Payment, "payment_a"), garbage,
                  Drop(DropItem::Kind::Payment, "payment_b")};

    EXPECT_EQ(table.GetUnit(DropItem::Kind::Payment)->assetReference, "payment_a");
    // The row comes back through a pointer to its base type but remains a garbage row, so the cast
    // is the way to reach its rewards.
    EXPECT_NE(std::dynamic_pointer_cast<GarbageTableUnit>(table.GetUnit(DropItem::Kind::Garbage)), nullptr);
    EXPECT_EQ(table.GetUnit(DropItem::Kind::FishingBait), nullptr);
    // The full list is handed out with its empty slot, so code looping over it must expect null.
    EXPECT_EQ(table.GetList().size(), 4u);

    EXPECT_EQ(table.GetSpriteLibraryAsset(DropItem::Code::Coin), "coin_a");
    // Checked at this point because the next look-up fails on purpose and adds an error.
    EXPECT_TRUE(ErrorLines().empty());
    // A code without a sprite gives blank text and one error line, not a null or an exception.
    EXPECT_EQ(table.GetSpriteLibraryAsset(DropItem::Code::Gem), "");
    EXPECT_EQ(ErrorLines(), std::vector<std::string>{
                                "DropItemTable::GetSpriteLibraryAsset - 테이블내 데이터가 없음. spriteCode=Gem"});
}

TEST_F(EconomyTableTest, EmotionalBalloonLookUps) {
    EmotionalBalloonTable table;
    // Two rows for Waiting, so the sprite that comes back shows that the first match counts.
    table.list = {nullptr, Balloon(EmotionalBalloon::Code::Waiting, "waiting_a"),
                  Balloon(EmotionalBalloon::Code::Waiting, "waiting_b")};

    EXPECT_EQ(table.GetSprite(EmotionalBalloon::Code::Waiting), "waiting_a");
    // A missing row is an ordinary answer for GetUnit and stays silent, while GetSprite reports
    // the same situation as an error below.
    EXPECT_EQ(table.GetUnit(EmotionalBalloon::Code::Angry), nullptr);
    EXPECT_TRUE(ErrorLines().empty());
    EXPECT_EQ(table.GetSprite(EmotionalBalloon::Code::Alarm), "");
    EXPECT_EQ(ErrorLines(),
              std::vector<std::string>{"EmotionalBalloonTable::GetSprite - 테이블내 데이터가 없음. code=Alarm"});
}

TEST_F(EconomyTableTest, FishingLevelCurve) {
    // A fresh row starts with a scale and speed of 1, so a field left out has a neutral factor
    // rather than 0.
    FishingLevelTable::Unit fresh;
    EXPECT_FLOAT_EQ(fresh.goodScale, 1.0f);
    EXPECT_FLOAT_EQ(fresh.perfectScale, 1.0f);
    EXPECT_FLOAT_EQ(fresh.handleSpeed, 1.0f);

    FishingLevelTable table;
    // Experience is a hundred times the level, so the value found shows which row was read: level
    // 4 must give 400.
    for (int level = 1; level <= 10; ++level)
        table.list.push_back(Level(level, level * 100));
    EXPECT_EQ(table.GetMaxLevel(), 10);
    EXPECT_TRUE(table.IsMaxLevel(10));
    // Levels beyond the last also count as the maximum, so a stored level that is too high does
    // not lead to a search for a next one.
    EXPECT_TRUE(table.IsMaxLevel(11));
    EXPECT_FALSE(table.IsMaxLevel(9));
    ASSERT_NE(table.GetLevelTableUnit(4), nullptr);
    EXPECT_EQ(table.GetLevelTableUnit(4)->exp, 400);
    EXPECT_EQ(table.GetLevelTableUnit(11), nullptr);

    // The table is both returned as text and written to the log. The text is checked line by line
    // here, the log by its heading.
    const std::string printed = table.PrintExpTable(1, 2);
    std::vector<std::string> lines;
    std::istringstream in(printed);
    // getline drops the line ends, and a line end at the very end of the text does not add an
    // empty last entry.
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    EXPECT_EQ(lines, (std::vector<std::string>{"==== Exp Table ==========", "Level 1: exp(100))", "Level 2: exp(200))",
                                               "========================="}));
    EXPECT_TRUE(Logged("info: ==== Exp Table =========="));

    // The range runs one level past the end of the curve. Level 11 is printed with "none" instead
    // of being skipped or stopping the output.
    const std::string gap = table.PrintExpTable(10, 11);
    EXPECT_NE(gap.find("Level 11: exp(none))"), std::string::npos) << "a level the curve lacks is marked";

    // Without rows the highest level is 0, and so level 0 already counts as the maximum.
    FishingLevelTable empty;
    EXPECT_EQ(empty.GetMaxLevel(), 0);
    EXPECT_TRUE(empty.IsMaxLevel(0));
}

TEST_F(EconomyTableTest, FishingGroupAndRecipeLookUps) {
    FishingGroupTable groups;
    // Level 2 appears twice with 7 and 9 hit points; reading 7 below shows that the first row is
    // used.
    groups.list = {nullptr, FishingGroup(1, 5), FishingGroup(2, 7), FishingGroup(2, 9)};
    ASSERT_NE(groups.GetUnit(2), nullptr);
    EXPECT_EQ(groups.GetUnit(2)->fishingHP, 7);
    EXPECT_EQ(groups.GetUnit(3), nullptr);

    ItemMakingTable recipes;
    recipes.categoryDataList = {
        RecipeCategory(ItemMaking::Category::Bouquet, {Recipe(1), nullptr}),
        RecipeCategory(ItemMaking::Category::FishingBait, {Recipe(2, ItemMaking::Category::FishingBait)})};
    EXPECT_EQ(recipes.GetCategoryList(),
              (std::vector<ItemMaking::Category>{ItemMaking::Category::Bouquet, ItemMaking::Category::FishingBait}));
    // The id is searched in the given category only: 2 is found under FishingBait and not under
    // Bouquet.
    EXPECT_NE(recipes.GetUnit(ItemMaking::Category::FishingBait, 2), nullptr);
    EXPECT_EQ(recipes.GetUnit(ItemMaking::Category::Bouquet, 2), nullptr);
    EXPECT_EQ(recipes.GetUnit(ItemMaking::Category::None, 1), nullptr);
    EXPECT_EQ(recipes.GetList(ItemMaking::Category::None), nullptr);
    // Counts the empty slot too; the look-up does not tidy the list.
    EXPECT_EQ(recipes.GetCategoryData(ItemMaking::Category::Bouquet)->list.size(), 2u);
}

TEST_F(EconomyTableTest, PlazaShopAndGambleLookUps) {
    // A new category has no price rules and a refresh allowance of 0, so content must set both for
    // the shop to offer anything to refresh.
    PlazaShopTable::CategoryData fresh(PlazaShop::Category::Sell);
    EXPECT_TRUE(fresh.priceRules.empty());
    EXPECT_EQ(fresh.refreshRule.maxFreeRefresh, 0);
    EXPECT_EQ(fresh.refreshRule.maxAdsRefresh, 0);
    EXPECT_TRUE(fresh.list.empty());

    PlazaShopTable shop;
    // The same id twice, marked by 3 and 8, to see which of the rows is returned.
    PlazaShopTable::CategoryData buy = ShopCategory(PlazaShop::Category::Buy, {ShopItem(1, 3), ShopItem(1, 8)});
    // Two rules with the same number are both kept; the list comes back as written, without
    // merging.
    buy.priceRules = {{1, 1.0f}, {1, 0.5f}};
    buy.refreshRule = {2, 1};
    shop.categoryDataList = {buy};

    ASSERT_NE(shop.GetPriceRules(PlazaShop::Category::Buy), nullptr);
    EXPECT_EQ(shop.GetPriceRules(PlazaShop::Category::Buy)->size(), 2u);
    // An absent category gives null and not an empty list, so callers must test the pointer first.
    EXPECT_EQ(shop.GetPriceRules(PlazaShop::Category::Sell), nullptr);
    ASSERT_NE(shop.GetRefreshRule(PlazaShop::Category::Buy), nullptr);
    EXPECT_EQ(shop.GetRefreshRule(PlazaShop::Category::Buy)->maxFreeRefresh, 2);
    EXPECT_EQ(shop.GetRefreshRule(PlazaShop::Category::Sell), nullptr);
    EXPECT_EQ(shop.GetUnit(PlazaShop::Category::Buy, 1)->maxCollections, 3) << "the first match wins";
    EXPECT_EQ(shop.GetUnit(PlazaShop::Category::Sell, 1), nullptr);
    EXPECT_EQ(shop.GetList(PlazaShop::Category::Sell), nullptr);
    EXPECT_EQ(shop.GetCategoryList(), std::vector<PlazaShop::Category>{PlazaShop::Category::Buy});

    PlazaGambleTable gamble;
    PlazaGambleTable::CategoryData basic(PlazaGamble::Category::Basic);
    // The stake belongs to the category and not to the individual prize rows.
    basic.bettingItem = Item(Code::Consumables, 810301, 1);
    gamble.categoryDataList = {basic};
    ASSERT_NE(gamble.GetCategoryData(PlazaGamble::Category::Basic), nullptr);
    EXPECT_EQ(gamble.GetCategoryData(PlazaGamble::Category::Basic)->bettingItem.id, 810301);
    EXPECT_EQ(gamble.GetCategoryData(PlazaGamble::Category::None), nullptr);
    EXPECT_EQ(gamble.GetList(PlazaGamble::Category::None), nullptr);
    // The category exists without prizes, so the list is empty but not null, unlike the absent
    // category above.
    EXPECT_TRUE(gamble.GetList(PlazaGamble::Category::Basic)->empty());
}

// ---- JSON layout ------------------------------------------------------------------------------------------------

TEST_F(EconomyTableTest, RecordsKeepTheirKeyLayout) {
    // The objects are filled with differing values, so that two swapped fields would show in the
    // text.
    auto order = Order(3);
    order->ordererID = 601001;
    order->orderedItem = Item(Code::Consumables, 800101, 2);
    order->requiredTime = 600;
    order->reward = Item(Code::Currency, 1, 150);

    auto garbage = std::make_shared<GarbageTableUnit>();
    garbage->kind = DropItem::Kind::Garbage;
    garbage->assetReference = "field/dropitem/garbage";
    garbage->rewardInfos = {{0, Item(Code::Currency, 1, 10)}};
    DropItemTable drops;
    drops.sprites = {{DropItem::Code::Garbage, "field/dropitem/sprite/garbage"}};
    // Holds a plain row, a row of the derived type and an empty slot, the three things the list
    // has to write and read back.
    drops.list = {Drop(DropItem::Kind::Payment, "field/dropitem/payment"), garbage, nullptr};

    PlazaShopTable::CategoryData sell(PlazaShop::Category::Sell);
    sell.priceRules = {{1, 1.5f}};
    sell.refreshRule = {2, 1};

    auto gambleRow = std::make_shared<PlazaGambleTableUnit>();
    gambleRow->item = Item(Code::Currency, 2, 30);
    gambleRow->weight = 40;

    struct JsonCase {
        std::string name;
        std::string actual;
        std::string expected;
    };
    // The texts are compared in full, which fixes key names, field order and enum numbers. In the
    // drop items each row carries a "rowType" with its class, as the reader could not otherwise
    // know which type to create; an empty slot is a bare null. Rows left at their defaults show
    // that zeros, blank text and empty lists are written out, not omitted.
    const std::vector<JsonCase> cases = {
        {"order", Json::ToJson(*order),
         R"({"id":3,"category":1,"ordererID":601001,"orderedItem":{"code":801,"id":800101,"amount":2},)"
         R"("requiredTime":600,"reward":{"code":101,"id":1,"amount":150}})"},
        {"order group", Json::ToJson(*Group(200, 4)), R"({"minExp":200,"numOrder":4,"orders":[]})"},
        {"drop items", Json::ToJson(drops),
         R"({"sprites":[{"spriteCode":10001,"spriteLibraryAsset":"field/dropitem/sprite/garbage"}],)"
         R"("list":[{"rowType":"DropItemTableUnit","kind":1,"assetReference":"field/dropitem/payment"},)"
         R"({"rowType":"GarbageTableUnit","kind":2,"assetReference":"field/dropitem/garbage",)"
         R"("rewardInfos":[{"minimumExp":0,"reward":{"code":101,"id":1,"amount":10}}]},null]})"},
        {"balloon", Json::ToJson(*Balloon(EmotionalBalloon::Code::Satisfied, "ui/balloon/satisfied")),
         R"({"code":2,"sprite":"ui/balloon/satisfied"})"},
        {"fishing level", Json::ToJson(FishingLevelTable::Unit()),
         R"({"level":0,"exp":0,"goodScale":1.0,"perfectScale":1.0,"handleSpeed":1.0,"levelUpSprite":""})"},
        {"fishing group", Json::ToJson(*FishingGroup(2, 6)),
         R"({"fishingLevel":2,"fishingHP":6,"fishingLimitTime":0,"weights":[]})"},
        {"recipe", Json::ToJson(*Recipe(4, ItemMaking::Category::FishingBait)),
         R"({"id":4,"category":2,"item":{"code":0,"id":0,"amount":0},"materials":[],)"
         R"("cost":{"code":0,"id":0,"amount":0}})"},
        {"shop category", Json::ToJson(sell),
         R"({"category":2,"priceRules":[{"number":1,"priceScale":1.5}],)"
         R"("refreshRule":{"maxFreeRefresh":2,"maxAdsRefresh":1},"list":[]})"},
        {"shop item", Json::ToJson(*ShopItem(-3, 5)),
         R"({"id":-3,"product":{"code":0,"id":0,"amount":0},"price":{"code":0,"id":0,"amount":0},)"
         R"("maxCollections":5})"},
        {"gamble prize", Json::ToJson(*gambleRow), R"({"item":{"code":101,"id":2,"amount":30},"weight":40})"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.actual, c.expected);
    }

    // Reads back the text just written in strict mode, so the writer and the reader must agree on
    // each key.
    auto read = Json::FromJson<DropItemTable>(Json::ToJson(drops), engine::JsonMode::Strict);
    ASSERT_TRUE(read.ok());
    ASSERT_EQ(read.value.list.size(), 3u);
    // If the reader created a plain row instead, this cast would give null and the rewards would
    // be lost.
    auto readGarbage = std::dynamic_pointer_cast<GarbageTableUnit>(read.value.list[1]);
    ASSERT_NE(readGarbage, nullptr) << "the garbage row keeps its class";
    EXPECT_EQ(readGarbage->rewardInfos.size(), 1u);
    EXPECT_EQ(read.value.list[2], nullptr);
}

// ---- shipped content --------------------------------------------------------------------------------------------

const std::vector<std::string> kEconomyLocales = {"en", "ko", "id-ID", "zh-Hans"};

// The other tables the economy content names, loaded and prepared once per test.
struct NamedTables {
    // Rows of the economy tables point to these by id alone, so the ids can be checked only with
    // the three tables at hand.
    ConsumablesTable consumables;
    VisitorTable visitors;
    AreaProductTable areaProducts;

    // Each table is loaded and then initialised before the next. The chain stops at the first
    // failure, so a true result means that all three are ready; callers must assert it before
    // using the checks below.
    bool Load() {
        return consumables.LoadTable() && consumables.Initialize() && visitors.LoadTable() && visitors.Initialize() &&
               areaProducts.LoadTable() && areaProducts.Initialize();
    }
    // The strict form: the item has to be a consumable with an amount above 0, its id must exist,
    // and the row must be of the wanted sort. A bouquet recipe that produces bait fails here
    // although the bait itself exists.
    bool IsConsumable(const Item& item, Managed::ConsumablesCode code) const {
        if (item.code != Code::Consumables || item.amount <= 0)
            return false;
        auto row = consumables.GetUnit(item.id);
        return row && row->consumablesCode == code;
    }
    // The looser form accepts any existing consumable and is meant for places where the sort does
    // not matter, such as recipe materials.
    bool IsConsumable(const Item& item) const {
        return item.code == Code::Consumables && item.amount > 0 && consumables.GetUnit(item.id) != nullptr;
    }
    // Only harvests and catches raise an area product's amount, so only the farm's and the aquarium's products can
    // be spent or sold.
    bool IsHeldAreaProduct(const Item& item) const {
        if (item.code != Code::AreaProduct || item.amount <= 0)
            return false;
        auto row = areaProducts.GetUnit(item.id);
        return row && (row->areaCode == Managed::AreaCode::Farm || row->areaCode == Managed::AreaCode::Aquarium);
    }
    // Accepts the four currency ids listed here, or experience with any id, in each case with an
    // amount above 0. Currency id 4 is refused whatever its amount, so a new currency has to be
    // added here before content may use it.
    static bool IsPayment(const Item& item) {
        const bool currency =
            item.code == Code::Currency && (item.id == 1 || item.id == 2 || item.id == 3 || item.id == 101);
        return (currency || item.code == Code::Exp) && item.amount > 0;
    }
};

TEST_F(EconomyTableTest, ShippedTablesLoadAndValidate) {
    DropItemTable dropItem;
    DeliveryOrderTable deliveryOrder;
    DeliveryOrderGroupTable deliveryOrderGroup;
    FishingLevelTable fishingLevel;
    FishingGroupTable fishingGroup;
    EmotionalBalloonTable emotionalBalloon;
    ItemMakingTable itemMaking;
    PlazaShopTable plazaShop;
    PlazaGambleTable plazaGamble;
    // The tables are handled through their common base, so a further table needs an object above
    // and an entry here. The pointers refer to locals that live until the end of the test.
    const std::vector<Vantor::Framework::BaseTable*> tables = {&dropItem,     &deliveryOrder, &deliveryOrderGroup,
                                                               &fishingLevel, &fishingGroup,  &emotionalBalloon,
                                                               &itemMaking,   &plazaShop,     &plazaGamble};
    for (auto* table : tables) {
        SCOPED_TRACE(table->TypeName());
        // Failures here do not stop the loop, so one run names each table that has a problem.
        EXPECT_TRUE(table->LoadTable());
        EXPECT_TRUE(table->Initialize());
    }
    // Looks for errors that were logged although the calls returned true.
    EXPECT_TRUE(ErrorLines().empty());
}

TEST_F(EconomyTableTest, ShippedDeliveryOrdersCanBeFilledAndPaid) {
    NamedTables named;
    ASSERT_TRUE(named.Load());
    DeliveryOrderTable orders;
    DeliveryOrderGroupTable groups;
    // Initialize is needed here in addition to loading, since it fills the flat list that the loop
    // below walks.
    ASSERT_TRUE(orders.LoadTable() && orders.Initialize());
    // Loading is enough for the groups: they are read by category, and that look-up uses the
    // loaded data directly.
    ASSERT_TRUE(groups.LoadTable());

    ASSERT_FALSE(orders.GetList().empty());
    for (const auto& order : orders.GetList()) {
        SCOPED_TRACE(order->id);
        EXPECT_EQ(order->category, DeliveryOrder::Category::Bouquet);
        // Validation does not compare the category on a row with the one it is filed under, so a
        // row put in the wrong group would be noticed only here.
        ASSERT_NE(orders.GetUnit(order->category, order->id), nullptr) << "kept in its own category";
        // The delivery panel counts and spends the ordered item from the consumables.
        EXPECT_TRUE(named.IsConsumable(order->orderedItem, Managed::ConsumablesCode::Bouquet));
        auto orderer = named.visitors.GetUnit(order->ordererID);
        ASSERT_NE(orderer, nullptr);
        // Existing is not enough for the orderer; it has to be of the kind that buys flowers.
        EXPECT_EQ(orderer->kind, Visitor::Kind::FlowerBuyer);
        EXPECT_GT(order->requiredTime, 0);
        EXPECT_TRUE(NamedTables::IsPayment(order->reward));
    }

    // Starts from the categories of the orders, so an order category without a matching group is
    // found.
    for (auto category : orders.GetCategoryList()) {
        const auto* list = groups.GetList(category);
        ASSERT_NE(list, nullptr) << "every order category has groups";
        ASSERT_FALSE(list->empty());
        // Starting at -1 lets the first threshold be 0 but not negative. After that each must be
        // greater than the one before, since the group look-up walks upwards and keeps the last
        // one reached.
        std::int64_t previous = -1;
        for (const auto& group : *list) {
            ASSERT_NE(group, nullptr);
            SCOPED_TRACE(group->minExp);
            EXPECT_GT(group->minExp, previous) << "ascending thresholds";
            previous = group->minExp;
            EXPECT_GT(group->numOrder, 0);
            // A group that asks for 4 orders must list at least 4. The cast keeps the comparison
            // between signed numbers.
            EXPECT_GE(static_cast<int>(group->orders.size()), group->numOrder) << "a renewal fills the whole board";
            // Made anew for each group: an order may appear in several groups but only once within
            // one.
            std::set<int> ids;
            for (const auto& weight : group->orders) {
                // The order has to exist in the same category as the group; an id known only
                // elsewhere would not be found.
                EXPECT_NE(orders.GetUnit(category, weight.id), nullptr) << weight.id;
                EXPECT_GT(weight.weight, 0);
                EXPECT_TRUE(ids.insert(weight.id).second) << "an order listed twice: " << weight.id;
            }
        }
    }
}

TEST_F(EconomyTableTest, ShippedDropsAndBalloonsCoverEveryCode) {
    DropItemTable drops;
    ASSERT_TRUE(drops.LoadTable());
    // Listed by hand because the table may leave out a kind without failing validation. A new kind
    // has to be added here to be covered.
    for (auto kind : {DropItem::Kind::Payment, DropItem::Kind::Garbage, DropItem::Kind::FishingBait}) {
        SCOPED_TRACE(DropItem::Name(kind));
        ASSERT_NE(drops.GetUnit(kind), nullptr);
        EXPECT_FALSE(drops.GetUnit(kind)->assetReference.empty());
    }
    // Checks the class of the row as well: a plain row of the Garbage kind would pass validation
    // but carry no rewards.
    auto garbage = std::dynamic_pointer_cast<GarbageTableUnit>(drops.GetUnit(DropItem::Kind::Garbage));
    ASSERT_NE(garbage, nullptr);
    ASSERT_TRUE(garbage->IsValid());
    // There is no reward below the first threshold, so this holds only when the first entry starts
    // at 0 or lower.
    EXPECT_NE(garbage->GetReward(0), nullptr) << "garbage pays from the very start";
    for (std::size_t i = 0; i < garbage->rewardInfos.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_TRUE(NamedTables::IsPayment(garbage->rewardInfos[i].reward));
        // The first entry has no predecessor, and i - 1 would wrap round to a huge index because i
        // is unsigned.
        if (i > 0) {
            EXPECT_GT(garbage->rewardInfos[i].minimumExp, garbage->rewardInfos[i - 1].minimumExp);
        }
    }
    // Each code that can be dropped needs a sprite. Validation does not look at the sprites, so a
    // missing one would appear only as an error during play.
    for (auto code : {DropItem::Code::Coin, DropItem::Code::Acorn, DropItem::Code::Shell, DropItem::Code::Gem,
                      DropItem::Code::StaffDress, DropItem::Code::StaffStory, DropItem::Code::VisitorStory,
                      DropItem::Code::FishingBait, DropItem::Code::Garbage}) {
        SCOPED_TRACE(DropItem::Name(code));
        EXPECT_FALSE(drops.GetSpriteLibraryAsset(code).empty());
    }

    EmotionalBalloonTable balloons;
    ASSERT_TRUE(balloons.LoadTable());
    // Walks the balloon codes as the numbers 1 to 5; a code beyond 5 needs a higher bound here.
    for (int code = 1; code <= 5; ++code) {
        SCOPED_TRACE(code);
        EXPECT_FALSE(balloons.GetSprite(static_cast<EmotionalBalloon::Code>(code)).empty());
    }
    // Look-ups without a match log an error, so this also covers the calls made in the loops
    // above.
    EXPECT_TRUE(ErrorLines().empty());
}

TEST_F(EconomyTableTest, ShippedFishingCurveHasAGroupOfAquariumFishAtEveryLevel) {
    NamedTables named;
    ASSERT_TRUE(named.Load());
    FishingLevelTable levels;
    FishingGroupTable groups;
    ASSERT_TRUE(levels.LoadTable());
    ASSERT_TRUE(groups.LoadTable());

    // More than one level is needed for there to be a curve at all, and it keeps the loop below
    // from running empty.
    ASSERT_GT(levels.GetMaxLevel(), 1);
    for (int level = 1; level <= levels.GetMaxLevel(); ++level) {
        SCOPED_TRACE(level);
        auto row = levels.GetLevelTableUnit(level);
        ASSERT_NE(row, nullptr) << "levels run from 1 without gaps";
        EXPECT_GT(row->exp, 0);
        // The perfect zone has to be narrower than the good one and wider than nothing. Together
        // with the limit of 1 this gives 0 < perfect < good <= 1, so 0.2 and 0.5 would pass and
        // 0.5 and 0.5 would not.
        EXPECT_GT(row->goodScale, row->perfectScale);
        EXPECT_LE(row->goodScale, 1.0f) << "a zone is a fraction of the gauge";
        EXPECT_GT(row->perfectScale, 0.0f);
        EXPECT_GT(row->handleSpeed, 0.0f);

        // Groups are matched to the curve by level number, so extending the curve by a level
        // requires another group.
        auto group = groups.GetUnit(level);
        ASSERT_NE(group, nullptr);
        EXPECT_GT(group->fishingHP, 0);
        EXPECT_GT(group->fishingLimitTime, 0);
        ASSERT_FALSE(group->weights.empty());
        for (const auto& weight : group->weights) {
            // The weights name fish by area product id. The product must exist and belong to the
            // aquarium; one from the farm would be a wrong catch.
            auto fish = named.areaProducts.GetUnit(weight.id);
            ASSERT_NE(fish, nullptr) << weight.id;
            EXPECT_EQ(fish->areaCode, Managed::AreaCode::Aquarium) << weight.id;
            EXPECT_GT(weight.weight, 0);
        }
    }
}

TEST_F(EconomyTableTest, ShippedRecipesUseWhatTheInventoryHolds) {
    NamedTables named;
    ASSERT_TRUE(named.Load());
    ItemMakingTable recipes;
    // The loop below uses the flat list, which is empty until Initialize has run.
    ASSERT_TRUE(recipes.LoadTable() && recipes.Initialize());

    // Links each recipe category to the sort of consumable it has to produce. A new category needs
    // an entry here, otherwise its recipes fail the count below.
    const std::map<ItemMaking::Category, Managed::ConsumablesCode> makes = {
        {ItemMaking::Category::Bouquet, Managed::ConsumablesCode::Bouquet},
        {ItemMaking::Category::FishingBait, Managed::ConsumablesCode::FishingBait}};
    for (const auto& [category, consumablesCode] : makes) {
        const auto* list = recipes.GetList(category);
        ASSERT_NE(list, nullptr);
        EXPECT_FALSE(list->empty());
    }
    for (const auto& recipe : recipes.GetList()) {
        SCOPED_TRACE(recipe->id);
        // Stops the test when the category is unknown, because at() on the next line would throw
        // for it.
        ASSERT_EQ(makes.count(recipe->category), 1u);
        EXPECT_TRUE(named.IsConsumable(recipe->item, makes.at(recipe->category)));
        EXPECT_FALSE(recipe->materials.empty());
        EXPECT_LE(recipe->materials.size(), 3u) << "the factory shows three materials";
        for (const auto& material : recipe->materials) {
            SCOPED_TRACE(material.id);
            // A material may be a harvest, a catch or a consumable. Other area products are
            // refused, since the player never holds an amount of them.
            EXPECT_TRUE(named.IsHeldAreaProduct(material) || named.IsConsumable(material));
        }
        EXPECT_TRUE(NamedTables::IsPayment(recipe->cost));
    }
}

TEST_F(EconomyTableTest, ShippedPlazaTradesAndPrizesAreReal) {
    NamedTables named;
    ASSERT_TRUE(named.Load());
    PlazaShopTable shop;
    PlazaGambleTable gamble;
    // Initialize is not called on either table: prices, offers and prizes are all read by
    // category, straight from the loaded data.
    ASSERT_TRUE(shop.LoadTable());
    ASSERT_TRUE(gamble.LoadTable());

    for (auto category : {PlazaShop::Category::Buy, PlazaShop::Category::Sell}) {
        SCOPED_TRACE(static_cast<int>(category));
        const auto* rules = shop.GetPriceRules(category);
        const auto* list = shop.GetList(category);
        ASSERT_NE(rules, nullptr);
        ASSERT_NE(list, nullptr);
        ASSERT_FALSE(rules->empty());
        for (const auto& rule : *rules) {
            // The shop regenerates whenever its stored offers outnumber the rules.
            EXPECT_EQ(rule.number, 1);
            EXPECT_GT(rule.priceScale, 0.0f);
        }
        // Has to be more and not merely equal. With 2 rules of one offer each, 2 rows would give
        // the same pair after each refresh, so at least 3 are needed.
        EXPECT_GT(list->size(), rules->size()) << "a refresh has something to choose from";
        EXPECT_GT(shop.GetRefreshRule(category)->maxFreeRefresh, 0);
        for (const auto& row : *list) {
            SCOPED_TRACE(row->id);
            EXPECT_TRUE(NamedTables::IsPayment(row->price));
            if (category == PlazaShop::Category::Buy) {
                // A bought area product would only be unlocked, its amount dropped.
                EXPECT_TRUE(named.IsConsumable(row->product));
                // With 0 the offer could never be bought.
                EXPECT_GT(row->maxCollections, 0);
            } else {
                // Selling is wider than buying: goods the player has harvested or caught are
                // allowed too.
                EXPECT_TRUE(named.IsConsumable(row->product) || named.IsHeldAreaProduct(row->product));
            }
        }
    }

    const auto* basic = gamble.GetCategoryData(PlazaGamble::Category::Basic);
    ASSERT_NE(basic, nullptr);
    // Checks the sort of the item as well as its existence, so another consumable cannot slip in
    // as the stake.
    EXPECT_TRUE(named.IsConsumable(basic->bettingItem, Managed::ConsumablesCode::PlazaGambleTicket));
    ASSERT_FALSE(basic->list.empty());
    for (const auto& prize : basic->list) {
        ASSERT_NE(prize, nullptr);
        SCOPED_TRACE(prize->item.id);
        // A prize is either a payment or a consumable; an area product is not accepted as one.
        EXPECT_TRUE(NamedTables::IsPayment(prize->item) || named.IsConsumable(prize->item));
        // A weight of 0 would list a prize that cannot be drawn.
        EXPECT_GT(prize->weight, 0);
    }
}

TEST_F(EconomyTableTest, EveryEconomyTextExistsInEveryLocale) {
    ASSERT_TRUE(engine::Localization::Initialize());
    // The English files serve as the list of keys to check, so a key that exists only in another
    // language is not noticed here.
    const std::filesystem::path model =
        std::filesystem::path(engine::Paths::ContentDir()) / "localization" / "en" / "Model";
    std::size_t keys = 0;
    for (const char* subject : {"delivery", "fishing", "itemmaking", "plaza"}) {
        std::ifstream in(model / (std::string(subject) + ".json"));
        // Stops when the file cannot be opened, so that the parser is not given an empty stream.
        ASSERT_TRUE(in) << subject;
        const auto fragment = engine::JsonValue::parse(in);
        for (const auto& [key, text] : fragment.items()) {
            // Counted so that empty files cannot make the test pass without a single check.
            ++keys;
            for (const auto& locale : kEconomyLocales)
                EXPECT_TRUE(engine::Localization::Has("Model", key, locale)) << key << " in " << locale;
        }
    }
    EXPECT_GT(keys, 0u);
}

// The plaza shop names whatever it trades by the row of the thing's own table.
TEST_F(EconomyTableTest, ProductNamesComeFromTheTableOfTheirCode) {
    ASSERT_TRUE(engine::Localization::Initialize());
    // The naming method needs the whole container, as the name of a product comes from the table
    // that belongs to its code.
    TableContainer* tables = engine::GameObject::Create("Tables")->AddComponent<TableContainer>();
    ASSERT_NE(tables, nullptr);
    // Must come before validation and before the first name is asked for, since the tables are
    // empty until then.
    tables->LoadAll();
    // The container supplies the order, so this test does not need to know which table depends on
    // another.
    for (auto* table : tables->ValidationOrder())
        table->Initialize();
    const PlazaShopTable& shop = tables->PlazaShop();

    struct NameCase {
        Code code;
        int id;
        std::string key; // empty: no name
    };
    // The key is built from the code's name and the id, with experience as the exception: it has
    // one name and gives "Exp/1/Name" even for id 0. The last four have no name, either because
    // the code stands for nothing or is unknown, or because its table has no row with that id.
    const std::vector<NameCase> cases = {
        {Code::Exp, 0, "Exp/1/Name"},
        {Code::Currency, 1, "Currency/1/Name"},
        {Code::Currency, 101, "Currency/101/Name"},
        {Code::Area, 5, "Area/5/Name"},
        {Code::AreaProduct, 200501, "AreaProduct/200501/Name"},
        {Code::Visitor, 601001, "Visitor/601001/Name"},
        {Code::Consumables, 810301, "Consumables/810301/Name"},
        {Code::None, 5, ""},
        {Code::Staff, 999, ""},
        {Code::Consumables, 1, ""},
        {static_cast<Code>(9999), 1, ""},
    };
    // Two languages, to show that names follow the selected locale and are not fixed when the
    // tables are loaded.
    for (const auto& locale : {std::string("en"), std::string("ko")}) {
        // Selecting may return false; the test accepts that as long as the wanted locale is the
        // selected one.
        ASSERT_TRUE(engine::Localization::SetSelectedLocale(locale) ||
                    engine::Localization::SelectedLocale() == locale);
        for (const auto& c : cases) {
            SCOPED_TRACE(locale + " " + std::to_string(static_cast<int>(c.code)) + "/" + std::to_string(c.id));
            const std::string name = shop.GetProductLocalName(*tables, c.code, c.id);
            if (c.key.empty()) {
                EXPECT_EQ(name, "");
            } else {
                EXPECT_EQ(name, engine::Localization::GetLocalizedString("Model", c.key));
                // The comparison above would also hold if both sides were blank because the text
                // is missing, so the name itself is checked as well.
                EXPECT_FALSE(name.empty());
            }
        }
    }

    // Every staff member, dress, story and animal the content has is named too.
    auto expectNamed = [&](Code code, const auto& rows) {
        // The rows' type is left open, as each table has its own; an id is all they must share.
        // Empty slots are skipped. The names are read in the locale selected last, which is
        // Korean.
        for (const auto& row : rows) {
            if (row) {
                EXPECT_FALSE(shop.GetProductLocalName(*tables, code, row->id).empty()) << row->id;
            }
        }
    };
    // Walks the loaded rows instead of fixed ids, so a member, dress, story or animal added to the
    // content without a name fails without any change here.
    expectNamed(Code::Staff, tables->Staff().GetList());
    expectNamed(Code::StaffDress, tables->StaffDress().GetList());
    expectNamed(Code::StaffStory, tables->StaffStory().GetList());
    expectNamed(Code::Animal, tables->Animal().GetList());
    expectNamed(Code::VisitorStory, tables->VisitorStory().GetList());
}

} // namespace
