/*
 * Checks two saved-record storages, one counting held consumables and one tracking delivery
 * orders, by calling them and comparing what they return, store, log and raise. A shared fixture
 * loads each storage from in-memory preferences and saves it, so a dirty flag or log line seen
 * later comes from the case itself. Hold swaps in a complete known record and saves it; the case
 * then makes its calls and reads the data back, often as exact JSON text. Events belong to the
 * storage classes rather than to an object, so the fixtures subscribe to the class and gather what
 * is raised. Renewal times are checked with a replaced wall clock and time zone.
 */
#include "engine/EngineTestFixture.h"
#include "engine/ScopedTimeZone.h"

#include "engine/core/GameObject.h"
#include "engine/json/Json.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/time/DateTime.h"
#include "engine/time/WallClock.h"
#include "game/data/storages/ConsumablesStorage.h"
#include "game/data/storages/DeliveryOrderStorage.h"
#include "game/tables/TableContainer.h"

#include <chrono>
#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

namespace {

using DeliveryOrder::Category;
using DeliveryOrder::State;
using Managed::CollectHow;
using Managed::ConsumablesCode;
using Managed::ConsumeWhere;

// The ceiling for a single entry and for the total over entries: a sum that would pass it stays at
// this value instead of wrapping round to a negative number.
constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();

// Ids of the small consumables table the cases share.
constexpr int kBait = 301;
constexpr int kLine = 201;
constexpr int kPiece = 501;
// Held in one record but given no table row, so a lookup by code cannot match it while the plain
// totals still count it.
constexpr int kUnknown = 999;

// A storage that has been loaded and saved, so each case starts clean and sees only its own changes.
template <class TStorage> class OneStorageTest : public EngineTest {
protected:
    // UseMemory has to come before Load, otherwise the storage would read whatever preferences
    // were in use before. Save follows because it clears the dirty flag, and the log is emptied
    // last so that lines written while loading do not reach a case that expects silence.
    void SetUp() override {
        EngineTest::SetUp();
        engine::PlayerPrefs::UseMemory();
        storage.Load();
        storage.Save();
        logLines.clear();
    }

    // Replaces the record and then saves, so the new state counts as stored. Without the Save, a
    // case expecting IsDirty to stay false after a refused call could not tell the refusal from
    // the replacement.
    void Use(const typename TStorage::StorageData& data) {
        storage.Overwrite(data);
        storage.Save();
        logLines.clear();
    }

    TStorage storage;
};

class ConsumablesStorageTest : public OneStorageTest<ConsumablesStorage> {
protected:
    void SetUp() override {
        OneStorageTest::SetUp();
        // The storage has already loaded when this component appears, and it is not handed the
        // table. The code sums therefore depend on rows being found when a sum is asked for; a
        // change that cached rows during Load would find none here.
        auto* tables = engine::GameObject::Create("Tables")->AddComponent<TableContainer>();
        auto& categories = tables->Consumables().categoryList;
        // Builds one category holding a single row. The row goes into data first because push_back
        // stores a copy of the group, so a row added to the local afterwards would be missing from
        // the table.
        auto group = [&](ConsumablesTable::Category category, int id, ConsumablesCode code) {
            ConsumablesTable::CategoryData data(category);
            auto row = std::make_shared<ConsumablesTableUnit>();
            row->id = id;
            row->consumablesCode = code;
            data.list.push_back(row);
            categories.push_back(data);
        };
        group(ConsumablesTable::Category::FishingLine, kLine, ConsumablesCode::FishingLine);
        group(ConsumablesTable::Category::FishingBait, kBait, ConsumablesCode::FishingBait);
        group(ConsumablesTable::Category::ItemPiece, kPiece, ConsumablesCode::ItemPiece);
    }

    // The list replaces the earlier one completely, so nothing carries over between the rows of a
    // case table. Amounts and ids go in unchecked, which lets a case hold a 0, the largest value
    // or an id without a table row.
    void Hold(const std::vector<std::pair<int, std::int64_t>>& items) {
        ConsumablesStorage::StorageData data;
        for (auto [id, amount] : items)
            data.consumalbesList.emplace_back(id, amount);
        Use(data);
    }

    // Every event of the storage as one line, in the order raised.
    void Record() {
        // Each line reads as id, total after the change, then amount. A gain of 3 on 4 gives
        // "update 301 7 3", while a spend of 2 from 5 gives "update 301 3 -2": the update event
        // carries the sign of the change.
        _tokens.push_back(
            ConsumablesStorage::OnUpdateConsumables.Subscribe([this](int id, std::int64_t total, std::int64_t amount) {
                _events.push_back("update " + std::to_string(id) + " " + std::to_string(total) + " " +
                                  std::to_string(amount));
            }));
        // The reason arrives as the fourth argument but is left out of the text, so these
        // comparisons would not notice a wrong CollectHow. The consume subscription drops its
        // ConsumeWhere in the same way.
        _tokens.push_back(ConsumablesStorage::OnCollectConsumables.Subscribe(
            [this](int id, std::int64_t total, std::int64_t amount, CollectHow) {
                _events.push_back("collect " + std::to_string(id) + " " + std::to_string(total) + " " +
                                  std::to_string(amount));
            }));
        _tokens.push_back(ConsumablesStorage::OnConsumeConsumables.Subscribe(
            [this](int id, std::int64_t total, std::int64_t amount, ConsumeWhere) {
                _events.push_back("consume " + std::to_string(id) + " " + std::to_string(total) + " " +
                                  std::to_string(amount));
            }));
    }

    // Hold does not empty this list. A case that replaces the record after Record has run clears
    // it before the call it wants to observe.
    std::vector<std::string> _events;

private:
    std::vector<engine::EventToken> _tokens;
};

TEST_F(ConsumablesStorageTest, GainsCreateEntriesRaiseEventsAndSaturate) {
    Record();
    const std::string max = std::to_string(kMax);
    // total is both the expected return value and the amount stored afterwards, also for a refused
    // gain. log is a piece of text that must have been logged, and a null log demands that nothing
    // was logged at all.
    struct Case {
        const char* name;
        std::vector<std::pair<int, std::int64_t>> held;
        std::int64_t gain;
        std::int64_t total;
        bool dirty;
        std::vector<std::string> events;
        const char* log;
    };
    // Zero is treated differently with and without an entry: on an empty record it creates an
    // entry at 0 and raises both events, on an existing entry it changes nothing. In the overflow
    // row, kMax - 1 plus 5 stops at kMax, yet the events report the 5 asked for and not the 1 that
    // fitted.
    const std::vector<Case> cases = {
        {"first gain creates the entry", {}, 3, 3, true, {"collect 301 3 3", "update 301 3 3"}, nullptr},
        {"first gain of 0 still creates it", {}, 0, 0, true, {"collect 301 0 0", "update 301 0 0"}, nullptr},
        {"gain adds", {{kBait, 4}}, 3, 7, true, {"collect 301 7 3", "update 301 7 3"}, nullptr},
        {"gain of 0 on an entry changes nothing", {{kBait, 4}}, 0, 4, false, {}, nullptr},
        {"gain past the largest value stops there",
         {{kBait, kMax - 1}},
         5,
         kMax,
         true,
         {"collect 301 " + max + " 5", "update 301 " + max + " 5"},
         "ConsumablesStorage::Increase : Arithmetic operation resulted in an overflow., amount=5"},
        {"negative gain is refused",
         {{kBait, 4}},
         -2,
         4,
         false,
         {},
         "ConsumablesStorage::Increase: a negative amount is refused."},
        {"negative first gain creates nothing", {}, -2, 0, false, {}, "a negative amount is refused."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Hold(c.held);
        _events.clear();
        EXPECT_EQ(storage.Increase(kBait, c.gain, CollectHow::ItemMaking), c.total);
        EXPECT_EQ(storage.GetAmount(kBait), c.total);
        EXPECT_EQ(storage.IsDirty(), c.dirty);
        EXPECT_EQ(_events, c.events);
        if (c.log)
            EXPECT_TRUE(Logged(c.log));
        else
            EXPECT_TRUE(logLines.empty());
    }
    // The last row was the refused negative gain on an empty record. GetAmount gives 0 for a
    // missing entry as well as for an empty one, so only the null item shows that no entry was
    // made.
    EXPECT_EQ(storage.GetItem(kBait), nullptr);
}

// Decrease answers with a pair: whether the spend happened and how much is left. It is all or
// nothing, so asking for 6 of 5 takes nothing and reports 5 left.
TEST_F(ConsumablesStorageTest, SpendsAreRefusedBeyondTheHeldAmount) {
    Record();
    struct Case {
        const char* name;
        std::vector<std::pair<int, std::int64_t>> held;
        std::int64_t spend;
        bool done;
        std::int64_t left;
        std::vector<std::string> events;
    };
    // The consume event gives the spent amount as a positive number and the update event gives it
    // as a negative one. Consume is raised first, just as collect comes before update for a gain.
    const std::vector<Case> cases = {
        {"spend part", {{kBait, 5}}, 2, true, 3, {"consume 301 3 2", "update 301 3 -2"}},
        {"spend all keeps the entry at 0", {{kBait, 5}}, 5, true, 0, {"consume 301 0 5", "update 301 0 -5"}},
        {"spend more than held", {{kBait, 5}}, 6, false, 5, {}},
        {"spend of an item never gained", {}, 1, false, 0, {}},
        {"negative spend", {{kBait, 5}}, -1, false, 5, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Hold(c.held);
        _events.clear();
        EXPECT_EQ(storage.Decrease(kBait, c.spend, ConsumeWhere::Fishing), std::make_pair(c.done, c.left));
        // In these rows the record changes exactly when the spend succeeds, so done also serves as
        // the expected dirty flag. A spend of 0 is not listed and would need its own expectation.
        EXPECT_EQ(storage.IsDirty(), c.done);
        EXPECT_EQ(_events, c.events);
    }
    // An entry spent down to 0 stays in the list. The assertions stop the test on failure because
    // the following line reads through the pointer.
    Hold({{kBait, 5}});
    ASSERT_TRUE(storage.Decrease(kBait, 5, ConsumeWhere::Fishing).first);
    ASSERT_NE(storage.GetItem(kBait), nullptr);
    EXPECT_EQ(storage.GetItem(kBait)->amount, 0);
    EXPECT_FALSE(storage.HasAmount(kBait, 1));
    EXPECT_TRUE(storage.HasAmount(kBait, 0));
    // A negative amount is rejected as a question, although a plain comparison of 0 >= -1 would
    // say yes.
    EXPECT_FALSE(storage.HasAmount(kBait, -1));
}

TEST_F(ConsumablesStorageTest, EntriesAreAddedOnceAndRemovedWithoutEvents) {
    Record();
    EXPECT_TRUE(storage.AddItem(kLine, 2));
    EXPECT_TRUE(storage.IsDirty());
    // Saving here gives the refused calls below a clean flag, so the later IsDirty check covers
    // them alone.
    storage.Save();
    // A second add neither overwrites nor accumulates: the amount read back further down is still
    // 2, not 9 or 11.
    EXPECT_FALSE(storage.AddItem(kLine, 9));
    EXPECT_TRUE(Logged("ConsumablesStorage::AddItem: 이미 존재하는 아이템입니다. code(201)"));
    EXPECT_FALSE(storage.AddItem(kBait, -1));
    // The negative add just before must not have left an entry behind, so there is nothing to
    // remove and the call reports false.
    EXPECT_FALSE(storage.RemoveItem(kBait));
    EXPECT_FALSE(storage.IsDirty());
    EXPECT_EQ(storage.GetAmount(kLine), 2);
    EXPECT_TRUE(storage.RemoveItem(kLine));
    EXPECT_TRUE(storage.IsDirty());
    EXPECT_EQ(storage.GetItem(kLine), nullptr);
    // Adding and removing entries is silent, unlike Increase and Decrease. Code that listens to
    // the events to refresh itself is not told about these two calls.
    EXPECT_TRUE(_events.empty());
}

TEST_F(ConsumablesStorageTest, SumsByTheTableRowsCode) {
    // The total is 3 + 5 + 0 + 7 = 15. Leaving out the piece's 5 gives 10, so the id without a row
    // counts as something other than a piece and is not skipped.
    Hold({{kBait, 3}, {kPiece, 5}, {kLine, 0}, {kUnknown, 7}});
    EXPECT_EQ(storage.GetTotalAmount(), 15);
    EXPECT_EQ(storage.GetTotalAmountWithoutItemPiece(), 10);
    EXPECT_EQ(storage.GetItemsAmountWithCode(ConsumablesCode::FishingBait), 3);
    EXPECT_EQ(storage.GetItemsAmountWithCode(ConsumablesCode::ItemPiece), 5);
    // An id without a table row matches no code, not even None.
    EXPECT_EQ(storage.GetItemsAmountWithCode(ConsumablesCode::None), 0);
    EXPECT_TRUE(storage.IsHaveCategoryItem(ConsumablesCode::FishingBait));
    // The line entry exists but holds 0, and an entry at 0 does not count as having an item of
    // that category.
    EXPECT_FALSE(storage.IsHaveCategoryItem(ConsumablesCode::FishingLine));
    EXPECT_FALSE(storage.IsHaveCategoryItem(ConsumablesCode::None));

    Hold({{kBait, 3}, {kPiece, 5}});
    EXPECT_EQ(storage.GetTotalAmountWithoutItemPiece(), 3);
    // Two entries at the maximum would wrap round in a plain 64-bit sum, so the total has to
    // saturate while adding and not only when one entry grows.
    Hold({{kBait, kMax}, {kLine, kMax}});
    EXPECT_EQ(storage.GetTotalAmount(), kMax);
}

TEST_F(ConsumablesStorageTest, RecordKeepsItsKeyLayoutThroughThePreferences) {
    Hold({{kBait, 3}, {kPiece, 5}});
    // The spelling of the list key is part of the saved format. Correcting it in the struct would
    // make existing records load as empty, which the last step of this test demonstrates.
    EXPECT_EQ(engine::Json::ToJson(storage.Data()),
              R"({"consumalbesList":[{"id":301,"amount":3},{"id":501,"amount":5}]})");
    EXPECT_EQ(engine::PlayerPrefs::GetString("Consumables"), engine::Json::ToJson(storage.Data()));

    // A second object reads the same in-memory preferences, which stands in for a restart of the
    // game. It depends on Hold having saved the record.
    ConsumablesStorage reloaded;
    reloaded.Load();
    EXPECT_EQ(engine::Json::ToJson(reloaded.Data()), engine::Json::ToJson(storage.Data()));

    engine::PlayerPrefs::SetString("Consumables", R"({"consumablesList":[{"id":301,"amount":3}]})");
    ConsumablesStorage misspelt;
    misspelt.Load();
    EXPECT_TRUE(misspelt.Data().consumalbesList.empty());
}

// The server's list takes the place of the local one instead of being merged: bait 301 is gone and
// only 201 remains. The result is dirty, so it still has to be saved. An object without the list
// key empties the list, while a null document is refused.
TEST_F(ConsumablesStorageTest, ServerDocumentReplacesTheList) {
    Hold({{kBait, 3}});
    const engine::JsonValue document = engine::JsonValue::parse(R"({"consumalbesList":[{"id":201,"amount":4}]})");
    EXPECT_TRUE(storage.SetDataFromDB(&document));
    EXPECT_EQ(engine::Json::ToJson(storage.Data()), R"({"consumalbesList":[{"id":201,"amount":4}]})");
    EXPECT_TRUE(storage.IsDirty());

    const engine::JsonValue empty = engine::JsonValue::object();
    EXPECT_TRUE(storage.SetDataFromDB(&empty));
    EXPECT_TRUE(storage.Data().consumalbesList.empty());
    EXPECT_FALSE(storage.SetDataFromDB(nullptr));
}

class DeliveryOrderStorageTest : public OneStorageTest<DeliveryOrderStorage> {
protected:
    void SetUp() override {
        OneStorageTest::SetUp();
        _renewals = DeliveryOrderStorage::OnRenewalOrders.Subscribe([this] { ++renewals; });
        _updates = DeliveryOrderStorage::OnUpdateDelivery.Subscribe(
            [this](Category category, int orderID, int staffID, State state) {
                updates.emplace_back(category, orderID, staffID, state);
            });
    }

    // The constructor takes just the id, so the other fields are filled in here. A case can then
    // begin in any state without walking an order through the earlier ones.
    static DeliveryOrderStorage::OrderData Order(int orderID, int staffID, State state, std::int64_t timeStamp) {
        DeliveryOrderStorage::OrderData order(orderID);
        order.staffID = staffID;
        order.state = state;
        order.timeStamp = timeStamp;
        return order;
    }

    // The counters are reset after Use, so an event raised while the record is being replaced is
    // not charged to the case. A renewal stamp of 0 stands for a player who has not renewed yet.
    void Hold(const std::vector<DeliveryOrderStorage::OrderData>& orders, std::int64_t renewal = 0) {
        DeliveryOrderStorage::StorageData data;
        data.renewalTimeStamp = renewal;
        data.bouquet.orders = orders;
        Use(data);
        renewals = 0;
        updates.clear();
    }

    // Keeps the stored order, so comparing the result also checks where an order sits in the list
    // and not just that it is there.
    std::vector<int> OrderIds() const {
        std::vector<int> ids;
        for (const auto& order : storage.Data().bouquet.orders)
            ids.push_back(order.orderID);
        return ids;
    }

    int renewals = 0;
    std::vector<std::tuple<Category, int, int, State>> updates;

private:
    engine::EventToken _renewals{};
    engine::EventToken _updates{};
};

TEST_F(DeliveryOrderStorageTest, OrdersMoveThroughTheirStates) {
    Hold({});
    storage.AddOrders(Category::Bouquet, {11, 12});
    EXPECT_EQ(OrderIds(), (std::vector<int>{11, 12}));
    EXPECT_TRUE(storage.IsExistOrder(12));
    EXPECT_FALSE(storage.IsExistOrder(13));
    // Neither number can be negative, so a sum of 0 proves that no event of either kind was
    // raised. AddOrders is therefore silent.
    EXPECT_EQ(renewals + static_cast<int>(updates.size()), 0);

    // Starting a delivery is the step that sets the staff member and the time stamp. The two later
    // state changes leave both alone, which is why staff 7 appears in each of the three updates
    // and the stamp is still 1000 at the end.
    EXPECT_TRUE(storage.SetStartDeliveryState(Category::Bouquet, 11, 7, 1000));
    EXPECT_TRUE(storage.SetDeliveryState(Category::Bouquet, 11, State::Rewardable));
    EXPECT_TRUE(storage.SetDeliveryState(Category::Bouquet, 11, State::Rewarded));
    const decltype(updates) expected = {{Category::Bouquet, 11, 7, State::OnDelivery},
                                        {Category::Bouquet, 11, 7, State::Rewardable},
                                        {Category::Bouquet, 11, 7, State::Rewarded}};
    EXPECT_EQ(updates, expected);
    const auto* order = storage.GetOrder(Category::Bouquet, 11);
    ASSERT_NE(order, nullptr);
    EXPECT_EQ(order->timeStamp, 1000);
    EXPECT_EQ(order->staffID, 7);

    // The staff member's rewarded order is skipped for the next one of theirs.
    EXPECT_TRUE(storage.SetStartDeliveryState(Category::Bouquet, 12, 7, 2000));
    // Both orders now belong to staff 7. The plain lookup returns the first match in list order,
    // which is the finished order 11.
    EXPECT_EQ(storage.GetOrderByStaffID(Category::Bouquet, 7)->orderID, 11);
    EXPECT_EQ(storage.GetNoRewardedOrderByStaffID(Category::Bouquet, 7)->orderID, 12);
    EXPECT_EQ(storage.GetNoRewardedOrderByStaffID(Category::Bouquet, 8), nullptr);
    EXPECT_EQ(renewals, 0);
}

TEST_F(DeliveryOrderStorageTest, RenewalOfOneOrderStartsItOverInItsPlace) {
    Hold({Order(11, 0, State::Deliverable, 0), Order(12, 7, State::OnDelivery, 500),
          Order(13, 0, State::Deliverable, 0)});
    // The replacement takes over position 1 of the list, between 11 and 13. Staff and time stamp
    // return to 0 and the state to 1, so nothing of the running delivery survives. One renewal
    // event is raised and no per-order update.
    EXPECT_TRUE(storage.RenewalOrder(Category::Bouquet, 12, 21));
    EXPECT_EQ(OrderIds(), (std::vector<int>{11, 21, 13}));
    EXPECT_EQ(engine::Json::ToJson(*storage.GetOrder(Category::Bouquet, 21)),
              R"({"orderID":21,"staffID":0,"state":1,"timeStamp":0})");
    EXPECT_EQ(renewals, 1);
    EXPECT_TRUE(updates.empty());
    EXPECT_TRUE(storage.IsDirty());
}

TEST_F(DeliveryOrderStorageTest, DailyRenewalKeepsOrdersOnDeliveryAndAwaitingReward) {
    Hold({Order(11, 0, State::Deliverable, 0), Order(12, 7, State::OnDelivery, 500),
          Order(13, 8, State::Rewardable, 600), Order(14, 9, State::Rewarded, 700), Order(15, 0, State::None, 0)});
    // Of the five orders only those in OnDelivery and Rewardable stay; None, Deliverable and
    // Rewarded are dropped. Together with the added orders and the new stamp this makes one daily
    // renewal, and the whole sequence must raise a single renewal event.
    const auto* kept = storage.RemoveRenewalableOrders(Category::Bouquet);
    ASSERT_NE(kept, nullptr);
    EXPECT_EQ(OrderIds(), (std::vector<int>{12, 13}));
    storage.AddOrders(Category::Bouquet, {31, 32});
    storage.SetRenewalTimeStamp(86400);
    EXPECT_EQ(OrderIds(), (std::vector<int>{12, 13, 31, 32}));
    EXPECT_EQ(storage.Data().renewalTimeStamp, 86400);
    EXPECT_EQ(renewals, 1);

    Hold({Order(12, 7, State::OnDelivery, 500), Order(13, 8, State::Rewardable, 600)});
    // This removal is stricter than the daily one: an order waiting for its reward goes too, and
    // only those on delivery remain.
    storage.RemoveNonDeliveryOrders(Category::Bouquet);
    EXPECT_EQ(OrderIds(), (std::vector<int>{12}));

    Hold({Order(12, 7, State::OnDelivery, 500)});
    // An empty addition leaves the list as it was but still marks the record dirty.
    storage.AddOrders(Category::Bouquet, {});
    EXPECT_EQ(OrderIds(), (std::vector<int>{12}));
    EXPECT_TRUE(storage.IsDirty());
}

TEST_F(DeliveryOrderStorageTest, UnknownCategoriesAndOrdersAreRefused) {
    Hold({Order(11, 0, State::Deliverable, 0)});
    EXPECT_EQ(storage.GetOrders(Category::None), nullptr);
    EXPECT_TRUE(Logged("DeliveryOrderStorage::GetCategoryData: 해당 카테고리 없음. category(None)"));
    EXPECT_EQ(storage.GetOrder(Category::None, 11), nullptr);
    EXPECT_EQ(storage.RemoveRenewalableOrders(Category::None), nullptr);
    EXPECT_EQ(storage.RemoveNonDeliveryOrders(Category::None), nullptr);
    // AddOrders returns nothing, so its refusal shows only in the dirty flag checked after this
    // group of calls.
    storage.AddOrders(Category::None, {1});
    EXPECT_FALSE(storage.RenewalOrder(Category::None, 11, 2));
    EXPECT_FALSE(storage.SetStartDeliveryState(Category::None, 11, 1, 1));
    EXPECT_FALSE(storage.SetDeliveryState(Category::None, 11, State::Rewarded));
    EXPECT_FALSE(storage.IsDirty());

    // The unknown category above wrote to the log, so it is emptied here. An unknown order id
    // within a valid category is refused without a log line, and callers have to look at the
    // return value.
    logLines.clear();
    EXPECT_FALSE(storage.RenewalOrder(Category::Bouquet, 99, 2));
    EXPECT_FALSE(storage.SetStartDeliveryState(Category::Bouquet, 99, 1, 1));
    EXPECT_FALSE(storage.SetDeliveryState(Category::Bouquet, 99, State::Rewarded));
    EXPECT_EQ(storage.GetOrder(Category::Bouquet, 99), nullptr);
    EXPECT_TRUE(logLines.empty());
    EXPECT_FALSE(storage.IsDirty());
    EXPECT_EQ(renewals + static_cast<int>(updates.size()), 0);
    EXPECT_EQ(OrderIds(), (std::vector<int>{11}));
}

TEST_F(DeliveryOrderStorageTest, RenewalIsDueAtTheNextLocalMidnight) {
    // Central European time: the clocks go forward at 02:00 on 30 March 2025 (a 23-hour day) and back at 03:00 on
    // 26 October 2025 (a 25-hour day).
    ScopedTimeZone zone("CET-1CEST,M3.5.0,M10.5.0/3");
    // The table gives its moments in UTC because a local time can be missing or occur twice when
    // clocks change. Local time here is UTC plus one hour in winter and plus two in summer.
    auto utc = [](int month, int day, int hour, int minute) {
        return engine::DateTime(2025, month, day, hour, minute, 0, engine::DateTimeKind::Utc).ToUnixTimeSeconds();
    };
    std::int64_t now = 0;
    // The clock reads now by reference, so assigning to it in the loop is enough to move the time.
    engine::WallClock::SetSource([&now] { return engine::WallClock::TimePoint(std::chrono::seconds(now)); });

    struct Case {
        const char* name;
        std::int64_t renewed;
        std::int64_t asked;
        bool passed;
        std::int64_t remainingSeconds;
    };
    // Worked example: 29 March 23:30 UTC is 00:30 local on the 30th, and that day ends at 22:00
    // UTC. Asked at 00:30 UTC, 21.5 hours remain; adding a fixed 24 hours to the day's start would
    // give 22.5. The remaining time is 0 at midnight, which already counts as passed, and turns
    // negative afterwards.
    const std::vector<Case> cases = {
        {"late renewal, a minute before midnight", utc(1, 10, 22, 50), utc(1, 10, 22, 59), false, 60},
        {"late renewal, at midnight", utc(1, 10, 22, 50), utc(1, 10, 23, 0), true, 0},
        {"an hour past midnight", utc(1, 10, 12, 0), utc(1, 11, 0, 0), true, -3600},
        {"short day, early", utc(3, 29, 23, 30), utc(3, 30, 0, 30), false, 21 * 3600 + 30 * 60},
        {"short day, a minute before its end", utc(3, 29, 23, 30), utc(3, 30, 21, 59), false, 60},
        {"short day, at its end", utc(3, 29, 23, 30), utc(3, 30, 22, 0), true, 0},
        {"long day, early", utc(10, 25, 22, 30), utc(10, 25, 23, 30), false, 23 * 3600 + 30 * 60},
        {"long day, a minute before its end", utc(10, 25, 22, 30), utc(10, 26, 22, 59), false, 60},
        {"long day, at its end", utc(10, 25, 22, 30), utc(10, 26, 23, 0), true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Hold({}, c.renewed);
        now = c.asked;
        EXPECT_EQ(storage.IsPassedRenewalTime(), c.passed);
        EXPECT_EQ(storage.GetRenewalRemainingTime().Ticks(), c.remainingSeconds * engine::TimeSpan::TicksPerSecond);
        // The zero time is the midnight that began the day of the renewal, not the one at which
        // the next renewal falls due.
        EXPECT_EQ(storage.GetRenewalZeroTime(), engine::DateTime::FromUnixTimeSeconds(c.renewed).ToLocalTime().Date());
    }

    // A new player has never renewed: the first check renews.
    Hold({}, 0);
    now = utc(6, 1, 12, 0);
    EXPECT_TRUE(storage.IsPassedRenewalTime());
}

TEST_F(DeliveryOrderStorageTest, RecordKeepsItsKeyLayoutAndTakesTheServersDocument) {
    Hold({Order(11, 7, State::OnDelivery, 500)}, 86400);
    // Keys, their order and the numeric states are compared as text, so reordering the fields or
    // renumbering State breaks this test along with the saved records. OnDelivery is stored as 2.
    const std::string layout =
        R"({"renewalTimeStamp":86400,"bouquet":{"orders":[{"orderID":11,"staffID":7,"state":2,"timeStamp":500}]}})";
    EXPECT_EQ(engine::Json::ToJson(storage.Data()), layout);
    EXPECT_EQ(engine::PlayerPrefs::GetString("DeliveryOrder"), layout);
    DeliveryOrderStorage reloaded;
    reloaded.Load();
    EXPECT_EQ(engine::Json::ToJson(reloaded.Data()), layout);

    const engine::JsonValue document = engine::JsonValue::parse(
        R"({"renewalTimeStamp":172800,"bouquet":{"orders":[{"orderID":21,"staffID":0,"state":1,"timeStamp":0}]}})");
    EXPECT_TRUE(storage.SetDataFromDB(&document));
    EXPECT_EQ(engine::Json::ToJson(storage.Data()), document.dump());
    EXPECT_TRUE(storage.IsDirty());

    // A document with only the stamp does not keep the local orders: the missing bouquet turns
    // into an empty list and order 21 is gone.
    const engine::JsonValue onlyStamp = engine::JsonValue::parse(R"({"renewalTimeStamp":5})");
    EXPECT_TRUE(storage.SetDataFromDB(&onlyStamp));
    EXPECT_EQ(engine::Json::ToJson(storage.Data()), R"({"renewalTimeStamp":5,"bouquet":{"orders":[]}})");
    EXPECT_FALSE(storage.SetDataFromDB(nullptr));
}

} // namespace
