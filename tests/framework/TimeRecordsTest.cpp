/*
 * Checks the time records: a calendar time kept as separate fields, a window between two such
 * times, and a window that repeats from a base time. The tests run nine hours ahead of UTC, so a
 * time read with the wrong kind comes out nine hours off. The stored time underlies the other two
 * records, which pass its kind and its JSON form on. Fields are edited directly, and whether they
 * form a valid date is decided when the time is read.
 */
#include "engine/EngineTestFixture.h"
#include "engine/ScopedTimeZone.h"

#include "engine/json/Json.h"
#include "engine/time/DateTime.h"
#include "vantor/Time/PeriodTime.h"
#include "vantor/Time/RollingPeriod.h"
#include "vantor/Time/SerializableTime.h"
#include "vantor/Time/TimeManager.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

using engine::DateTime;
using engine::DateTimeKind;
using engine::TimeSpan;
using Vantor::TimeUtility::PeriodTime;
using Vantor::TimeUtility::RollingPeriod;
using Vantor::TimeUtility::SerializableTime;
using Vantor::TimeUtility::TimeManager;

namespace {

// Seoul time (+9, no daylight saving) written out, so no zone database is needed; the process's zone is restored.
class TimeRecordsTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        _zone.emplace("KST-9");
    }
    void TearDown() override {
        EngineTest::TearDown();
        _zone.reset();
    }

    // Open for three days and closed for four, so the windows start on 1, 8 and 15 March and each
    // ends at midnight three days later.
    static RollingPeriod MarchEvent() {
        RollingPeriod period;
        period.settings.baseTime.SetTime(DateTime(2024, 3, 1, 0, 0, 0, DateTimeKind::Local));
        period.settings.periodDay = 3;
        // Counted from the end of one window to the start of the next, not from start to start.
        // The name is also the JSON key, so renaming the field changes the stored form.
        period.settings.invtervalToNextDay = 4;
        return period;
    }

private:
    std::optional<ScopedTimeZone> _zone;
};

TEST_F(TimeRecordsTest, SerializableTimeStoresFieldsToTheSecond) {
    // The 678 milliseconds have no field to go to and are dropped, as the JSON and the time read
    // back both show.
    SerializableTime time(DateTime(2024, 3, 1, 13, 30, 45, 678, DateTimeKind::Local));

    // The names, their order and the number used for the kind are the stored format; 2 is Local.
    EXPECT_EQ(engine::Json::ToJson(time),
              R"({"dtKind":2,"year":2024,"month":3,"day":1,"hour":13,"minute":30,"second":45})");
    EXPECT_EQ(time.GetDateTime(), DateTime(2024, 3, 1, 13, 30, 45));
    EXPECT_EQ(time.GetDateTime().Kind(), DateTimeKind::Local);
    // 13:30:45 in Seoul is 04:30:45 UTC, so the stamp follows the stored kind.
    EXPECT_EQ(time.GetTimeStamp(), DateTime(2024, 3, 1, 4, 30, 45, DateTimeKind::Utc).ToUnixTimeSeconds());
    EXPECT_EQ(time.GetStringFormat("yyyy-MM-dd HH:mm:ss"), "2024-03-01 13:30:45");

    auto read = engine::Json::FromJson<SerializableTime>(engine::Json::ToJson(time), engine::JsonMode::Strict);
    ASSERT_TRUE(read.ok());
    EXPECT_TRUE(read.value.Equals(time));

    SerializableTime copy = time.Clone();
    EXPECT_TRUE(copy.Equals(time));
    copy.second = 46;
    EXPECT_FALSE(copy.Equals(time));
    // The kind counts in this comparison, unlike in that of two DateTime values: the same fields
    // with another kind are not equal.
    SerializableTime otherKind = time.Clone();
    otherKind.dtKind = DateTimeKind::Utc;
    EXPECT_FALSE(otherKind.Equals(time));
}

TEST_F(TimeRecordsTest, EmptyAndInvalidTimesGiveTheEmptyTime) {
    SerializableTime empty;
    EXPECT_TRUE(empty.IsEmpty());
    EXPECT_EQ(empty.GetDateTime(), DateTime(1900, 1, 1, 0, 0, 0));
    EXPECT_EQ(empty.GetDateTime().Kind(), DateTimeKind::Utc);
    EXPECT_EQ(empty.GetDateTime(), TimeManager::EMPTY_TIME);
    // From the start of 1900 to the start of 1970 there are 25567 days of 86400 seconds, hence the
    // negative stamp.
    EXPECT_EQ(empty.GetTimeStamp(), -2208988800);
    // Reading an empty time is normal and logs nothing; only an impossible date, as below, is an
    // error.
    EXPECT_TRUE(logLines.empty());

    SerializableTime invalid(DateTime(2024, 2, 29, 0, 0, 0));
    // Nothing checks the field when it is written. The time is neither empty nor readable, so
    // callers cannot use IsEmpty to tell whether a date is valid.
    invalid.month = 13;
    EXPECT_FALSE(invalid.IsEmpty());
    EXPECT_EQ(invalid.GetDateTime(), TimeManager::EMPTY_TIME);
    EXPECT_TRUE(Logged("error: Vantor.TimeUtility.SerializableTime::GetDateTime - invalid time"));
}

TEST_F(TimeRecordsTest, SyncTimeKindTurnsTheTargetToThisKind) {
    struct Case {
        const char* name;
        DateTimeKind own;
        DateTime target;
        DateTime expected;
        DateTimeKind expectedKind;
    };
    // An unspecified target is taken to be of the opposite kind and is therefore converted:
    // midnight becomes 09:00 on the way to local, and 09:00 becomes midnight on the way to UTC. A
    // record whose own kind is unspecified converts nothing.
    const std::vector<Case> cases = {
        {"utc to local", DateTimeKind::Local, DateTime(2024, 3, 1, 0, 0, 0, DateTimeKind::Utc),
         DateTime(2024, 3, 1, 9, 0, 0), DateTimeKind::Local},
        {"unspecified to local reads it as utc", DateTimeKind::Local, DateTime(2024, 3, 1, 0, 0, 0),
         DateTime(2024, 3, 1, 9, 0, 0), DateTimeKind::Local},
        {"local to utc", DateTimeKind::Utc, DateTime(2024, 3, 1, 9, 0, 0, DateTimeKind::Local),
         DateTime(2024, 3, 1, 0, 0, 0), DateTimeKind::Utc},
        {"unspecified to utc reads it as local", DateTimeKind::Utc, DateTime(2024, 3, 1, 9, 0, 0),
         DateTime(2024, 3, 1, 0, 0, 0), DateTimeKind::Utc},
        {"same kind unchanged", DateTimeKind::Local, DateTime(2024, 3, 1, 9, 0, 0, DateTimeKind::Local),
         DateTime(2024, 3, 1, 9, 0, 0), DateTimeKind::Local},
        {"unspecified own kind leaves any target", DateTimeKind::Unspecified,
         DateTime(2024, 3, 1, 0, 0, 0, DateTimeKind::Utc), DateTime(2024, 3, 1, 0, 0, 0), DateTimeKind::Utc},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Only the kind of this record matters here; its date plays no part in the result.
        SerializableTime time(DateTime(2024, 1, 1, 0, 0, 0, c.own));
        DateTime synced = time.SyncTimeKind(c.target);
        EXPECT_EQ(synced, c.expected);
        EXPECT_EQ(synced.Kind(), c.expectedKind);
    }

    SerializableTime base(DateTime(2024, 3, 1, 9, 0, 0, DateTimeKind::Local));
    // The target becomes 12:30 on 2 March in Seoul before the subtraction, which is one day and
    // three and a half hours after the base.
    EXPECT_EQ(base.GetInterval(DateTime(2024, 3, 2, 3, 30, 0, DateTimeKind::Utc)), TimeSpan(1, 3, 30, 0));
}

TEST_F(TimeRecordsTest, SetTimeFromStringReadsIsoAndUsForms) {
    struct Case {
        const char* text;
        bool ok;
        DateTime expected;
        DateTimeKind kind;
    };
    // A text with Z or an offset is converted to local time: 23:30:45 at -05:00 on 29 February is
    // 04:30:45 UTC and so 13:30:45 on 1 March in Seoul. Without a zone the fields are taken as
    // written and the kind stays unspecified. With AM or PM the hour must lie between 1 and 12,
    // and 12 AM is hour 0. The rejected texts include impossible dates, hour 24, an offset of 15
    // hours, two-digit years and trailing words.
    const std::vector<Case> cases = {
        {"2024-03-01", true, DateTime(2024, 3, 1), DateTimeKind::Unspecified},
        {"2024-03-01T13:30", true, DateTime(2024, 3, 1, 13, 30, 0), DateTimeKind::Unspecified},
        {"2024-03-01 13:30:45.999", true, DateTime(2024, 3, 1, 13, 30, 45), DateTimeKind::Unspecified},
        {"  2024-03-01T13:30:45  ", true, DateTime(2024, 3, 1, 13, 30, 45), DateTimeKind::Unspecified},
        {"2024-03-01T04:30:45Z", true, DateTime(2024, 3, 1, 13, 30, 45), DateTimeKind::Local},
        {"2024-03-01T13:30:45+09:00", true, DateTime(2024, 3, 1, 13, 30, 45), DateTimeKind::Local},
        {"2024-02-29T23:30:45-05:00", true, DateTime(2024, 3, 1, 13, 30, 45), DateTimeKind::Local},
        {"2024-03-01T13:30:45+0900", true, DateTime(2024, 3, 1, 13, 30, 45), DateTimeKind::Local},
        {"3/1/2024", true, DateTime(2024, 3, 1), DateTimeKind::Unspecified},
        {"3/1/2024 1:30 PM", true, DateTime(2024, 3, 1, 13, 30, 0), DateTimeKind::Unspecified},
        {"12/31/2024 12:05:09 am", true, DateTime(2024, 12, 31, 0, 5, 9), DateTimeKind::Unspecified},
        {"3/1/2024 12:00:00 PM", true, DateTime(2024, 3, 1, 12, 0, 0), DateTimeKind::Unspecified},
        {"03/01/2024 17:45:00", true, DateTime(2024, 3, 1, 17, 45, 0), DateTimeKind::Unspecified},
        {"", false, {}, {}},
        {"yesterday", false, {}, {}},
        {"2024-02-30", false, {}, {}},
        {"2024-13-01", false, {}, {}},
        {"2024-03-01T24:00", false, {}, {}},
        {"2024-03-01T13:30:45+15:00", false, {}, {}},
        {"2024-03-01T13:30:45 junk", false, {}, {}},
        {"3/1/24", false, {}, {}},
        {"3/1/2024 13:30 PM", false, {}, {}},
        {"3/1/2024 0:30 AM", false, {}, {}},
        {"13/1/2024", false, {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // Starts from a time that differs from every expected one, with its own kind, so that a
        // partly written result would be noticed after a rejected text.
        SerializableTime time(DateTime(2000, 1, 2, 3, 4, 5, DateTimeKind::Utc));
        SerializableTime before = time.Clone();
        EXPECT_EQ(time.SetTimeFromString(c.text), c.ok);
        if (c.ok) {
            EXPECT_EQ(time.GetDateTime(), c.expected);
            EXPECT_EQ(time.dtKind, c.kind);
        } else {
            EXPECT_TRUE(time.Equals(before));
        }
    }

    // What the default format writes reads back.
    SerializableTime written(DateTime(2024, 7, 4, 21, 5, 0, DateTimeKind::Local));
    SerializableTime read;
    // The text carries no zone, so the kind is lost on the way back. The times still compare equal
    // because the comparison leaves the kind out.
    ASSERT_TRUE(read.SetTimeFromString(written.GetStringFormat("G")));
    EXPECT_EQ(read.GetDateTime(), written.GetDateTime());
}

TEST_F(TimeRecordsTest, PeriodTimeIncludesItsBeginAndExcludesItsEnd) {
    PeriodTime period;
    period.begin.SetTime(DateTime(2024, 3, 1, 0, 0, 0, DateTimeKind::Utc));
    period.end.SetTime(DateTime(2024, 3, 8, 0, 0, 0, DateTimeKind::Utc));
    int64_t begin = period.begin.GetTimeStamp();
    int64_t end = period.end.GetTimeStamp();

    // Stamps are whole seconds, so one second on either side of each limit is the nearest value to
    // test. With the end excluded, a period that starts where another ends does not overlap it.
    EXPECT_FALSE(period.IsAvailableTime(begin - 1));
    EXPECT_TRUE(period.IsAvailableTime(begin));
    EXPECT_TRUE(period.IsAvailableTime(end - 1));
    EXPECT_FALSE(period.IsAvailableTime(end));

    EXPECT_EQ(engine::Json::ToJson(period),
              R"({"begin":{"dtKind":1,"year":2024,"month":3,"day":1,"hour":0,"minute":0,"second":0},)"
              R"("end":{"dtKind":1,"year":2024,"month":3,"day":8,"hour":0,"minute":0,"second":0}})");
    // The copy has its own begin and end, so changing its day leaves the original at 8.
    PeriodTime copy = period.Clone();
    copy.end.day = 9;
    EXPECT_EQ(period.end.day, 8);
    EXPECT_TRUE(copy.begin.Equals(period.begin));
}

TEST_F(TimeRecordsTest, RollingPeriodRoundsAndWindows) {
    struct Case {
        const char* name;
        DateTime target;
        int round;
        bool inPeriod;
    };
    // The closed days belong to the round before them: 5 March is still round 1. 8 March at noon
    // is 7.5 days after the base, one full cycle of seven, hence round 2; 15 March is 14 days
    // after it, hence round 3. A date before the base gives round 1, never zero or less, so only
    // IsInPeriod can tell that the event has not begun.
    const std::vector<Case> cases = {
        {"1 March, the base", DateTime(2024, 3, 1, 0, 0, 0, DateTimeKind::Local), 1, true},
        {"2 March", DateTime(2024, 3, 2, 12, 0, 0, DateTimeKind::Local), 1, true},
        {"4 March, the end", DateTime(2024, 3, 4, 0, 0, 0, DateTimeKind::Local), 1, false},
        {"5 March", DateTime(2024, 3, 5, 12, 0, 0, DateTimeKind::Local), 1, false},
        {"8 March", DateTime(2024, 3, 8, 12, 0, 0, DateTimeKind::Local), 2, true},
        {"8 March given in UTC", DateTime(2024, 3, 8, 3, 0, 0, DateTimeKind::Utc), 2, true},
        {"15 March", DateTime(2024, 3, 15, 0, 0, 0, DateTimeKind::Local), 3, true},
        {"three days before the base", DateTime(2024, 2, 27, 0, 0, 0, DateTimeKind::Local), 1, false},
    };
    RollingPeriod period = MarchEvent();
    EXPECT_EQ(period.settings.RoundDays(), 7);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(period.GetRound(c.target), c.round);
        EXPECT_EQ(period.IsInPeriod(c.target), c.inPeriod);
    }

    DateTime from;
    DateTime to;
    // Rounds count from 1, so round 2 starts one cycle after the base, on 8 March, and ends three
    // days later.
    period.GetPeriodDateTime(2, from, to);
    EXPECT_EQ(from, DateTime(2024, 3, 8, 0, 0, 0));
    EXPECT_EQ(to, DateTime(2024, 3, 11, 0, 0, 0));
    EXPECT_EQ(from.Kind(), DateTimeKind::Local);

    // Any time inside the window gives the whole round, so 9 March yields the same limits as round
    // 2 above.
    RollingPeriod::RoundPeriod round = period.GetRoundPeriod(DateTime(2024, 3, 9, 0, 0, 0, DateTimeKind::Local));
    EXPECT_EQ(engine::Json::ToJson(round),
              R"({"round":2,"from":{"dtKind":2,"year":2024,"month":3,"day":8,"hour":0,"minute":0,"second":0},)"
              R"("to":{"dtKind":2,"year":2024,"month":3,"day":11,"hour":0,"minute":0,"second":0}})");
    EXPECT_TRUE(round.Clone().Equals(round));

    // With the settings left at their defaults, a date as late as 2030 is still in round 1.
    RollingPeriod noCycle;
    EXPECT_EQ(noCycle.GetRound(DateTime(2030, 1, 1)), 1);
}

TEST_F(TimeRecordsTest, RollingPeriodRecordsCompareAndCopy) {
    RollingPeriod period = MarchEvent();
    EXPECT_EQ(engine::Json::ToJson(period),
              R"({"settings":{"baseTime":{"dtKind":2,"year":2024,"month":3,"day":1,"hour":0,"minute":0,"second":0},)"
              R"("periodDay":3,"invtervalToNextDay":4}})");

    RollingPeriod copy = period.Clone();
    EXPECT_TRUE(copy.Equals(period));
    // The settings are copied along with the period, so this edit does not reach the original.
    copy.settings.invtervalToNextDay = 5;
    EXPECT_FALSE(copy.Equals(period));
    EXPECT_EQ(period.settings.invtervalToNextDay, 4);

    RollingPeriod otherBase = period.Clone();
    // Equality goes down into the fields of the base time, so one day of difference there is
    // enough.
    otherBase.settings.baseTime.day = 2;
    EXPECT_FALSE(otherBase.Equals(period));

    auto read = engine::Json::FromJson<RollingPeriod>(engine::Json::ToJson(period), engine::JsonMode::Strict);
    ASSERT_TRUE(read.ok());
    EXPECT_TRUE(read.value.Equals(period));
}

TEST_F(TimeRecordsTest, PrintRoundsPeriodLogsEachRound) {
    // The upper bound is excluded: from 1 to 3 logs rounds 1 and 2.
    MarchEvent().PrintRoundsPeriod(1, 3);

    // " g" is a custom format (a space and the era), so the dates print as the era.
    std::vector<std::string> expected = {
        "info: Vantor.TimeUtility.RollingPeriod::PrintRoundsPeriod - round(1) -from( A.D.) ~to( A.D.)",
        "info: Vantor.TimeUtility.RollingPeriod::PrintRoundsPeriod - round(2) -from( A.D.) ~to( A.D.)",
    };
    EXPECT_EQ(logLines, expected);
}

} // namespace
