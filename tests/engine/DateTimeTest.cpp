/*
 * Checks the calendar date, time span and wall clock types: construction, arithmetic, Unix time,
 * zone conversion and formatting. Tests run with a fixed time zone and a log sink set up by the
 * fixture, so results do not depend on the machine's zone and out-of-range input can be checked by
 * the lines it logs. Many tests first run valid input and expect an empty log, then run bad input
 * and count the lines. Time zone, log sink and clock source are process-wide, and TearDown puts
 * them back.
 */
#include "engine/time/DateTime.h"
#include "ScopedTimeZone.h"
#include "engine/events/ProcessReset.h"
#include "engine/log/Format.h"
#include "engine/log/Log.h"
#include "engine/time/TimeSpan.h"
#include "engine/time/WallClock.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace engine {
// Readable failures for the value types.
void PrintTo(const DateTime& value, std::ostream* os) {
    *os << value.ToString("o") << " (kind " << static_cast<int>(value.Kind()) << ")";
}
// GoogleTest finds PrintTo through the namespace of its argument, so these overloads must stay in
// engine. In an unnamed namespace they would not be picked up.
void PrintTo(const TimeSpan& value, std::ostream* os) {
    *os << value.ToString();
}
} // namespace engine

namespace {

using engine::DateTime;
using engine::DateTimeKind;
using engine::TimeSpan;
using engine::WallClock;

constexpr DateTimeKind Utc = DateTimeKind::Utc;
constexpr DateTimeKind Local = DateTimeKind::Local;
constexpr DateTimeKind Unspecified = DateTimeKind::Unspecified;

// Negative seconds are valid and give moments before 1970.
WallClock::TimePoint UnixTimePoint(int64_t seconds) {
    return WallClock::TimePoint(std::chrono::seconds(seconds));
}

// Fixes the time zone for a case and restores the process's own afterwards; also captures log lines.
class DateTimeTest : public ::testing::Test {
protected:
    // Starts each test in UTC; tests that need another zone switch afterwards. Standard error is
    // muted because many tests log errors on purpose. The sink captures this, so it must not
    // outlive the fixture.
    void SetUp() override {
        _zone.emplace(ZoneRule("UTC"));
        engine::Log::SetStderr(false);
        _sink = engine::Log::AddSink([this](engine::LogLevel, std::string_view line) { logLines.emplace_back(line); });
    }
    // Removes the sink first, as it writes into a member of this object. The clock source is reset
    // even for tests that never set one, so that a fixed time cannot leak into later tests.
    void TearDown() override {
        engine::Log::RemoveSink(_sink);
        engine::Log::SetStderr(true);
        WallClock::ResetSource();
        _zone.reset();
    }

    // Changes the rule inside the existing guard instead of making a second one, so one restore at
    // the end is enough. Valid only after SetUp, as the optional is empty before that.
    void UseZone(const std::string& name) { _zone->Set(ZoneRule(name)); }
    // US Eastern rules written out, so no zone database is needed: EST -5, EDT -4 from the second Sunday of March
    // 02:00 to the first Sunday of November 02:00.
    void UseEastern() { _zone->Set("EST5EDT,M3.2.0,M11.1.0"); }

    // Collects lines from the whole test and is not emptied between steps, so a count includes
    // everything logged since the start unless the test clears it.
    std::vector<std::string> logLines;

private:
    // Named zones need the zone database; the equivalent fixed rule is used when it is missing.
    static std::string ZoneRule(const std::string& name) {
        // In these zone rules the sign counts hours west of Greenwich, the reverse of the usual
        // offset: KST-9 is nine hours ahead of UTC, and EST5 is five hours behind.
        if (name == "Asia/Seoul" && !std::filesystem::exists("/usr/share/zoneinfo/Asia/Seoul"))
            return "KST-9";
        if (name == "UTC" && !std::filesystem::exists("/usr/share/zoneinfo/UTC"))
            return "UTC0";
        return name;
    }

    // Optional so that the zone is taken in SetUp and given back in TearDown, not when the fixture
    // object is built and destroyed.
    std::optional<ScopedTimeZone> _zone;
    // The handle from AddSink, needed to remove the same sink again.
    int _sink = 0;
};

// ---- calendar ----

TEST_F(DateTimeTest, FieldsOfConstructedDates) {
    struct Case {
        int year, month, day, hour, minute, second, millisecond;
        engine::DayOfWeek dayOfWeek;
        int dayOfYear;
    };
    // The rows cover both ends of the range and both kinds of century year. 29 February 2000 and 1
    // March 2100 are both day 60: 31 + 29 in a leap year, and 31 + 28 + 1 in 2100, which is not
    // one.
    const std::vector<Case> cases = {
        {1, 1, 1, 0, 0, 0, 0, engine::DayOfWeek::Monday, 1},
        {1970, 1, 1, 0, 0, 0, 0, engine::DayOfWeek::Thursday, 1},
        {2000, 2, 29, 12, 30, 45, 999, engine::DayOfWeek::Tuesday, 60},
        {2024, 3, 5, 14, 7, 9, 45, engine::DayOfWeek::Tuesday, 65},
        {2023, 12, 31, 23, 59, 59, 0, engine::DayOfWeek::Sunday, 365},
        {2024, 12, 31, 1, 2, 3, 4, engine::DayOfWeek::Tuesday, 366},
        {2100, 3, 1, 0, 0, 0, 0, engine::DayOfWeek::Monday, 60},
        {9999, 12, 31, 23, 59, 59, 999, engine::DayOfWeek::Friday, 365},
    };
    for (const Case& c : cases) {
        DateTime d(c.year, c.month, c.day, c.hour, c.minute, c.second, c.millisecond, Local);
        SCOPED_TRACE(d.ToString("o"));
        EXPECT_EQ(d.Year(), c.year);
        EXPECT_EQ(d.Month(), c.month);
        EXPECT_EQ(d.Day(), c.day);
        EXPECT_EQ(d.Hour(), c.hour);
        EXPECT_EQ(d.Minute(), c.minute);
        EXPECT_EQ(d.Second(), c.second);
        EXPECT_EQ(d.Millisecond(), c.millisecond);
        EXPECT_EQ(d.DayOfWeek(), c.dayOfWeek);
        EXPECT_EQ(d.DayOfYear(), c.dayOfYear);
        EXPECT_EQ(d.Kind(), Local);
        // Equality ignores the kind, and the date on the right is Unspecified, so the kind needs
        // its own check on the next line.
        EXPECT_EQ(d.Date(), DateTime(c.year, c.month, c.day));
        EXPECT_EQ(d.Date().Kind(), Local);
    }
    // A millisecond has 10,000 ticks, so the last millisecond of the range starts 9,999 ticks
    // before the maximum.
    EXPECT_EQ(DateTime(9999, 12, 31, 23, 59, 59, 999).Ticks() + 9'999, DateTime::MaxTicks);
    EXPECT_TRUE(logLines.empty());
}

TEST_F(DateTimeTest, LeapYearsAndMonthLengths) {
    struct Case {
        int year, month, days;
    };
    // A century year is a leap year only when 400 divides it, so February has 28 days in 1900 and
    // 29 in 2000.
    const std::vector<Case> cases = {{2024, 2, 29}, {2023, 2, 28}, {1900, 2, 28},  {2000, 2, 29},
                                     {2024, 1, 31}, {2024, 4, 30}, {2024, 12, 31}, {1, 2, 28}};
    for (const Case& c : cases)
        EXPECT_EQ(DateTime::DaysInMonth(c.year, c.month), c.days) << c.year << "-" << c.month;
    EXPECT_TRUE(DateTime::IsLeapYear(2024));
    EXPECT_TRUE(DateTime::IsLeapYear(2000));
    EXPECT_FALSE(DateTime::IsLeapYear(1900));
    EXPECT_FALSE(DateTime::IsLeapYear(2023));
    EXPECT_TRUE(logLines.empty());

    // A month that does not exist gives 0 days and one log line. The log was checked to be empty
    // just before, so the line belongs to this call.
    EXPECT_EQ(DateTime::DaysInMonth(2024, 13), 0);
    EXPECT_EQ(logLines.size(), 1u);
}

TEST_F(DateTimeTest, InvalidFieldsGiveMinValueAndAnError) {
    struct Case {
        int year, month, day, hour, minute, second, millisecond;
    };
    // Each row breaks a single field, so a check that is dropped for one field shows up as one
    // failing row. 29 February 2023 and 31 April also need the month's real length.
    const std::vector<Case> cases = {{2023, 2, 29, 0, 0, 0, 0},  {2024, 13, 1, 0, 0, 0, 0}, {2024, 0, 1, 0, 0, 0, 0},
                                     {0, 1, 1, 0, 0, 0, 0},      {10000, 1, 1, 0, 0, 0, 0}, {2024, 4, 31, 0, 0, 0, 0},
                                     {2024, 1, 1, 24, 0, 0, 0},  {2024, 1, 1, 0, 60, 0, 0}, {2024, 1, 1, 0, 0, 60, 0},
                                     {2024, 1, 1, 0, 0, 0, 1000}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.year) + "-" + std::to_string(c.month) + "-" + std::to_string(c.day));
        EXPECT_FALSE(DateTime::TryCreate(c.year, c.month, c.day, c.hour, c.minute, c.second, c.millisecond));
        // Cleared after TryCreate so that the count below covers the constructor alone.
        logLines.clear();
        DateTime d(c.year, c.month, c.day, c.hour, c.minute, c.second, c.millisecond, Utc);
        // The fields are replaced by tick 0, the minimum value, but the kind that was asked for is
        // kept.
        EXPECT_EQ(d.Ticks(), 0);
        EXPECT_EQ(d.Kind(), Utc);
        EXPECT_EQ(logLines.size(), 1u);
    }
}

TEST_F(DateTimeTest, ArithmeticKeepsKindAndClampsAtTheEnds) {
    DateTime start(2024, 1, 31, 22, 0, 0, Utc);
    EXPECT_EQ(start.AddDays(1), DateTime(2024, 2, 1, 22, 0, 0));
    EXPECT_EQ(start.AddHours(3), DateTime(2024, 2, 1, 1, 0, 0));
    EXPECT_EQ(start.AddDays(-31), DateTime(2023, 12, 31, 22, 0, 0));
    // When the target month is too short, the day drops to its last one: 31 January plus one month
    // is 29 February 2024, plus 13 months is 28 February 2025, and minus two is 30 November.
    EXPECT_EQ(start.AddMonths(1), DateTime(2024, 2, 29, 22, 0, 0));
    EXPECT_EQ(start.AddMonths(13), DateTime(2025, 2, 28, 22, 0, 0));
    EXPECT_EQ(start.AddMonths(-2), DateTime(2023, 11, 30, 22, 0, 0));
    EXPECT_EQ(DateTime(2024, 2, 29).AddYears(1), DateTime(2025, 2, 28));
    EXPECT_EQ(start.AddSeconds(1.5).Millisecond(), 500);
    // Fractions are rounded to the nearest tick of 0.0001 ms: 0.00004 ms is 0.4 ticks and adds
    // nothing, while 0.00006 ms is 0.6 ticks and adds one.
    EXPECT_EQ(start.AddMilliseconds(0.00004).Ticks() - start.Ticks(), 0);
    EXPECT_EQ(start.AddMilliseconds(0.00006).Ticks() - start.Ticks(), 1);
    EXPECT_EQ(start.AddMinutes(-90).Hour(), 20);
    EXPECT_EQ(start.AddTicks(7).Ticks() - start.Ticks(), 7);
    EXPECT_EQ((start + TimeSpan::FromHours(2)).Day(), 1);
    EXPECT_EQ(start.AddDays(1).Kind(), Utc);
    EXPECT_EQ(start.AddMonths(1).Kind(), Utc);

    // 2024 is a leap year, so from noon on 28 February there are 12 hours to the 29th and one more
    // full day to 1 March.
    EXPECT_EQ(DateTime(2024, 3, 1) - DateTime(2024, 2, 28, 12, 0, 0), TimeSpan(1, 12, 0, 0));
    EXPECT_EQ(DateTime(2024, 2, 28) - DateTime(2024, 3, 1), TimeSpan(-2, 0, 0, 0));
    // Comparisons look at the ticks only, as the kind is a label of the wall-clock value.
    EXPECT_EQ(DateTime(2024, 1, 1, Utc), DateTime(2024, 1, 1, Local));
    EXPECT_LT(DateTime(2024, 1, 1), DateTime(2024, 1, 1, 0, 0, 1));
    EXPECT_TRUE(logLines.empty());

    // Leaving the range stops at the nearer end and logs one line, so these five calls give five
    // lines. Adding INT64_MAX ticks must be caught before the sum overflows, as signed overflow is
    // undefined.
    EXPECT_EQ(DateTime::MaxValue().AddSeconds(1), DateTime::MaxValue());
    EXPECT_EQ(DateTime::MinValue().AddDays(-1), DateTime::MinValue());
    EXPECT_EQ(DateTime(9999, 12, 1).AddMonths(1), DateTime::MaxValue());
    EXPECT_EQ(DateTime(2024, 1, 1).AddYears(-2024), DateTime::MinValue());
    EXPECT_EQ(DateTime(2024, 1, 1).AddTicks(INT64_MAX), DateTime::MaxValue());
    EXPECT_EQ(logLines.size(), 5u);
}

// ---- Unix time and the local zone ----

TEST_F(DateTimeTest, UnixSecondsBothWays) {
    struct Case {
        int64_t seconds;
        DateTime utc;
    };
    // The last two rows are the first and last whole seconds that a DateTime can hold, and the
    // negative ones lie before 1970.
    const std::vector<Case> cases = {
        {0, DateTime(1970, 1, 1, 0, 0, 0, Utc)},
        {-1, DateTime(1969, 12, 31, 23, 59, 59, Utc)},
        {-86'400 * 365, DateTime(1969, 1, 1, 0, 0, 0, Utc)},
        {1'000'000'000, DateTime(2001, 9, 9, 1, 46, 40, Utc)},
        {1'709'647'629, DateTime(2024, 3, 5, 14, 7, 9, Utc)},
        {4'102'444'800, DateTime(2100, 1, 1, 0, 0, 0, Utc)},
        {-62'135'596'800, DateTime(1, 1, 1, 0, 0, 0, Utc)},
        {253'402'300'799, DateTime(9999, 12, 31, 23, 59, 59, Utc)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.seconds);
        DateTime d = DateTime::FromUnixTimeSeconds(c.seconds);
        EXPECT_EQ(d, c.utc);
        EXPECT_EQ(d.Kind(), Utc);
        EXPECT_EQ(d.ToUnixTimeSeconds(), c.seconds);
        EXPECT_EQ(DateTime::FromUnixTimeMilliseconds(c.seconds * 1000), c.utc);
        EXPECT_EQ(c.utc.ToUnixTimeMilliseconds(), c.seconds * 1000);
        // The system clock counts nanoseconds, which reach only from 1678 to 2262.
        if (c.utc.Year() > 1677 && c.utc.Year() < 2262) {
            EXPECT_EQ(DateTime::FromTimePoint(c.utc.ToTimePoint()), c.utc);
        }
    }
    EXPECT_TRUE(logLines.empty());
}

// Times before 1970 must round down, not towards zero. Plain integer division would turn -1 ms
// into second 0; rounding down gives -1, and -1500 ms gives -2. For positive values both ways
// agree: 1500 ms is second 1.
TEST_F(DateTimeTest, UnixTimeRoundsDownBeforeTheEpoch) {
    DateTime justBefore = DateTime::FromUnixTimeMilliseconds(-1);
    EXPECT_EQ(justBefore, DateTime(1969, 12, 31, 23, 59, 59, 999, Utc));
    EXPECT_EQ(justBefore.ToUnixTimeSeconds(), -1);
    EXPECT_EQ(justBefore.ToUnixTimeMilliseconds(), -1);
    EXPECT_EQ(DateTime::FromUnixTimeMilliseconds(-1500).ToUnixTimeSeconds(), -2);
    EXPECT_EQ(DateTime::FromUnixTimeMilliseconds(1500).ToUnixTimeSeconds(), 1);
    EXPECT_EQ(DateTime(1970, 1, 1, 0, 0, 0, Utc).AddTicks(-1).ToUnixTimeMilliseconds(), -1);
    EXPECT_TRUE(logLines.empty());

    // One second below the range clamps to the minimum.
    EXPECT_EQ(DateTime::FromUnixTimeSeconds(-62'135'596'801), DateTime::MinValue());
    // Too many milliseconds clamp to the last whole millisecond, which is 9,999 ticks short of
    // MaxValue.
    EXPECT_EQ(DateTime::FromUnixTimeMilliseconds(INT64_MAX), DateTime(9999, 12, 31, 23, 59, 59, 999));
    EXPECT_EQ(logLines.size(), 2u);
}

TEST_F(DateTimeTest, LocalConversionsFollowTheZone) {
    struct Case {
        const char* zone;
        int64_t stamp;
        DateTime local;
        int offsetHours;
    };
    // The two Eastern rows are midnight UTC on 1 January and 1 July 2024. They fall in winter and
    // summer time, so the same zone must give 19:00 with -5 and 20:00 with -4, both on the day
    // before.
    const std::vector<Case> cases = {
        {"Asia/Seoul", 0, DateTime(1970, 1, 1, 9, 0, 0), 9},
        {"Asia/Seoul", 1'709'647'629, DateTime(2024, 3, 5, 23, 7, 9), 9},
        {"Asia/Seoul", -1, DateTime(1970, 1, 1, 8, 59, 59), 9},
        {"UTC", 1'709'647'629, DateTime(2024, 3, 5, 14, 7, 9), 0},
        {"EST5EDT,M3.2.0,M11.1.0", 1'704'067'200, DateTime(2023, 12, 31, 19, 0, 0), -5},
        {"EST5EDT,M3.2.0,M11.1.0", 1'719'792'000, DateTime(2024, 6, 30, 20, 0, 0), -4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.zone) + " " + std::to_string(c.stamp));
        // Only the written-out daylight rule contains a comma, so this tells it from the zone
        // names.
        if (std::string(c.zone).find(',') != std::string::npos)
            UseEastern();
        else
            UseZone(c.zone);
        DateTime utc = DateTime::FromUnixTimeSeconds(c.stamp);
        DateTime local = utc.ToLocalTime();
        EXPECT_EQ(local, c.local);
        EXPECT_EQ(local.Kind(), Local);
        EXPECT_EQ(local.ToUniversalTime(), utc);
        EXPECT_EQ(local.ToUniversalTime().Kind(), Utc);
        EXPECT_EQ(local.ToUnixTimeSeconds(), c.stamp);
        EXPECT_EQ(WallClock::LocalOffset(UnixTimePoint(c.stamp)), TimeSpan(c.offsetHours, 0, 0));
        // Unspecified reads as UTC when going local and as local when going universal.
        DateTime unspecified = DateTime::SpecifyKind(utc, Unspecified);
        EXPECT_EQ(unspecified.ToLocalTime(), c.local);
        EXPECT_EQ(DateTime::SpecifyKind(c.local, Unspecified).ToUniversalTime(), utc);
        EXPECT_EQ(DateTime::SpecifyKind(c.local, Unspecified).ToUnixTimeSeconds(), c.stamp);
        // Already in the asked kind: unchanged.
        EXPECT_EQ(utc.ToUniversalTime(), utc);
        EXPECT_EQ(local.ToLocalTime(), local);
    }
    EXPECT_TRUE(logLines.empty());
}

TEST_F(DateTimeTest, LocalMidnightOfAStamp) {
    // 2024-03-05 15:30 UTC is already 6 March, 00:30, in Seoul.
    const int64_t stamp = 1'709'652'600;
    UseZone("Asia/Seoul");
    // The order matters: going local first and then cutting the time gives 6 March. Cutting the
    // UTC value first would give 5 March.
    DateTime seoulMidnight = DateTime::FromUnixTimeSeconds(stamp).ToLocalTime().Date();
    EXPECT_EQ(seoulMidnight, DateTime(2024, 3, 6));
    EXPECT_EQ(seoulMidnight.Kind(), Local);
    // Midnight in Seoul is 15:00 UTC on the day before, 1,800 seconds before the stamp.
    EXPECT_EQ(seoulMidnight.ToUnixTimeSeconds(), 1'709'650'800);
    EXPECT_EQ(seoulMidnight.AddDays(1).ToUnixTimeSeconds() - seoulMidnight.ToUnixTimeSeconds(), 86'400);

    UseZone("UTC");
    DateTime utcMidnight = DateTime::FromUnixTimeSeconds(stamp).ToLocalTime().Date();
    EXPECT_EQ(utcMidnight, DateTime(2024, 3, 5));
    EXPECT_EQ(utcMidnight.ToUnixTimeSeconds(), 1'709'596'800);

    // The day that springs forward is 23 hours long.
    UseEastern();
    // AddDays moves the wall-clock value by a day and keeps it at midnight. The first midnight is
    // 05:00 UTC at -5 and the next is 04:00 UTC at -4, which leaves 23 hours.
    DateTime march10 = DateTime(2024, 3, 10, Local);
    EXPECT_EQ(march10.AddDays(1).ToUnixTimeSeconds() - march10.ToUnixTimeSeconds(), 23 * 3600);
}

// ---- formatting ----

TEST_F(DateTimeTest, DateTimeFormats) {
    UseZone("Asia/Seoul");
    // Chosen so that padding and the 12-hour clock show: 14 becomes 2 PM, most fields have one
    // digit, and 45 ms starts with a zero in the fraction. The morning value covers the hour after
    // midnight, written as 12 AM.
    const DateTime afternoon(2024, 3, 5, 14, 7, 9, 45, Local);
    const DateTime morning(2009, 6, 15, 0, 5, 1, Utc);
    struct Case {
        DateTime value;
        const char* format;
        const char* expected;
    };
    // A single letter picks a standard format, and a percent sign makes it a custom field: "d" is
    // the whole date, "%d" just 5. "U" converts to universal time, 14:07 in Seoul becoming 5:07,
    // while "u" and "r" append their mark without converting. Lower-case f keeps trailing zeros
    // and upper-case F drops them, along with a dot left with nothing after it, so "ss.FFF" gives
    // "01".
    const std::vector<Case> cases = {
        {afternoon, "", "3/5/2024 2:07:09 PM"},
        {afternoon, "G", "3/5/2024 2:07:09 PM"},
        {afternoon, "g", "3/5/2024 2:07 PM"},
        {afternoon, "d", "3/5/2024"},
        {afternoon, "D", "Tuesday, March 5, 2024"},
        {afternoon, "f", "Tuesday, March 5, 2024 2:07 PM"},
        {afternoon, "F", "Tuesday, March 5, 2024 2:07:09 PM"},
        {afternoon, "t", "2:07 PM"},
        {afternoon, "T", "2:07:09 PM"},
        {afternoon, "M", "March 5"},
        {afternoon, "y", "March 2024"},
        {afternoon, "s", "2024-03-05T14:07:09"},
        {afternoon, "u", "2024-03-05 14:07:09Z"},
        {afternoon, "U", "Tuesday, March 5, 2024 5:07:09 AM"},
        {afternoon, "r", "Tue, 05 Mar 2024 14:07:09 GMT"},
        {afternoon, "o", "2024-03-05T14:07:09.0450000+09:00"},
        {morning, "o", "2009-06-15T00:05:01.0000000Z"},
        {DateTime(2009, 6, 15), "o", "2009-06-15T00:00:00.0000000"},
        {morning, "G", "6/15/2009 12:05:01 AM"},
        {afternoon, "yyyy-MM-dd HH:mm", "2024-03-05 14:07"},
        {morning, "yyyy-MM-dd HH:mm", "2009-06-15 00:05"},
        // A leading space makes the format custom, and a custom "g" is the era.
        {afternoon, " g", " A.D."},
        {afternoon, "gg", "A.D."},
        {afternoon, "%d", "5"},
        {afternoon, "%M", "3"},
        {afternoon, "%h", "2"},
        {morning, "%h", "12"},
        {afternoon, "y yy yyy yyyy yyyyy", "24 24 2024 2024 02024"},
        {morning, "y", "June 2009"},
        {morning, "%y", "9"},
        {afternoon, "M MM MMM MMMM", "3 03 Mar March"},
        {afternoon, "d dd ddd dddd", "5 05 Tue Tuesday"},
        {afternoon, "H HH h hh", "14 14 2 02"},
        {afternoon, "m mm s ss", "7 07 9 09"},
        {afternoon, "t tt", "P PM"},
        {morning, "t tt", "A AM"},
        {afternoon, "f ff fff ffff fffffff", "0 04 045 0450 0450000"},
        {afternoon, "F FF FFF FFFF FFFFFFF", " 04 045 045 045"},
        {morning, "ss.FFF", "01"},
        {morning, "ss.fff", "01.000"},
        {afternoon, "z zz zzz", "+9 +09 +09:00"},
        {morning, "zzz K", "+00:00 Z"},
        {DateTime(2024, 3, 5), "[K]", "[]"},
        {afternoon, "HH:mm:ss 'o''clock' \"q\" \\h", "14:07:09 oclock q h"},
        {afternoon, "'it\\'s' dd", "it's 05"},
        {afternoon, "dd/MM/yyyy", "05/03/2024"},
        {afternoon, "hh\\:mm\\:ss", "02:07:09"},
        // Letters that stand for fields are never literal: the "y" of "Day" is the year.
        {afternoon, "Day d", "Da24 5"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.value.ToString(c.format), c.expected) << "format: \"" << c.format << "\"";
        // The same format inside a placeholder must give the same text as calling ToString
        // directly.
        EXPECT_EQ(engine::Format(std::string("{0:") + c.format + "}", c.value), c.expected);
    }
    // The space after the colon belongs to the format, which makes " g" custom and leaves two
    // spaces before the era.
    EXPECT_EQ(engine::Format("{0} ~ {1: g}", afternoon, afternoon), "3/5/2024 2:07:09 PM ~  A.D.");
}

TEST_F(DateTimeTest, BadDateTimeFormats) {
    const DateTime d(2024, 3, 5, 14, 7, 9);
    // The list covers letters with no standard format, fractions longer than seven digits, open
    // quotes, an escape with nothing after it, and a percent sign without a field.
    for (const char* format : {"q", "h", "H", "K", "ffffffff", "FFFFFFFF", "'open", "\"open", "dd\\", "%", "%%"}) {
        EXPECT_FALSE(d.TryFormat(format)) << format;
        // On a bad format ToString returns the format text itself and Format leaves the whole
        // placeholder as written, so only TryFormat tells the caller of the failure. Nothing is
        // logged.
        EXPECT_EQ(d.ToString(format), format);
        EXPECT_EQ(engine::Format(std::string("<{0:") + format + "}>", d), std::string("<{0:") + format + "}>");
    }
    EXPECT_TRUE(logLines.empty());
}

TEST_F(DateTimeTest, EasternOffsetsInFormats) {
    UseEastern();
    EXPECT_EQ(DateTime(2024, 1, 15, 12, 0, 0, Local).ToString("zzz"), "-05:00");
    EXPECT_EQ(DateTime(2024, 7, 15, 12, 0, 0, Local).ToString("o"), "2024-07-15T12:00:00.0000000-04:00");
    // An Unspecified value takes the local offset for "z", although "K" and "o" print no offset
    // for it.
    EXPECT_EQ(DateTime(2024, 7, 15, 12, 0, 0, Unspecified).ToString("%z"), "-4");
    // Noon at -4 is 16:00 UTC.
    EXPECT_EQ(DateTime(2024, 7, 15, 12, 0, 0, Local).ToString("U"), "Monday, July 15, 2024 4:00:00 PM");
}

// ---- TimeSpan ----

TEST_F(DateTimeTest, TimeSpanComponentsAndTotals) {
    TimeSpan span(1, 2, 3, 4, 500);
    // Worked out step by step: 26 hours, 1,563 minutes, 93,784 seconds, 93,784,500 ms, and then
    // ticks.
    EXPECT_EQ(span.Ticks(), ((((1 * 24 + 2) * 60 + 3) * 60 + 4) * 1000 + 500) * TimeSpan::TicksPerMillisecond);
    EXPECT_EQ(span.Days(), 1);
    EXPECT_EQ(span.Hours(), 2);
    EXPECT_EQ(span.Minutes(), 3);
    EXPECT_EQ(span.Seconds(), 4);
    EXPECT_EQ(span.Milliseconds(), 500);
    EXPECT_DOUBLE_EQ(span.TotalHours(), 26.0 + 3.0 / 60 + 4.5 / 3600);
    EXPECT_DOUBLE_EQ(span.TotalSeconds(), 93'784.5);

    TimeSpan negative = -span;
    // In a negative span the parts carry the sign too, so -(1 day 2 hours) reads as -1 and -2, not
    // as -2 days and 22 hours.
    EXPECT_EQ(negative.Days(), -1);
    EXPECT_EQ(negative.Hours(), -2);
    EXPECT_EQ(negative.Milliseconds(), -500);
    EXPECT_EQ(negative.Duration(), span);
    // With three arguments they are hours, minutes and seconds, and parts above their usual range
    // carry over: 90 minutes become 1:30.
    EXPECT_EQ(TimeSpan(0, 90, 0), TimeSpan(1, 30, 0));
    EXPECT_EQ(TimeSpan(0, 0, -30), -TimeSpan::FromSeconds(30));

    struct Case {
        TimeSpan made;
        int64_t ticks;
    };
    // A second has 10,000,000 ticks. Results round to the nearest tick, so 0.3, which a double
    // cannot hold exactly, still gives 3,000,000. Half a tick, 0.00005 ms, rounds up to 1, while
    // 0.4 ticks give 0.
    const std::vector<Case> cases = {
        {TimeSpan::FromSeconds(0.3), 3'000'000},
        {TimeSpan::FromSeconds(-1.25), -12'500'000},
        {TimeSpan::FromMilliseconds(0.00005), 1},
        {TimeSpan::FromMilliseconds(0.00004), 0},
        {TimeSpan::FromMinutes(1.5), 900'000'000},
        {TimeSpan::FromHours(-0.5), -18'000'000'000},
        {TimeSpan::FromDays(1), TimeSpan::TicksPerDay},
        {TimeSpan::FromSeconds(2) * 1.5, 30'000'000},
        {TimeSpan::FromSeconds(3) / 2, 15'000'000},
        {TimeSpan::FromSeconds(3) + TimeSpan::FromSeconds(-5), -20'000'000},
    };
    for (size_t i = 0; i < cases.size(); ++i)
        EXPECT_EQ(cases[i].made.Ticks(), cases[i].ticks) << "case " << i;
    EXPECT_TRUE(logLines.empty());
}

TEST_F(DateTimeTest, TimeSpanSaturatesAndLogs) {
    // Results past the range stop at the nearer end, and a value that is not a number becomes
    // zero. The minimum has no exact negative, since the 64-bit range reaches one further below
    // zero than above. The log lines are written while this list is built, one for each row.
    const std::vector<std::pair<TimeSpan, TimeSpan>> cases = {
        {TimeSpan::MaxValue() + TimeSpan(1), TimeSpan::MaxValue()},
        {TimeSpan::MinValue() - TimeSpan(1), TimeSpan::MinValue()},
        {-TimeSpan::MinValue(), TimeSpan::MaxValue()},
        {TimeSpan::MinValue().Duration(), TimeSpan::MaxValue()},
        {TimeSpan::FromDays(1e300), TimeSpan::MaxValue()},
        {TimeSpan::FromSeconds(-1e300), TimeSpan::MinValue()},
        {TimeSpan::FromSeconds(std::nan("")), TimeSpan::Zero()},
        {TimeSpan::FromSeconds(1) / 0.0, TimeSpan::MaxValue()},
        {TimeSpan(2'000'000'000, 0, 0, 0), TimeSpan::MaxValue()},
    };
    for (size_t i = 0; i < cases.size(); ++i)
        EXPECT_EQ(cases[i].first, cases[i].second) << "case " << i;
    EXPECT_EQ(logLines.size(), cases.size());
}

TEST_F(DateTimeTest, TimeSpanFormats) {
    const TimeSpan span(1, 2, 3, 4, 500);
    // Has no days and no fraction, to show which formats leave out empty parts.
    const TimeSpan short_(0, 0, 5, 9, 0);
    struct Case {
        TimeSpan value;
        const char* format;
        const char* expected;
    };
    // "c" leaves out days and fraction when they are zero, "g" also trims the fraction, and "G"
    // prints them in full. Custom formats carry no sign, so a negative span reads as 02:03:04, and
    // they drop any part not asked for. An escaped dot is plain text and stays even when FFF
    // prints nothing, giving "09.".
    const std::vector<Case> cases = {
        {span, "", "1.02:03:04.5000000"},
        {span, "c", "1.02:03:04.5000000"},
        {span, "T", "1.02:03:04.5000000"},
        {span, "g", "1:2:03:04.5"},
        {span, "G", "1:02:03:04.5000000"},
        {-span, "c", "-1.02:03:04.5000000"},
        {-span, "g", "-1:2:03:04.5"},
        {short_, "c", "00:05:09"},
        {short_, "g", "0:05:09"},
        {short_, "G", "0:00:05:09.0000000"},
        {-short_, "c", "-00:05:09"},
        {TimeSpan(1), "c", "00:00:00.0000001"},
        {TimeSpan::MinValue(), "c", "-10675199.02:48:05.4775808"},
        {TimeSpan::MaxValue(), "c", "10675199.02:48:05.4775807"},
        {span, "hh\\:mm\\:ss", "02:03:04"},
        {TimeSpan(1, 1, 0, 0), "hh\\:mm\\:ss", "01:00:00"},
        {-span, "hh\\:mm\\:ss", "02:03:04"},
        {span, "d\\.hh\\:mm", "1.02:03"},
        {span, "dddd' days'", "0001 days"},
        {span, "%d", "1"},
        {span, "%h", "2"},
        {span, "%m' min'", "3 min"},
        {span, "ss\\.fff", "04.500"},
        {span, "ss\\.FFF", "04.5"},
        {short_, "ss\\.FFF", "09."},
        {span, "h\\h\\ m\\m", "2h 3m"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.value.ToString(c.format), c.expected) << "format: \"" << c.format << "\"";
        EXPECT_EQ(engine::Format(std::string("{0:") + c.format + "}", c.value), c.expected);
    }
    // Unlike in dates, a bare colon or space is an error here and must be escaped or quoted. A run
    // of letters longer than its field allows fails too.
    for (const char* bad : {"x", "hh:mm", "hhh", "ddddddddd", "ffffffff", "'open", "\\", "%", "h m"}) {
        EXPECT_FALSE(span.TryFormat(bad)) << bad;
        EXPECT_EQ(span.ToString(bad), bad);
    }
    EXPECT_TRUE(logLines.empty());
}

// ---- WallClock ----

TEST_F(DateTimeTest, WallClockSourceCanBeFixedMovedAndReset) {
    UseZone("Asia/Seoul");
    WallClock::TimePoint fixed = UnixTimePoint(1'709'647'629) + std::chrono::milliseconds(250);
    // The source reads the local variable by reference, so changing the variable moves the clock.
    // It must be taken out before the variable goes out of scope.
    WallClock::SetSource([&fixed] { return fixed; });
    EXPECT_EQ(WallClock::Now(), fixed);
    EXPECT_EQ(WallClock::NowUnixSeconds(), 1'709'647'629);
    EXPECT_EQ(WallClock::NowUnixMilliseconds(), 1'709'647'629'250);
    EXPECT_EQ(DateTime::UtcNow(), DateTime(2024, 3, 5, 14, 7, 9, 250, Utc));
    EXPECT_EQ(DateTime::UtcNow().Kind(), Utc);
    EXPECT_EQ(DateTime::Now(), DateTime(2024, 3, 5, 23, 7, 9, 250));
    EXPECT_EQ(DateTime::Now().Kind(), Local);
    EXPECT_EQ(DateTime::Today(), DateTime(2024, 3, 5));

    fixed += std::chrono::hours(1);
    // One more hour takes Seoul from 23:07 to 00:07, so Today moves on although the date in UTC is
    // still 5 March.
    EXPECT_EQ(DateTime::Now(), DateTime(2024, 3, 6, 0, 7, 9, 250));
    EXPECT_EQ(DateTime::Today(), DateTime(2024, 3, 6));

    // Before the epoch the seconds round down as well.
    fixed = UnixTimePoint(-2) + std::chrono::milliseconds(500);
    // The clock is at -1.5 seconds, which rounds down to -2; the milliseconds are exact.
    EXPECT_EQ(WallClock::NowUnixSeconds(), -2);
    EXPECT_EQ(WallClock::NowUnixMilliseconds(), -1500);

    WallClock::ResetSource();
    // Reading the system clock before and after brackets the value, which shows that the real
    // clock is back without knowing the time.
    auto before = std::chrono::system_clock::now();
    auto now = WallClock::Now();
    auto after = std::chrono::system_clock::now();
    EXPECT_LE(before, now);
    EXPECT_LE(now, after);

    // The fixed source would give 0, so a large value proves that the process-wide reset also
    // drops the clock source, not just ResetSource.
    WallClock::SetSource([] { return UnixTimePoint(0); });
    engine::ProcessReset::ResetAll();
    EXPECT_GT(WallClock::NowUnixSeconds(), 1'700'000'000);
}

} // namespace
