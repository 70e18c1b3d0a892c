/*
 * Turns text into calendar fields, and those fields into times, stamps and intervals.
 * SetTimeFromString tries an ISO reader and then a US one, both walking a TextCursor and filling
 * ParsedFields. ParseDateTime checks the outcome against the calendar and applies the zone, and
 * only then does SetTime overwrite the object. GetTimeStamp, GetInterval and GetStringFormat all
 * build on GetDateTime, so they share its fall-back to EMPTY_TIME.
 */
#include "vantor/Time/SerializableTime.h"

#include "engine/log/Format.h"
#include "engine/log/Log.h"
#include "vantor/Time/TimeManager.h"

#include <cstddef>
#include <optional>

namespace Vantor::TimeUtility {
namespace {

constexpr std::string_view TypeName = "Vantor.TimeUtility.SerializableTime";

// The fields of a parsed text before they are checked as a calendar date.
struct ParsedFields {
    int year = 0;
    int month = 0;
    int day = 0;
    int hour = 0;
    int minute = 0;
    int second = 0;
    // The part below a second, 0 to 9,999,999; it is added to the wall time after the calendar
    // check.
    int64_t fractionTicks = 0;
    bool hasZone = false;
    // Positive east of UTC, so it is subtracted from the wall time to get UTC.
    int64_t zoneOffsetTicks = 0;
};

// Reads a text from left to right without copying it, so the text must outlive the cursor. A
// failed read may already have moved the position; the readers never step back but give up on the
// whole text.
class TextCursor {
public:
    explicit TextCursor(std::string_view text) : _text(text) {}

    bool AtEnd() const { return _pos >= _text.size(); }
    // The '\0' given at the end matches none of the digits, signs and letters the readers look
    // for, so they need no bounds check of their own.
    char Peek() const { return AtEnd() ? '\0' : _text[_pos]; }
    bool Eat(char c) {
        if (Peek() != c)
            return false;
        ++_pos;
        return true;
    }
    bool EatIgnoreCase(char lower) {
        char c = Peek();
        // Holds for lower-case ASCII letters only: 'z' - 'a' + 'A' is 'Z'.
        if (c != lower && c != static_cast<char>(lower - 'a' + 'A'))
            return false;
        ++_pos;
        return true;
    }
    int EatSpaces() {
        int count = 0;
        while (Peek() == ' ' || Peek() == '\t') {
            ++_pos;
            ++count;
        }
        return count;
    }
    // Between minCount and maxCount decimal digits, no more.
    std::optional<int> Digits(int minCount, int maxCount) {
        int value = 0;
        int count = 0;
        while (count < maxCount && IsDigit(Peek())) {
            value = value * 10 + (Peek() - '0');
            ++_pos;
            ++count;
        }
        // One digit too many fails the read instead of being left over: "123" is not taken as 12
        // followed by 3.
        if (count < minCount || IsDigit(Peek()))
            return std::nullopt;
        return value;
    }
    // Exactly `count` digits, whatever follows.
    std::optional<int> FixedDigits(int count) {
        int value = 0;
        for (int i = 0; i < count; ++i) {
            if (!IsDigit(Peek()))
                return std::nullopt;
            value = value * 10 + (Peek() - '0');
            ++_pos;
        }
        return value;
    }
    // One to seven digits of a second's fraction, as ticks.
    std::optional<int64_t> FractionTicks() {
        int64_t ticks = 0;
        int count = 0;
        while (IsDigit(Peek())) {
            if (++count > 7)
                return std::nullopt;
            ticks = ticks * 10 + (Peek() - '0');
            ++_pos;
        }
        if (count == 0)
            return std::nullopt;
        // Pads the fraction to seven places: "25" becomes 2,500,000 ticks, a quarter of a second.
        for (; count < 7; ++count)
            ticks *= 10;
        return ticks;
    }

private:
    static bool IsDigit(char c) { return c >= '0' && c <= '9'; }

    std::string_view _text;
    size_t _pos = 0;
};

std::string_view Trim(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t'))
        text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t'))
        text.remove_suffix(1);
    return text;
}

// "HH:mm", "HH:mm:ss" or "HH:mm:ss.fffffff" (a comma also starts the fraction).
bool ReadTime(TextCursor& cursor, ParsedFields& fields, int minHourDigits) {
    // Only the digit counts are checked here. An hour such as 25 gets through and is left to the
    // calendar check in ParseDateTime.
    auto hour = cursor.Digits(minHourDigits, 2);
    if (!hour || !cursor.Eat(':'))
        return false;
    auto minute = cursor.Digits(2, 2);
    if (!minute)
        return false;
    fields.hour = *hour;
    fields.minute = *minute;
    if (!cursor.Eat(':'))
        return true;
    auto second = cursor.Digits(2, 2);
    if (!second)
        return false;
    fields.second = *second;
    if (cursor.Eat('.') || cursor.Eat(',')) {
        auto fraction = cursor.FractionTicks();
        if (!fraction)
            return false;
        fields.fractionTicks = *fraction;
    }
    return true;
}

// "Z", "+hh", "+hhmm" or "+hh:mm" (or with "-").
bool ReadZone(TextCursor& cursor, ParsedFields& fields) {
    if (cursor.EatIgnoreCase('z')) {
        fields.hasZone = true;
        return true;
    }
    // A text without a sign has no zone, which is a success with hasZone left false. Whatever else
    // stands there is caught by the caller's check for the end of the text.
    int sign = 0;
    if (cursor.Eat('+'))
        sign = 1;
    else if (cursor.Eat('-'))
        sign = -1;
    else
        return true;
    // In "+0930" the hours are followed directly by another digit, which Digits(2, 2) would
    // refuse.
    auto hours = cursor.FixedDigits(2);
    if (!hours)
        return false;
    int minutes = 0;
    bool colon = cursor.Eat(':');
    // After a colon the minutes are required; without one, anything left must be the minutes. So
    // "+09" and "+0930" pass, while "+09:" fails.
    if (colon || !cursor.AtEnd()) {
        auto read = cursor.Digits(2, 2);
        if (!read)
            return false;
        minutes = *read;
    }
    if (*hours > 14 || minutes > 59)
        return false;
    fields.hasZone = true;
    // The sign covers hours and minutes together: "-03:30" is minus three and a half hours.
    fields.zoneOffsetTicks =
        sign * (*hours * engine::TimeSpan::TicksPerHour + minutes * engine::TimeSpan::TicksPerMinute);
    return true;
}

// yyyy-MM-dd[(T| )HH:mm[:ss[.f]]][zone]
bool ReadIso(std::string_view text, ParsedFields& fields) {
    TextCursor cursor(text);
    auto year = cursor.Digits(4, 4);
    if (!year || !cursor.Eat('-'))
        return false;
    auto month = cursor.Digits(2, 2);
    if (!month || !cursor.Eat('-'))
        return false;
    auto day = cursor.Digits(2, 2);
    if (!day)
        return false;
    fields.year = *year;
    fields.month = *month;
    fields.day = *day;
    if (cursor.AtEnd())
        return true;
    // The separator is a single T of either case or a run of blanks. A zone straight after the
    // date, as in "2024-03-01Z", is therefore refused.
    if (!cursor.EatIgnoreCase('t') && cursor.EatSpaces() == 0)
        return false;
    if (!ReadTime(cursor, fields, 2) || !ReadZone(cursor, fields))
        return false;
    return cursor.AtEnd();
}

// M/d/yyyy[ h:mm[:ss[.f]][ AM|PM]]
bool ReadUsShort(std::string_view text, ParsedFields& fields) {
    TextCursor cursor(text);
    auto month = cursor.Digits(1, 2);
    if (!month || !cursor.Eat('/'))
        return false;
    auto day = cursor.Digits(1, 2);
    if (!day || !cursor.Eat('/'))
        return false;
    auto year = cursor.Digits(4, 4);
    if (!year)
        return false;
    fields.year = *year;
    fields.month = *month;
    fields.day = *day;
    if (cursor.AtEnd())
        return true;
    if (cursor.EatSpaces() == 0 || !ReadTime(cursor, fields, 1))
        return false;
    // The blanks before the marker are optional, so "1:30PM" reads like "1:30 PM". Without a
    // marker the hour stays on the 24-hour clock.
    cursor.EatSpaces();
    if (cursor.AtEnd())
        return true;
    bool pm = false;
    if (cursor.EatIgnoreCase('p'))
        pm = true;
    else if (!cursor.EatIgnoreCase('a'))
        return false;
    if (!cursor.EatIgnoreCase('m') || !cursor.AtEnd())
        return false;
    if (fields.hour < 1 || fields.hour > 12)
        return false;
    // 12 % 12 is 0, so 12 AM becomes hour 0 and 12 PM becomes 12, while 1 PM becomes 13.
    fields.hour = fields.hour % 12 + (pm ? 12 : 0);
    return true;
}

std::optional<engine::DateTime> ParseDateTime(std::string_view strTime) {
    std::string_view text = Trim(strTime);
    ParsedFields fields;
    if (!ReadIso(text, fields)) {
        // A failed ISO attempt may have filled some fields already: "2024-03-01 9:00" sets the
        // date before its one-digit hour is refused. The second attempt must start from a fresh
        // record.
        fields = ParsedFields{};
        if (!ReadUsShort(text, fields))
            return std::nullopt;
    }
    auto wall = engine::DateTime::TryCreate(fields.year, fields.month, fields.day, fields.hour, fields.minute,
                                            fields.second, 0, engine::DateTimeKind::Unspecified);
    if (!wall)
        return std::nullopt;
    int64_t ticks = wall->Ticks() + fields.fractionTicks;
    if (!fields.hasZone)
        return engine::DateTime(ticks, engine::DateTimeKind::Unspecified);
    // 13:30 at +09:00 is 04:30 UTC. The offset can carry a valid wall time past either end of the
    // calendar, hence the range check before the DateTime is built.
    int64_t utcTicks = ticks - fields.zoneOffsetTicks;
    if (utcTicks < 0 || utcTicks > engine::DateTime::MaxTicks)
        return std::nullopt;
    return engine::DateTime(utcTicks, engine::DateTimeKind::Utc).ToLocalTime();
}

// dtKind is a public, serialised field, so it may hold a number that names no kind; GetDateTime
// then reports an invalid time.
bool IsKnownKind(engine::DateTimeKind kind) {
    return kind == engine::DateTimeKind::Unspecified || kind == engine::DateTimeKind::Utc ||
           kind == engine::DateTimeKind::Local;
}

} // namespace

SerializableTime::SerializableTime(const engine::DateTime& dt) {
    SetTime(dt);
}

void SerializableTime::SetTime(const engine::DateTime& dt) {
    dtKind = dt.Kind();
    year = dt.Year();
    month = dt.Month();
    day = dt.Day();
    hour = dt.Hour();
    minute = dt.Minute();
    second = dt.Second();
}

engine::DateTime SerializableTime::GetDateTime() const {
    if (IsEmpty())
        return TimeManager::EMPTY_TIME;
    std::optional<engine::DateTime> dt;
    if (IsKnownKind(dtKind))
        dt = engine::DateTime::TryCreate(year, month, day, hour, minute, second, 0, dtKind);
    if (!dt) {
        engine::Log::Error(engine::Format("{0}::{1} - invalid time: kind={2} {3}-{4}-{5} {6}:{7}:{8}", TypeName,
                                          "GetDateTime", static_cast<int>(dtKind), year, month, day, hour, minute,
                                          second));
        return TimeManager::EMPTY_TIME;
    }
    return *dt;
}

int64_t SerializableTime::GetTimeStamp() const {
    engine::DateTime utc = GetDateTime().ToUniversalTime();
    // An empty time gives the stamp of 1900, -2,208,988,800, and not 0. For stamps before 1970 the
    // division truncates toward zero, which is the later second.
    return (utc.Ticks() - engine::DateTime::UnixEpochTicks) / engine::TimeSpan::TicksPerSecond;
}

engine::DateTime SerializableTime::SyncTimeKind(const engine::DateTime& target) const {
    if (dtKind == engine::DateTimeKind::Local && target.Kind() != engine::DateTimeKind::Local)
        return target.ToLocalTime();
    if (dtKind == engine::DateTimeKind::Utc && target.Kind() != engine::DateTimeKind::Utc)
        return target.ToUniversalTime();
    return target;
}

engine::TimeSpan SerializableTime::GetInterval(const engine::DateTime& target) const {
    // Positive when target is the later one. With 09:00 UTC stored, a local target of 20:00 at
    // +09:00 is first turned into 11:00 UTC, which gives two hours.
    return SyncTimeKind(target) - GetDateTime();
}

// Compares the fields, not the instants: one moment stored as Utc and again as Local is unequal.
bool SerializableTime::Equals(const SerializableTime& other) const {
    return dtKind == other.dtKind && year == other.year && month == other.month && day == other.day &&
           hour == other.hour && minute == other.minute && second == other.second;
}

std::string SerializableTime::GetStringFormat(std::string_view format) const {
    return GetDateTime().ToString(format);
}

bool SerializableTime::SetTimeFromString(std::string_view strTime) {
    std::optional<engine::DateTime> parsed = ParseDateTime(strTime);
    if (!parsed)
        return false;
    SetTime(*parsed);
    return true;
}

} // namespace Vantor::TimeUtility
