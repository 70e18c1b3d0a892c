/*
 * Drives StoreItem through a fake context, so the clock and the purchase records are plain fields
 * that a test can set. The fixture registers that context before each test, clears it afterwards
 * and switches PlayerPrefs to memory. One test walks a period limit past midnight; the other
 * checks season windows and the display flag.
 */
#include "engine/EngineTestFixture.h"

#include "game/tables/StoreItem.h"

#include "engine/prefs/PlayerPrefs.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>

namespace {

using engine::DateTime;
using engine::DateTimeKind;

class FakeStoreContext : public StoreItem::IContext {
public:
    std::optional<StoreItem::PurchaseRecord> GetPurchasedItem(int id) override {
        auto it = records.find(id);
        return it == records.end() ? std::nullopt : std::optional(it->second);
    }
    void ResetLimitedProperties(int id) override { records[id] = {}; }
    DateTime GetDateTime() override { return now; }
    // Drops the time of day in local time, so a purchase stamped 12:00 on 1 June counts from 00:00
    // on 1 June.
    DateTime GetDayZeroTime(std::int64_t stamp) override {
        return DateTime::FromUnixTimeSeconds(stamp).ToLocalTime().Date();
    }

    std::map<int, StoreItem::PurchaseRecord> records;
    DateTime now{2026, 6, 1, 12, 0, 0, DateTimeKind::Local};
};

class StoreItemTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        engine::PlayerPrefs::UseMemory();
        StoreItem::SetContext(&context);
    }
    void TearDown() override {
        // The context is a member of the fixture, so the static pointer must be cleared before the
        // fixture is destroyed.
        StoreItem::SetContext(nullptr);
        EngineTest::TearDown();
    }

    static std::shared_ptr<StoreTableItemUnit> Row(Store::LimitedKind kind) {
        auto row = std::make_shared<StoreTableItemUnit>();
        row->id = 7;
        row->limit.kind = kind;
        return row;
    }

    FakeStoreContext context;
};

TEST_F(StoreItemTest, APeriodRowIsSoldOutUntilTheNextDayResetsItAndItsAdvertCount) {
    auto row = Row(static_cast<Store::LimitedKind>(static_cast<int>(Store::LimitedKind::PurchaseCount) |
                                                   static_cast<int>(Store::LimitedKind::Period)));
    row->limit.purchaseCount = 1;
    row->limit.days = 1;
    StoreItem item(row);
    EXPECT_FALSE(item.IsSoldout());
    context.records[7] = {1, context.now.ToUnixTimeSeconds()};
    engine::PlayerPrefs::SetInt("OrbelAdsItem7", 1);
    // Noon plus 11 hours is 23:00 on the day of purchase; the next hour reaches 00:00 on 2 June.
    // The limit ends there, not 24 hours after the purchase.
    context.now = context.now.AddHours(11);
    EXPECT_TRUE(item.IsSoldout());
    EXPECT_EQ(engine::PlayerPrefs::GetInt("OrbelAdsItem7"), 1);
    context.now = context.now.AddHours(1);
    // This query itself performs the reset: the count and the advert preference are both 0 right
    // after it.
    EXPECT_FALSE(item.IsSoldout());
    EXPECT_EQ(context.records[7].count, 0);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("OrbelAdsItem7"), 0);
}

TEST_F(StoreItemTest, SeasonWindowsIncludingOnesThatSpanNewYear) {
    struct Case {
        int beginMonth, beginDay, endMonth, endDay;
        int month, day;
        bool shown;
    };
    // The end day is inclusive, as the one-day window 3/1 to 3/1 is still open at 15:00.
    for (const Case& c : {Case{12, 20, 1, 10, 12, 25, true}, Case{12, 20, 1, 10, 1, 5, true},
                          Case{12, 20, 1, 10, 1, 11, false}, Case{12, 20, 1, 10, 7, 1, false},
                          Case{3, 1, 3, 1, 3, 1, true}, Case{3, 1, 3, 1, 3, 2, false}}) {
        SCOPED_TRACE(std::to_string(c.month) + "/" + std::to_string(c.day));
        auto row = Row(Store::LimitedKind::Season);
        row->limit.beginMonth = c.beginMonth;
        row->limit.beginDay = c.beginDay;
        row->limit.endMonth = c.endMonth;
        row->limit.endDay = c.endDay;
        context.now = DateTime(2026, c.month, c.day, 15, 0, 0, DateTimeKind::Local);
        StoreItem item(row);
        EXPECT_EQ(item.IsDisplayable(), c.shown);
    }
    auto hidden = Row(Store::LimitedKind::None);
    hidden->display = false;
    EXPECT_FALSE(StoreItem(hidden).IsDisplayable());
}

} // namespace
