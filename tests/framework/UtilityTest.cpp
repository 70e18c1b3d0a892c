/*
 * Checks the shared helper functions for time, text, colour, JSON, random draws, lists and float
 * comparison, mostly through tables of inputs and expected results. Whatever depends on
 * surroundings is fixed first: the wall clock by a replaced source, the local zone by a scoped
 * setting, and randomness by a seed or a source of known bytes. The random scenarios seed the
 * generator, work out the expected result with the same draws, then seed it again and call the
 * helper, so they pin the number and order of draws as well as the outcome. Text limits count
 * bytes, so a strict UTF-8 check in this file confirms that cut strings remain well formed.
 */
#include "engine/EngineTestFixture.h"
#include "engine/ScopedTimeZone.h"
#include "engine/core/SceneManager.h"
#include "engine/json/Json.h"
#include "engine/random/Random.h"
#include "engine/time/Application.h"
#include "engine/time/DateTime.h"
#include "engine/time/WallClock.h"
#include "vantor/Utility/Boundary.h"
#include "vantor/Utility/Direction2D.h"
#include "vantor/Utility/UtilFunctions.h"

#include <gtest/gtest.h>

#include <chrono>
#include <climits>
#include <cstdint>
#include <limits>
#include <optional>
#include <set>
#include <string>
#include <vector>

using engine::DateTime;
using engine::DateTimeKind;
using engine::DayOfWeek;
using engine::Vector2;
using engine::Vector3;
using Vantor::Utility::Boundary;
using UtilColor = Vantor::Utility::Color;
using Vantor::Utility::Direction2D;
using Vantor::Utility::UtilFunctions;

namespace {

// The local zone is not fixed here, so expectations that depend on it belong in the time fixture
// below.
class UtilityTest : public EngineTest {};

// Local time is fixed at UTC+9 without daylight saving for the time cases.
class UtilityTimeTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // In this notation the sign tells what to add to local time to reach UTC, so -9 means nine
        // hours ahead of UTC.
        _zone.emplace("KST-9");
    }
    void TearDown() override {
        // The zone is given back before the base fixture is torn down, the reverse of the order in
        // SetUp.
        _zone.reset();
        EngineTest::TearDown();
    }

private:
    std::optional<ScopedTimeZone> _zone;
};

// Strict decoder: it reads the sequence length from the lead byte, collects six bits from each
// following byte and then checks the resulting code point. ED 95 9C gives D, then 355, then D55C
// in hex. Empty text is valid.
bool IsValidUtf8(const std::string& text) {
    for (std::size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        std::size_t length = 0;
        std::uint32_t codePoint = 0;
        // The high bits of the lead byte give the length, and the rest of that byte supplies the
        // top bits of the code point.
        if (lead < 0x80) {
            length = 1;
            codePoint = lead;
        } else if ((lead & 0xE0) == 0xC0) {
            length = 2;
            codePoint = lead & 0x1F;
        } else if ((lead & 0xF0) == 0xE0) {
            length = 3;
            codePoint = lead & 0x0F;
        } else if ((lead & 0xF8) == 0xF0) {
            length = 4;
            codePoint = lead & 0x07;
        } else {
            // A continuation byte in lead position ends up here, as does F8 or above.
            return false;
        }
        // This has to come before the loop below, which reads up to length - 1 bytes past the
        // lead.
        if (i + length > text.size())
            return false;
        for (std::size_t j = 1; j < length; ++j) {
            const auto next = static_cast<unsigned char>(text[i + j]);
            if ((next & 0xC0) != 0x80)
                return false;
            codePoint = (codePoint << 6) | (next & 0x3F);
        }
        // Indexed by sequence length, this holds the smallest code point that needs so many bytes.
        // Anything lower is an overlong form: C0 80 decodes to 0, below 0x80, and is refused.
        // Surrogates and values above 10FFFF are refused as well.
        const std::uint32_t smallest[] = {0, 0, 0x80, 0x800, 0x10000};
        if (codePoint < smallest[length] || codePoint > 0x10FFFF || (codePoint >= 0xD800 && codePoint <= 0xDFFF))
            return false;
        i += length;
    }
    return true;
}

// ---- value types ----

TEST_F(UtilityTest, DirectionFromOriginToTarget) {
    struct Case {
        Vector2 origin;
        Vector2 target;
        bool left, right, up, down;
    };
    // The axes are judged separately, with positive y as up. A diagonal sets two flags, and an
    // axis without movement sets neither of its own.
    const std::vector<Case> cases = {
        {{0, 0}, {0, 0}, false, false, false, false}, {{0, 0}, {1, 0}, false, true, false, false},
        {{0, 0}, {-1, 0}, true, false, false, false}, {{0, 0}, {0, 2}, false, false, true, false},
        {{0, 0}, {0, -2}, false, false, false, true}, {{1, 1}, {2, 2}, false, true, true, false},
        {{1, 1}, {0, 0}, true, false, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "(" << c.origin.x << "," << c.origin.y << ") -> (" << c.target.x << ","
                                        << c.target.y << ")");
        Direction2D direction;
        // Starting with all flags true proves that Set clears the ones that do not apply, not just
        // that it raises the ones that do.
        direction.left = direction.right = direction.up = direction.down = true;
        direction.Set(c.origin, c.target);
        EXPECT_EQ(direction.left, c.left);
        EXPECT_EQ(direction.right, c.right);
        EXPECT_EQ(direction.up, c.up);
        EXPECT_EQ(direction.down, c.down);
    }
}

TEST_F(UtilityTest, DirectionEqualAndReset) {
    Direction2D a;
    Direction2D b;
    EXPECT_TRUE(a.Equal(b));
    a.Set({0, 0}, {1, 1});
    EXPECT_FALSE(a.Equal(b));
    // Direction a is now right and up, so b with only up still differs. Equality needs all four
    // flags to match.
    b.up = true;
    EXPECT_FALSE(a.Equal(b));
    b.right = true;
    EXPECT_TRUE(a.Equal(b));
    a.Reset();
    EXPECT_TRUE(a.Equal(Direction2D{}));
    EXPECT_EQ(engine::Json::ToJson(b), R"({"left":false,"right":true,"up":true,"down":false})");
}

// Both ends belong to the range. With equal ends it holds exactly that one value, and with the
// ends reversed it holds nothing, since the ends are not swapped.
TEST_F(UtilityTest, BoundaryIsClosed) {
    const Boundary boundary{-1.5f, 2.5f};
    struct Case {
        float value;
        bool inside;
    };
    const std::vector<Case> cases = {{-1.5f, true}, {2.5f, true}, {0.0f, true}, {-1.51f, false}, {2.51f, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(boundary.Contains(c.value), c.inside);
    }
    EXPECT_TRUE((Boundary{3.0f, 3.0f}).Contains(3.0f));
    EXPECT_FALSE((Boundary{3.0f, 1.0f}).Contains(2.0f));
    EXPECT_EQ(engine::Json::ToJson(boundary), R"({"min":-1.5,"max":2.5})");
}

// ---- time ----

TEST_F(UtilityTimeTest, CurrentTimeStampsFromTheDeviceClock) {
    // The 987 milliseconds are there to show that the seconds form drops the fraction: rounding
    // would give 1,700,000,001.
    const auto now = std::chrono::system_clock::time_point(std::chrono::milliseconds(1'700'000'000'987));
    engine::WallClock::SetSource([now] { return now; });
    EXPECT_EQ(UtilFunctions::GetCurrentUnixTimestampSeconds(), 1'700'000'000);
    EXPECT_EQ(UtilFunctions::GetCurrentUnixTimestampMillis(), 1'700'000'000'987);
}

// With local time at UTC+9, 09:00 local on 1 January 1970 is second 0. The same 09:00 read as UTC
// lies 32,400 seconds later, which is the gap between the two 2024 cases. Half a second before the
// epoch is 0 in seconds but still -500 in milliseconds.
TEST_F(UtilityTimeTest, TimeStampsOfDateTimes) {
    struct Case {
        DateTime dt;
        std::int64_t seconds;
        std::int64_t millis;
    };
    const std::vector<Case> cases = {
        {DateTime(1970, 1, 1, 0, 0, 1, DateTimeKind::Utc), 1, 1000},
        {DateTime(1970, 1, 1, 9, 0, 0, DateTimeKind::Local), 0, 0},
        // Unspecified counts as local.
        {DateTime(2024, 1, 1, 9, 0, 0, DateTimeKind::Unspecified), 1'704'067'200, 1'704'067'200'000},
        {DateTime(2024, 1, 1, 9, 0, 0, 250, DateTimeKind::Utc), 1'704'099'600, 1'704'099'600'250},
        // Before 1970 the fraction is cut toward zero.
        {DateTime(1969, 12, 31, 23, 59, 59, 500, DateTimeKind::Utc), 0, -500},
        {DateTime(1969, 12, 31, 23, 59, 58, 0, DateTimeKind::Utc), -2, -2000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dt.ToString("o"));
        EXPECT_EQ(UtilFunctions::GetUnixTimestampSecondsFromDateTime(c.dt), c.seconds);
        EXPECT_EQ(UtilFunctions::GetUnixTimestampMillisFromDateTime(c.dt), c.millis);
    }
}

TEST_F(UtilityTimeTest, UtcDateTimesOfTimeStamps) {
    // One day plus 3,661 seconds, that is 1 hour, 1 minute and 1 second, so a mix-up of units
    // would show in some field.
    const DateTime fromSeconds = UtilFunctions::GetUTCDateTimeFromUnixTimestampSeconds(86'400 + 3'661);
    EXPECT_EQ(fromSeconds, DateTime(1970, 1, 2, 1, 1, 1, DateTimeKind::Utc));
    EXPECT_EQ(fromSeconds.Kind(), DateTimeKind::Utc);
    const DateTime fromMillis = UtilFunctions::GetUTCDateTimeFromUnixTimestampMillis(1'704'067'200'123);
    EXPECT_EQ(fromMillis, DateTime(2024, 1, 1, 0, 0, 0, 123, DateTimeKind::Utc));
    EXPECT_EQ(fromMillis.Kind(), DateTimeKind::Utc);
    // A negative stamp counts back from the epoch. The expected value names no kind, so the
    // comparison rests on the date and time.
    EXPECT_EQ(UtilFunctions::GetUTCDateTimeFromUnixTimestampSeconds(-1), DateTime(1969, 12, 31, 23, 59, 59));
    EXPECT_EQ(UtilFunctions::UnixEpoch(), DateTime(1970, 1, 1, 0, 0, 0, DateTimeKind::Utc));
}

// The results are totals, not parts of a clock reading: a full day is 1440 minutes and 24 hours.
// Division cuts toward zero, so -59 seconds are 0 minutes and -61 seconds are -1.
TEST_F(UtilityTest, SecondsToWholeUnits) {
    struct Case {
        std::int64_t seconds;
        int minutes, hours, days;
    };
    const std::vector<Case> cases = {
        {0, 0, 0, 0},         {59, 0, 0, 0},        {60, 1, 0, 0},  {3599, 59, 0, 0}, {3600, 60, 1, 0},
        {86399, 1439, 23, 0}, {86400, 1440, 24, 1}, {-59, 0, 0, 0}, {-61, -1, 0, 0},  {-90000, -1500, -25, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.seconds);
        EXPECT_EQ(UtilFunctions::SecondsToMinutes(c.seconds), c.minutes);
        EXPECT_EQ(UtilFunctions::SecondsToHours(c.seconds), c.hours);
        EXPECT_EQ(UtilFunctions::SecondsToDays(c.seconds), c.days);
    }
}

// The hour form pads all three parts to two digits and wraps after a day. The minute form never
// wraps and pads only the seconds, so 3725 seconds become 01:02:05 in one and 62:05 in the other.
TEST_F(UtilityTest, DurationTexts) {
    struct Case {
        std::int64_t seconds;
        std::string hourMinSec;
        std::string minSec;
    };
    const std::vector<Case> cases = {
        {0, "00:00:00", "0:00"},
        {5, "00:00:05", "0:05"},
        {59, "00:00:59", "0:59"},
        {60, "00:01:00", "1:00"},
        {3661, "01:01:01", "61:01"},
        {3725, "01:02:05", "62:05"},
        {86399, "23:59:59", "1439:59"},
        // Whole days are not shown in the hour form.
        {90000, "01:00:00", "1500:00"},
        {std::numeric_limits<std::int64_t>::max(), "15:30:07", "153722867280912930:07"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.seconds);
        EXPECT_EQ(UtilFunctions::SecondsToHourMinSecFormat(c.seconds), c.hourMinSec);
        EXPECT_EQ(UtilFunctions::SecondsToMinSecFormat(c.seconds), c.minSec);
    }
    // The hour form of a negative span shows its parts without a sign.
    EXPECT_EQ(UtilFunctions::SecondsToHourMinSecFormat(-3661), "01:01:01");
    // The smallest 64-bit value has no positive counterpart, so negating the whole span first
    // would overflow. The sign has to be dropped from the separate parts, such as -8 seconds.
    EXPECT_EQ(UtilFunctions::SecondsToHourMinSecFormat(std::numeric_limits<std::int64_t>::min()), "15:30:08");
}

// The week is (day of year - 1 + weekday of 1 January, Sunday being 0) / 7 + 1, rounded down. 15
// May 2024 is day 136 of a year starting on a Monday: (135 + 1) / 7 is 19, so week 20. When 1
// January is a Saturday, week 1 lasts a single day.
TEST_F(UtilityTest, WeekOfYearStartsOnSundayWithTheWeekOfFirstJanuary) {
    struct Case {
        DateTime dt;
        int week;
    };
    const std::vector<Case> cases = {
        {DateTime(2023, 1, 1), 1}, // a Sunday
        {DateTime(2023, 1, 7), 1},
        {DateTime(2023, 1, 8), 2},
        {DateTime(2022, 1, 1), 1}, // a Saturday
        {DateTime(2022, 1, 2), 2},
        {DateTime(2022, 12, 31), 53},
        {DateTime(2024, 12, 31), 53},
        {DateTime(2017, 12, 31), 53},
        {DateTime(2024, 5, 15, 23, 59, 59), 20},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dt.ToString("d"));
        EXPECT_EQ(UtilFunctions::GetWeekOfYear(c.dt), c.week);
    }
}

// Counts back zero to six days from Wednesday 15 May: Wednesday itself is none, Monday two and
// Thursday six, giving 9 May. The search never goes forward.
TEST_F(UtilityTest, StartOfWeekIsTheLatestGivenWeekdayAtMidnight) {
    const DateTime wednesday(2024, 5, 15, 13, 45, 30, DateTimeKind::Local);
    struct Case {
        DayOfWeek first;
        DateTime expected;
    };
    const std::vector<Case> cases = {
        {DayOfWeek::Monday, DateTime(2024, 5, 13)},    {DayOfWeek::Sunday, DateTime(2024, 5, 12)},
        {DayOfWeek::Wednesday, DateTime(2024, 5, 15)}, {DayOfWeek::Thursday, DateTime(2024, 5, 9)},
        {DayOfWeek::Saturday, DateTime(2024, 5, 11)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.first));
        const DateTime start = UtilFunctions::StartOfWeek(wednesday, c.first);
        // The expected dates carry no time, so 13:45:30 has to be gone. They name no kind either,
        // so the next check makes sure the input's kind is kept.
        EXPECT_EQ(start, c.expected);
        EXPECT_EQ(start.Kind(), DateTimeKind::Local);
    }
}

// ---- numbers and text ----

TEST_F(UtilityTest, CommaNumberFormat) {
    EXPECT_EQ(UtilFunctions::CommaNumberFormat(0), "0");
    EXPECT_EQ(UtilFunctions::CommaNumberFormat(999), "999");
    EXPECT_EQ(UtilFunctions::CommaNumberFormat(1000), "1,000");
    EXPECT_EQ(UtilFunctions::CommaNumberFormat(-1234567), "-1,234,567");
    EXPECT_EQ(UtilFunctions::CommaNumberFormat(std::numeric_limits<std::int64_t>::max()), "9,223,372,036,854,775,807");
    // The digits of this value do not fit a positive 64-bit number, so it cannot be negated before
    // grouping.
    EXPECT_EQ(UtilFunctions::CommaNumberFormat(std::numeric_limits<std::int64_t>::min()), "-9,223,372,036,854,775,808");
    // This lies above the signed range and would come out as -1 if it passed through a signed
    // type.
    EXPECT_EQ(UtilFunctions::CommaNumberFormat(std::numeric_limits<std::uint64_t>::max()),
              "18,446,744,073,709,551,615");
    // Fractions are rounded to a whole number, not cut: 1234567.5 goes up to 1,234,568. A float
    // holds that input exactly.
    EXPECT_EQ(UtilFunctions::CommaNumberFormat(1234.4), "1,234");
    EXPECT_EQ(UtilFunctions::CommaNumberFormat(1234567.5f), "1,234,568");
}

// The line break goes before the new line and only when the text already has content, so the
// result never gains a trailing break of its own. An empty line added to empty text therefore
// leaves no trace, and text that already ends in a break gets a second one.
TEST_F(UtilityTest, AppendStringBuilderLine) {
    struct Case {
        std::string start;
        std::string line;
        std::string expected;
    };
    const std::vector<Case> cases = {
        {"", "a", "a"}, {"a", "b", "a\nb"}, {"a", "", "a\n"}, {"", "", ""}, {"a\n", "b", "a\n\nb"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.start + "|" + c.line);
        std::string sb = c.start;
        UtilFunctions::AppendStringBuilderLine(sb, c.line);
        EXPECT_EQ(sb, c.expected);
    }
}

TEST_F(UtilityTest, MethodString) {
    EXPECT_EQ(UtilFunctions::GetMethodString("Vantor.TimeUtility.TimeManager", "Initialize"),
              "Vantor.TimeUtility.TimeManager::Initialize()");
}

// A leading # is optional. Short forms double each digit, so the 8 in #0F08 becomes 88 in hex, or
// 136, and a missing alpha means opaque. Input with the wrong number of digits or a non-hex
// character gives a default-constructed colour.
TEST_F(UtilityTest, ColorHex) {
    struct Case {
        std::string hex;
        UtilColor expected;
    };
    const std::vector<Case> cases = {
        {"FF0000", {1, 0, 0, 1}},
        {"#00ff00", {0, 1, 0, 1}},
        {"#0000FF80", {0, 0, 1, 128 / 255.0f}},
        {"fff", {1, 1, 1, 1}},
        {"#0F08", {0, 1, 0, 136 / 255.0f}},
        // A colour name gets the "#" as well and so is no colour.
        {"red", {}},
        {"#12345", {}},
        {"#GG0000", {}},
        {"FF#0000", {}},
        {"", {}},
        {"#", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.hex);
        const UtilColor color = UtilFunctions::ColorHex(c.hex);
        EXPECT_FLOAT_EQ(color.r, c.expected.r);
        EXPECT_FLOAT_EQ(color.g, c.expected.g);
        EXPECT_FLOAT_EQ(color.b, c.expected.b);
        EXPECT_FLOAT_EQ(color.a, c.expected.a);
    }
}

// "abc" then 한 and 글, three bytes each.
const std::string kMixed = "abc\xED\x95\x9C\xEA\xB8\x80";
// U+FFFD in UTF-8. It takes three bytes, which matters wherever a limit counts bytes.
const std::string kReplacement = "\xEF\xBF\xBD";

TEST_F(UtilityTest, ByteSubstring) {
    struct Case {
        int start;
        int length;
        std::string expected;
    };
    // Bytes 0 to 2 are the letters, 3 to 5 the first Korean character and 6 to 8 the second.
    // Starting at 4 with length 3 takes two continuation bytes and a lone lead byte, and each
    // becomes its own replacement, so the result can be longer than the length asked for. A
    // negative start moves to 0 without shortening the length.
    const std::vector<Case> cases = {
        {0, 3, "abc"},
        {3, 3, "\xED\x95\x9C"},
        {0, 9, kMixed},
        // A character cut at either end becomes U+FFFD.
        {0, 4, "abc" + kReplacement},
        {4, 3, kReplacement + kReplacement + kReplacement},
        // Ranges reaching past the text are cut to it.
        {-5, 3, "abc"},
        {6, 100, "\xEA\xB8\x80"},
        {9, 5, ""},
        {100, 5, ""},
        {3, -1, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.start << ", " << c.length);
        const std::string part = UtilFunctions::ByteSubstring(kMixed, c.start, c.length);
        EXPECT_EQ(part, c.expected);
        // Checked apart from the expected text, so a wrong table entry cannot hide a broken
        // sequence.
        EXPECT_TRUE(IsValidUtf8(part));
    }
}

TEST_F(UtilityTest, TrimToByteLengthKeepsWholeCharacters) {
    const std::string korean = "\xEA\xB0\x80\xEB\x82\x98\xEB\x8B\xA4"; // 가나다
    // The literal is split because b is also a hex digit and would otherwise be read as part of
    // the escape before it.
    const std::string emoji = "a\xF0\x9F\x98\x80"
                              "b"; // a, U+1F600 (four bytes), b
    struct Case {
        std::string text;
        int limit;
        std::string expected;
    };
    // Whole characters are taken while they fit. At limit 7, two Korean characters use 6 bytes and
    // a third would need 9. A damaged byte is charged at the three bytes of its replacement: a,
    // the replacement and b need 5, so limit 3 leaves just the a. A broken sequence of two bytes
    // at the end becomes one replacement, not two.
    const std::vector<Case> cases = {
        {korean, 7, "\xEA\xB0\x80\xEB\x82\x98"},
        {korean, 9, korean},
        {korean, 100, korean},
        {korean, 2, ""},
        {korean, 0, ""},
        {korean, -1, ""},
        {emoji, 1, "a"},
        {emoji, 4, "a"},
        {emoji, 5, "a\xF0\x9F\x98\x80"},
        {emoji, 6, emoji},
        {"\xED\x95\x9C\xF0\x9F\x98\x80", 6, "\xED\x95\x9C"},
        {"", 5, ""},
        // Bytes that are no UTF-8 are taken as U+FFFD, three bytes long.
        {"a\xFF"
         "b",
         10, "a" + kReplacement + "b"},
        {"a\xFF"
         "b",
         3, "a"},
        {"a\xF0\x9F", 10, "a" + kReplacement},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.text << " / " << c.limit);
        EXPECT_EQ(UtilFunctions::TrimStringWithLengthOfByte(c.text, c.limit), c.expected);
    }

    // No limit cuts into a character.
    const std::string all = korean + emoji + kMixed;
    // Runs through limits 0 to 24, the full length of a text mixing characters of one, three and
    // four bytes, so a limit falls on each byte position.
    for (int limit = 0; limit <= static_cast<int>(all.size()); ++limit) {
        SCOPED_TRACE(limit);
        const std::string trimmed = UtilFunctions::TrimStringWithLengthOfByte(all, limit);
        EXPECT_LE(trimmed.size(), static_cast<std::size_t>(limit));
        EXPECT_TRUE(IsValidUtf8(trimmed));
        // Zero means the result is an exact prefix of the text: nothing was replaced or reordered.
        EXPECT_EQ(all.compare(0, trimmed.size(), trimmed), 0);
    }
}

TEST_F(UtilityTest, TrimToByteLengthWithSuffix) {
    const std::string korean = "\xEA\xB0\x80\xEB\x82\x98\xEB\x8B\xA4"; // 가나다
    struct Case {
        std::string text;
        std::string suffix;
        int limit;
        std::optional<std::string> expected;
    };
    // Text that fits is returned whole and without the suffix, and this is decided before the
    // suffix length is looked at: abc with limit 3 is kept although the suffix also takes 3.
    // Otherwise the text gets what the suffix leaves. At limit 8 that is 5 bytes, enough for one
    // Korean character, and at limit 4 it is 1 byte, so only the suffix remains.
    const std::vector<Case> cases = {
        {korean, "...", 9, korean},
        {korean, "...", 8, "\xEA\xB0\x80..."},
        {korean, "...", 4, "..."},
        // A suffix as long as the limit leaves no room: nothing.
        {korean, "...", 3, std::nullopt},
        {korean, "...", 1, std::nullopt},
        {"abc", "...", 3, "abc"},
        {"abcd", "", 3, "abc"},
        {"a\xF0\x9F\x98\x80", "~", 4, "a~"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.text << " / " << c.suffix << " / " << c.limit);
        EXPECT_EQ(UtilFunctions::TrimStringWithLengthOfByte(c.text, c.suffix, c.limit), c.expected);
    }
}

TEST_F(UtilityTest, IsValidJson) {
    struct Case {
        std::string text;
        bool valid;
        bool logged;
    };
    // Only objects and arrays count as valid. Blank text and plain values are turned down quietly,
    // while broken objects or arrays are turned down with a log entry. Content after the first
    // value and bytes that are not UTF-8 are errors. The last case nests 100,000 arrays, so
    // parsing must cope with great depth.
    const std::vector<Case> cases = {
        {"", false, false},
        {"  \n\t", false, false},
        {"{}", true, false},
        {" [1, 2] \n", true, false},
        {R"({"a":{"b":[null,true,"x"]}})", true, false},
        {"123", false, false},
        {R"("text")", false, false},
        {"null", false, false},
        {R"({"a":})", false, true},
        {"[1,]", false, true},
        {"{} {}", false, true},
        {"{\"a\":\"\xFF\"}", false, true},
        {std::string(100000, '[') + std::string(100000, ']'), true, false},
    };
    for (const Case& c : cases) {
        // Shortened because the nested case is 200,000 characters long.
        SCOPED_TRACE(c.text.substr(0, 40));
        // Without clearing, an entry from an earlier case would satisfy the log check of a later
        // one.
        logLines.clear();
        EXPECT_EQ(UtilFunctions::IsValidJson(c.text), c.valid);
        EXPECT_EQ(Logged("Vantor.Utility.UtilFunctions::IsValidJson: "), c.logged);
    }
}

TEST_F(UtilityTest, IsNullOrEmptyJson) {
    struct Case {
        std::string text;
        bool empty;
        bool logged;
    };
    // Null, an empty object, an empty array and an empty string count as empty, whereas 0 and
    // false are values and do not. Text of no length is empty without a complaint, but blanks
    // alone fail to parse and are logged, unlike in IsValidJson.
    const std::vector<Case> cases = {
        {"", true, false},
        {"null", true, false},
        {"{}", true, false},
        {"[]", true, false},
        {R"("")", true, false},
        {" { } ", true, false},
        {R"({"a":1})", false, false},
        {"[0]", false, false},
        {"0", false, false},
        {"false", false, false},
        {R"("x")", false, false},
        // Text that is no JSON is not empty JSON; the parser's complaint is logged instead of thrown.
        {"not json", false, true},
        {"   ", false, true},
        {"{", false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        logLines.clear();
        EXPECT_EQ(UtilFunctions::IsNullOrEmptyJson(c.text), c.empty);
        EXPECT_EQ(Logged("Vantor.Utility.UtilFunctions::IsNullOrEmptyJson: "), c.logged);
    }
}

// ---- random ----

TEST_F(UtilityTest, WeightedPickFollowsTheDrawOverTheSum) {
    struct Case {
        std::vector<int> weights;
    };
    // Negative weights count as zero. The last list sums to exactly INT_MAX, the largest total
    // that still fits the int used for the draw here.
    const std::vector<Case> cases = {
        {{1, 3}}, {{5, 0, 2}}, {{0, 0, 7}}, {{3, 0, -4, 2}}, {{INT_MAX - 1, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "first weight " << c.weights[0]);
        int total = 0;
        for (int w : c.weights)
            total += w > 0 ? w : 0;
        for (std::uint64_t seed = 1; seed <= 200; ++seed) {
            // One draw below the total picks the index, and seeding again before the call gives
            // the helper the same draw. An extra draw, or one of another kind, would break the
            // match.
            engine::Random::InitState(seed);
            int r = engine::Random::Range(0, total);
            int expected = 0;
            for (std::size_t i = 0; i < c.weights.size(); ++i) {
                r -= c.weights[i] > 0 ? c.weights[i] : 0;
                // The test is strictly below zero, so an entry without weight is passed over even
                // when the remainder is 0. With weights 1 and 3, a draw of 0 gives index 0, and
                // draws 1 to 3 give index 1.
                if (r < 0) {
                    expected = static_cast<int>(i);
                    break;
                }
            }
            engine::Random::InitState(seed);
            ASSERT_EQ(UtilFunctions::GetRandomWithWeight(c.weights), expected) << "seed " << seed;
        }
    }
}

TEST_F(UtilityTest, WeightedPickEdgeCases) {
    struct Case {
        std::vector<int> weights;
        std::set<int> possible;
    };
    // When no entry has weight the answer is 0, even for an empty list, so a caller has to rule
    // that case out before using the result as an index.
    const std::vector<Case> cases = {
        {{}, {0}},
        {{0, 0}, {0}},
        {{1}, {0}},
        {{0, 5, 0}, {1}},
        {{-3, 4}, {1}},
        {{-3, -4}, {0}},
        // Sums past the 32-bit range: every index with weight stays reachable, none other comes out.
        {{INT_MAX, INT_MAX}, {0, 1}},
        {{INT_MAX, 0, INT_MAX, INT_MAX, INT_MAX}, {0, 2, 3, 4}},
    };
    // The generator is seeded once and runs on through the cases, which keeps the outcome
    // repeatable.
    engine::Random::InitState(42);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "size " << c.weights.size());
        std::set<int> seen;
        for (int i = 0; i < 400; ++i)
            seen.insert(UtilFunctions::GetRandomWithWeight(c.weights));
        // Compares the whole set, so a missing index fails just like an unexpected one. At about
        // one chance in four per index, 400 draws are ample to see them all.
        EXPECT_EQ(seen, c.possible);
    }
}

TEST_F(UtilityTest, WeightedPickProportions) {
    engine::Random::InitState(7);
    int counts[3] = {0, 0, 0};
    // Weights 1 and 3 out of 4 should give about 1000 and 3000 of the 4000 picks. The standard
    // deviation is about 27, so a margin of 150 is wide, and the fixed seed makes the counts
    // repeatable.
    const std::vector<int> weights = {1, 0, 3};
    for (int i = 0; i < 4000; ++i)
        ++counts[UtilFunctions::GetRandomWithWeight(weights)];
    EXPECT_EQ(counts[1], 0);
    EXPECT_NEAR(counts[0], 1000, 150);
    EXPECT_NEAR(counts[2], 3000, 150);
}

TEST_F(UtilityTest, PercentageDraw) {
    struct Case {
        int value;
        int min;
        int max;
    };
    // Values at or beyond either end are decided without a draw. Value 1 in 0 to 10000 succeeds
    // for a single one of 10,001 possible draws. The last case spans the full int range, whose
    // width does not fit an int.
    const std::vector<Case> cases = {
        {0, 0, 10000},     {10000, 0, 10000}, {-5, 0, 10000},
        {20000, 0, 10000}, {1, 0, 10000},     {5000, 0, 10000},
        {9999, 0, 10000},  {50, 0, 100},      {INT_MAX - 1, INT_MIN, INT_MAX},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.value << " in " << c.min << ".." << c.max);
        for (std::uint64_t seed = 1; seed <= 200; ++seed) {
            engine::Random::InitState(seed);
            bool expected = false;
            if (c.value >= c.max) {
                expected = true;
            } else if (c.value > c.min) {
                // Both ends can be drawn, but a draw equal to the minimum counts as a miss. For 50
                // in 0 to 100 the hits are 1 to 50, which is 50 of 101 draws.
                const int r = engine::Random::RangeInclusive(c.min, c.max);
                expected = c.min < r && r <= c.value;
            }
            engine::Random::InitState(seed);
            ASSERT_EQ(UtilFunctions::IsInRandomPercentage(c.value, c.min, c.max), expected) << "seed " << seed;
        }
    }

    // The sure answers draw nothing from the generator.
    engine::Random::InitState(3);
    // The first number after seeding with 3. Getting it again after the two calls below shows that
    // they left the generator where it was.
    const std::uint64_t first = engine::Random::NextUInt64();
    engine::Random::InitState(3);
    EXPECT_FALSE(UtilFunctions::IsInRandomPercentage(0, 0, 10000));
    EXPECT_TRUE(UtilFunctions::IsInRandomPercentage(10000, 0, 10000));
    EXPECT_EQ(engine::Random::NextUInt64(), first);
}

// A source handing out the little-endian bytes of one fixed number.
UtilFunctions::RandomBytesSource FixedBytes(std::uint64_t value) {
    return [value](std::span<std::uint8_t> bytes) {
        // The shift wraps after eight bytes, so it stays below 64 and a longer buffer gets the
        // number again from its start. The value 17 yields one byte of 17 followed by seven zeros.
        for (std::size_t i = 0; i < bytes.size(); ++i)
            bytes[i] = static_cast<std::uint8_t>(value >> (8 * (i % 8)));
    };
}

TEST_F(UtilityTest, LongRandom) {
    constexpr std::int64_t kMin = std::numeric_limits<std::int64_t>::min();
    constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();
    struct Case {
        std::uint64_t raw;
        std::int64_t min;
        std::int64_t max;
        std::int64_t expected;
    };
    // The result is min plus the remainder of the raw number by the range width: 17 % 5 = 2 gives
    // 12. For the smallest signed number the remainder by 200 is -8, and the sign is dropped only
    // then, because the number itself has no positive counterpart. The widest range measures 2^64
    // - 1, so there the raw number counts as unsigned: its largest value leaves remainder 0 and
    // gives min.
    const std::vector<Case> cases = {
        {17, 10, 15, 12},
        // The remainder is taken without its sign.
        {static_cast<std::uint64_t>(-17), 10, 15, 12},
        {static_cast<std::uint64_t>(kMin), -100, 100, -92},
        {0x0102030405060708, 0, 1000, 0x0102030405060708 % 1000},
        // An empty range gives min instead of dividing by zero.
        {99, 7, 7, 7},
        {99, 7, 3, 7},
        // Ranges wider than the signed type stay inside [min, max).
        {5, kMin, kMax, kMin + 5},
        {std::numeric_limits<std::uint64_t>::max(), kMin, kMax, kMin},
        {std::numeric_limits<std::uint64_t>::max() - 1, kMin, kMax, kMax - 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.raw << " in " << c.min << ".." << c.max);
        EXPECT_EQ(UtilFunctions::LongRandom(c.min, c.max, FixedBytes(c.raw)), c.expected);
    }

    // Repeats the check with generator bytes over a range of ten billion, more than 32 bits can
    // hold. The lower bound may come out, the upper may not.
    engine::Random::InitState(11);
    for (int i = 0; i < 200; ++i) {
        const std::int64_t value = UtilFunctions::LongRandom(-5'000'000'000, 5'000'000'000, engine::Random::NextBytes);
        ASSERT_GE(value, -5'000'000'000);
        ASSERT_LT(value, 5'000'000'000);
    }
}

TEST_F(UtilityTest, ShuffleSwapsDrawnPairsInPlace) {
    for (std::uint64_t seed = 1; seed <= 20; ++seed) {
        SCOPED_TRACE(seed);
        std::vector<int> expected = {10, 11, 12, 13, 14, 15};
        engine::Random::InitState(seed);
        // One swap per element, between two positions drawn from the whole list. The draws are
        // separate statements because their order decides which number becomes which position.
        // Both may name the same position, and then nothing moves.
        for (std::size_t i = 0; i < expected.size(); ++i) {
            const int a = engine::Random::Range(0, static_cast<int>(expected.size()));
            const int b = engine::Random::Range(0, static_cast<int>(expected.size()));
            std::swap(expected[static_cast<std::size_t>(a)], expected[static_cast<std::size_t>(b)]);
        }
        std::vector<int> list = {10, 11, 12, 13, 14, 15};
        engine::Random::InitState(seed);
        std::vector<int>& returned = UtilFunctions::ShuffleList(list);
        // The same list comes back by reference, so callers can chain on it without a copy.
        EXPECT_EQ(&returned, &list);
        EXPECT_EQ(list, expected);
    }
    std::vector<std::string> empty;
    // An empty list has to come back without a draw being needed, as there is no position to
    // choose.
    EXPECT_TRUE(UtilFunctions::ShuffleList(empty).empty());
    std::vector<std::string> single = {"only"};
    EXPECT_EQ(UtilFunctions::ShuffleList(single), std::vector<std::string>{"only"});
}

TEST_F(UtilityTest, MoveInList) {
    struct Case {
        int oldIndex;
        int newIndex;
        bool moved;
        std::vector<int> expected;
    };
    // The new index is the position in the finished list: moving 0 to 3 closes the gap first and
    // gives 1, 2, 3, 0. Both indexes must name existing elements, so 4 is refused as a target too,
    // although it would mean the end. Equal indexes count as a successful move.
    const std::vector<Case> cases = {
        {0, 3, true, {1, 2, 3, 0}},  {3, 0, true, {3, 0, 1, 2}},   {1, 2, true, {0, 2, 1, 3}},
        {2, 2, true, {0, 1, 2, 3}},  {4, 0, false, {0, 1, 2, 3}},  {-1, 0, false, {0, 1, 2, 3}},
        {0, 4, false, {0, 1, 2, 3}}, {0, -1, false, {0, 1, 2, 3}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.oldIndex << " -> " << c.newIndex);
        std::vector<int> list = {0, 1, 2, 3};
        logLines.clear();
        EXPECT_EQ(UtilFunctions::MoveInList(list, c.oldIndex, c.newIndex), c.moved);
        // A refused move must leave the list as it was, return false and write the log entry. A
        // successful one must not log.
        EXPECT_EQ(list, c.expected);
        EXPECT_EQ(Logged("Vantor.Utility.UtilFunctions::MoveInList: index out of range"), !c.moved);
    }
}

// ---- vectors and floats ----

TEST_F(UtilityTest, VectorComparisons) {
    const Vector3 origin(1, 2, 3);
    EXPECT_TRUE(UtilFunctions::EqualVector(origin, origin));
    // The tolerance lies somewhere between these two offsets: 0.005 still counts as equal, 0.02
    // does not.
    EXPECT_TRUE(UtilFunctions::EqualVector(origin, origin + Vector3(0.005f, 0, 0)));
    EXPECT_FALSE(UtilFunctions::EqualVector(origin, origin + Vector3(0, 0, 0.02f)));

    struct Case {
        Vector3 offset;
        float compareDistance;
        int expected;
    };
    // The result is 0 for the same place, -1 for nearer than the distance and 1 for at or beyond
    // it, so an offset of 2 against a distance of 2 gives 1. Sameness is stricter than in
    // EqualVector: 0.001 is already a real offset here.
    const std::vector<Case> cases = {
        {{0, 0, 0}, 2, 0}, {{0.00005f, 0, 0}, 2, 0}, {{1, 0, 0}, 2, -1},
        {{0, 3, 0}, 2, 1}, {{0, 0, 2}, 2, 1},        {{0.001f, 0, 0}, 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.offset.x << "," << c.offset.y << "," << c.offset.z);
        EXPECT_EQ(UtilFunctions::CompareVectorDistance(origin, origin + c.offset, c.compareDistance), c.expected);
    }
}

TEST_F(UtilityTest, EqualFloat) {
    // The smallest positive float. The cases near zero need such values to survive arithmetic: if
    // they were flushed to zero, eight of them would equal 0.
    const float tiny = std::numeric_limits<float>::denorm_min();
    struct Case {
        float a;
        float b;
        bool equal;
    };
    // The tolerance grows with the size of the numbers: a gap of 0.5 is nothing at one million,
    // while 0.00001 is too much at 1. Near zero a fixed floor takes over, and the comparison with
    // it is strict, so seven of the smallest steps pass and eight do not.
    const std::vector<Case> cases = {
        {1.0f, 1.0f, true},        {1.0f, 1.0000001f, true},   {1.0f, 1.00001f, false}, {0.0f, 0.0f, true},
        {0.0f, tiny, true},        {0.0f, 7 * tiny, true},     {0.0f, 8 * tiny, false}, {0.0f, 1e-40f, false},
        {1e6f, 1e6f + 0.5f, true}, {1e6f, 1e6f + 2.0f, false}, {-1.0f, 1.0f, false},    {-3.5f, -3.5f, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.a << " vs " << c.b);
        EXPECT_EQ(UtilFunctions::EqualFloat(c.a, c.b), c.equal);
        // Swapping the arguments must not change the answer, so the tolerance cannot depend on
        // just one of them.
        EXPECT_EQ(UtilFunctions::EqualFloat(c.b, c.a), c.equal);
    }
}

// ---- engine ----

TEST_F(UtilityTest, EngineWrappers) {
    EXPECT_FALSE(UtilFunctions::IsMobileDevice());

    UtilFunctions::SetNeverSleep();
    EXPECT_EQ(engine::Application::SleepTimeout(), engine::Application::NeverSleep);

    // Checked before the call as well, so the request seen afterwards must come from Quit.
    EXPECT_FALSE(engine::Application::IsQuitRequested());
    UtilFunctions::Quit();
    EXPECT_TRUE(engine::Application::IsQuitRequested());

    // Registering a scene makes it known but does not load it, which the next check confirms.
    engine::SceneManager::Register("Play", [](engine::Scene&) {});
    EXPECT_FALSE(UtilFunctions::IsLoadedScene("Play"));
    ASSERT_TRUE(engine::SceneManager::LoadScene("Play"));
    // The requested load is carried out here, so the scene is looked up only after this step.
    engine::SceneManager::ProcessPendingLoad();
    EXPECT_TRUE(UtilFunctions::IsLoadedScene("Play"));
    EXPECT_FALSE(UtilFunctions::IsLoadedScene("Login"));
}

} // namespace
