/*
 * Does calendar arithmetic on one count of 100 ns ticks: a date becomes a day number and back, and
 * the fields are worked out from the count on demand. The local helpers do not check their input,
 * so calendar fields go through ValidFields first and tick results are clamped. Time zones enter
 * only through UtcToLocal and LocalToUtc, and Unix stamps and clock time points are always taken
 * from the UTC count. Failures are logged and answered with a usable value, except in TryCreate
 * and TryFormat, which return nothing.
 */
#include "engine/time/DateTime.h"

#include "engine/log/FormatDateTime.h"
#include "engine/log/Log.h"
#include "engine/time/WallClock.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <ctime>

namespace engine {
namespace {

constexpr int64_t TicksPerDay = TimeSpan::TicksPerDay;
constexpr int64_t TicksPerSecond = TimeSpan::TicksPerSecond;
// Row 0 is for common years, row 1 for leap years. Entry m - 1 holds the days before month m and
// entry 12 the length of the year, so a month's length is the difference of two neighbours: March
// in a leap year is 91 - 60 = 31.
constexpr int DaysBefore[2][13] = {{0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334, 365},
                                   {0, 31, 60, 91, 121, 152, 182, 213, 244, 274, 305, 335, 366}};
// 400 years hold 97 leap days (146,000 + 97), a century that does not end in a leap year holds 24,
// and a 4-year group holds 1.
constexpr int DaysPer400Years = 146'097;
constexpr int DaysPer100Years = 36'524;
constexpr int DaysPer4Years = 1'461;
// The first and last whole second of the calendar as Unix time. The lower one is -UnixEpochTicks /
// TicksPerSecond.
constexpr int64_t MinUnixSeconds = -62'135'596'800;
constexpr int64_t MaxUnixSeconds = 253'402'300'799;

bool Leap(int year) {
    return year % 4 == 0 && (year % 100 != 0 || year % 400 == 0);
}

// C++ division truncates toward zero, which would round times before 1970 up. Half a second before
// the epoch, -5,000,000 ticks over 10,000,000, has to give second -1, not 0.
int64_t FloorDiv(int64_t a, int64_t b) {
    int64_t q = a / b;
    return (a % b != 0 && (a < 0) != (b < 0)) ? q - 1 : q;
}

// Days from 0001-01-01 to the given (valid) date.
int64_t DaysFromCivil(int year, int month, int day) {
    // Counts the whole years before this one and their leap days. For 1970-01-01, y is 1969:
    // 718,685 + 492 - 19 + 4 = 719,162 days.
    int64_t y = year - 1;
    return y * 365 + y / 4 - y / 100 + y / 400 + DaysBefore[Leap(year)][month - 1] + day - 1;
}

struct Civil {
    int year = 1;
    int month = 1;
    int day = 1;
    int dayOfYear = 1;
};

// Takes off 400-year cycles, centuries, 4-year groups and years in turn; what is left is the
// zero-based day of the year. Expects a day number from 0 up to that of 9999-12-31, which the
// range of _ticks ensures for its callers.
Civil CivilFromDays(int64_t days) {
    int n = static_cast<int>(days);
    int cycles400 = n / DaysPer400Years;
    n -= cycles400 * DaysPer400Years;
    // The last day of a 400-year cycle is a 366th day of its fourth century, and likewise for years in 4-year groups.
    int centuries = std::min(n / DaysPer100Years, 3);
    n -= centuries * DaysPer100Years;
    int groups4 = n / DaysPer4Years;
    n -= groups4 * DaysPer4Years;
    // 0004-12-31 is day 1,460, and 1,460 / 365 is 4. The cap makes it 3, leaving 365, so the
    // result is day 366 of year 4 instead of a day in year 5.
    int years = std::min(n / 365, 3);
    n -= years * 365;
    Civil c;
    c.year = cycles400 * 400 + centuries * 100 + groups4 * 4 + years + 1;
    c.dayOfYear = n + 1;
    const int* before = DaysBefore[Leap(c.year)];
    int month = 1;
    // Ends by month 12 at the latest, as n is below the year's length in before[12]. In a leap
    // year n = 59 stops at month 2, and 59 - 31 + 1 makes it the 29th.
    while (n >= before[month])
        ++month;
    c.month = month;
    c.day = n - before[month - 1] + 1;
    return c;
}

// The order of the tests matters: year and month are checked before month indexes the table.
// Second 60 is refused, so a leap second cannot be expressed.
bool ValidFields(int year, int month, int day, int hour, int minute, int second, int millisecond) {
    return year >= 1 && year <= 9999 && month >= 1 && month <= 12 && day >= 1 &&
           day <= DaysBefore[Leap(year)][month] - DaysBefore[Leap(year)][month - 1] && hour >= 0 && hour < 24 &&
           minute >= 0 && minute < 60 && second >= 0 && second < 60 && millisecond >= 0 && millisecond < 1000;
}

int64_t FieldsToTicks(int year, int month, int day, int hour, int minute, int second) {
    return DaysFromCivil(year, month, day) * TicksPerDay +
           (int64_t{hour} * 3600 + minute * 60 + second) * TicksPerSecond;
}

// Callers that already know a result is out of range pass -1 or MaxTicks + 1 on purpose, to get
// the matching end together with the log entry.
int64_t Clamped(int64_t ticks, std::string_view what) {
    if (ticks >= 0 && ticks <= DateTime::MaxTicks)
        return ticks;
    Log::Error(std::string("DateTime::") + std::string(what) + ": outside 0001-01-01 .. 9999-12-31, clamped");
    return ticks < 0 ? 0 : DateTime::MaxTicks;
}

// Local wall-clock ticks of a UTC instant, through localtime_r.
std::optional<int64_t> UtcToLocal(int64_t utcTicks) {
    int64_t sinceEpoch = utcTicks - DateTime::UnixEpochTicks;
    // Rounding down keeps the sub-second part from 0 to 9,999,999 even before 1970: one tick
    // before the epoch splits into second -1 and 9,999,999 ticks.
    int64_t seconds = FloorDiv(sinceEpoch, TicksPerSecond);
    int64_t subSecond = sinceEpoch - seconds * TicksPerSecond;
    std::time_t t = static_cast<std::time_t>(seconds);
    std::tm local{};
    if (!localtime_r(&t, &local))
        return std::nullopt;
    int64_t wall =
        FieldsToTicks(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec);
    return wall + subSecond;
}

// The UTC instant of a local wall-clock time, through mktime (which picks the daylight saving state itself).
std::optional<int64_t> LocalToUtc(int64_t localTicks) {
    // Plain division is enough here, because a DateTime's ticks are never negative.
    int64_t wholeSeconds = localTicks / TicksPerSecond;
    int64_t subSecond = localTicks % TicksPerSecond;
    Civil c = CivilFromDays(localTicks / TicksPerDay);
    int64_t secondOfDay = wholeSeconds % 86'400;
    std::tm local{};
    local.tm_year = c.year - 1900;
    local.tm_mon = c.month - 1;
    local.tm_mday = c.day;
    local.tm_hour = static_cast<int>(secondOfDay / 3600);
    local.tm_min = static_cast<int>(secondOfDay / 60 % 60);
    local.tm_sec = static_cast<int>(secondOfDay % 60);
    local.tm_isdst = -1;
    // A result of -1 is also the valid time one second before the epoch. Only errno tells the two
    // apart, so it has to be cleared before the call.
    errno = 0;
    std::time_t t = std::mktime(&local);
    if (t == static_cast<std::time_t>(-1) && errno != 0)
        return std::nullopt;
    return DateTime::UnixEpochTicks + static_cast<int64_t>(t) * TicksPerSecond + subSecond;
}

int64_t TicksFromDouble(double value, int64_t ticksPerUnit, std::string_view what, bool& ok) {
    double ticks = std::round(value * static_cast<double>(ticksPerUnit));
    // Tested before the cast, since converting a double that does not fit into int64_t is
    // undefined. NaN and infinities fail here too.
    ok = !std::isnan(ticks) && std::fabs(ticks) <= static_cast<double>(DateTime::MaxTicks);
    if (!ok) {
        Log::Error(std::string("DateTime::") + std::string(what) + ": amount out of range");
        return 0;
    }
    return static_cast<int64_t>(ticks);
}

} // namespace

DateTime::DateTime(int64_t ticks, DateTimeKind kind) : _ticks(Clamped(ticks, "DateTime")), _kind(kind) {}

DateTime::DateTime(int year, int month, int day, DateTimeKind kind) : DateTime(year, month, day, 0, 0, 0, 0, kind) {}

DateTime::DateTime(int year, int month, int day, int hour, int minute, int second, DateTimeKind kind)
    : DateTime(year, month, day, hour, minute, second, 0, kind) {}

DateTime::DateTime(int year, int month, int day, int hour, int minute, int second, int millisecond, DateTimeKind kind)
    : _kind(kind) {
    if (std::optional<DateTime> value = TryCreate(year, month, day, hour, minute, second, millisecond, kind)) {
        _ticks = value->_ticks;
    } else {
        Log::Error("DateTime: invalid date or time " + std::to_string(year) + "-" + std::to_string(month) + "-" +
                   std::to_string(day) + " " + std::to_string(hour) + ":" + std::to_string(minute) + ":" +
                   std::to_string(second) + "." + std::to_string(millisecond) + ", using 0001-01-01");
    }
}

std::optional<DateTime> DateTime::TryCreate(int year, int month, int day, int hour, int minute, int second,
                                            int millisecond, DateTimeKind kind) {
    if (!ValidFields(year, month, day, hour, minute, second, millisecond))
        return std::nullopt;
    // Filled in directly, without the clamping constructor: checked fields cannot give a count
    // outside the range.
    DateTime value;
    value._ticks = FieldsToTicks(year, month, day, hour, minute, second) + millisecond * TimeSpan::TicksPerMillisecond;
    value._kind = kind;
    return value;
}

DateTime DateTime::Now() {
    return UtcNow().ToLocalTime();
}
DateTime DateTime::UtcNow() {
    return FromTimePoint(WallClock::Now());
}
DateTime DateTime::Today() {
    return Now().Date();
}

DateTime DateTime::FromUnixTimeSeconds(int64_t seconds) {
    // Limited before the multiplication below, which would overflow int64_t for a large stamp.
    if (seconds < MinUnixSeconds || seconds > MaxUnixSeconds) {
        Log::Error("DateTime::FromUnixTimeSeconds: " + std::to_string(seconds) + " is out of range, clamped");
        seconds = seconds < MinUnixSeconds ? MinUnixSeconds : MaxUnixSeconds;
    }
    return DateTime(UnixEpochTicks + seconds * TicksPerSecond, DateTimeKind::Utc);
}

DateTime DateTime::FromUnixTimeMilliseconds(int64_t milliseconds) {
    constexpr int64_t minimum = MinUnixSeconds * 1000;
    // The extra 999 admits the milliseconds within the last second of 9999.
    constexpr int64_t maximum = MaxUnixSeconds * 1000 + 999;
    if (milliseconds < minimum || milliseconds > maximum) {
        Log::Error("DateTime::FromUnixTimeMilliseconds: " + std::to_string(milliseconds) + " is out of range, clamped");
        milliseconds = milliseconds < minimum ? minimum : maximum;
    }
    return DateTime(UnixEpochTicks + milliseconds * TimeSpan::TicksPerMillisecond, DateTimeKind::Utc);
}

DateTime DateTime::FromTimePoint(std::chrono::system_clock::time_point point) {
    using Ticks = std::chrono::duration<int64_t, std::ratio<1, 10'000'000>>;
    int64_t sinceEpoch = std::chrono::floor<Ticks>(point.time_since_epoch()).count();
    int64_t ticks = 0;
    // The epoch offset is positive, so the sum can only overflow upward. MaxTicks + 1 then makes
    // the constructor clamp to the upper end.
    if (__builtin_add_overflow(sinceEpoch, UnixEpochTicks, &ticks))
        ticks = MaxTicks + 1;
    return DateTime(ticks, DateTimeKind::Utc);
}

int64_t DateTime::ToUnixTimeSeconds() const {
    int64_t utc = _kind == DateTimeKind::Utc ? _ticks : ToUniversalTime()._ticks;
    return FloorDiv(utc - UnixEpochTicks, TicksPerSecond);
}

int64_t DateTime::ToUnixTimeMilliseconds() const {
    int64_t utc = _kind == DateTimeKind::Utc ? _ticks : ToUniversalTime()._ticks;
    return FloorDiv(utc - UnixEpochTicks, TimeSpan::TicksPerMillisecond);
}

std::chrono::system_clock::time_point DateTime::ToTimePoint() const {
    using Ticks = std::chrono::duration<int64_t, std::ratio<1, 10'000'000>>;
    using Clock = std::chrono::system_clock;
    int64_t utc = _kind == DateTimeKind::Utc ? _ticks : ToUniversalTime()._ticks;
    int64_t sinceEpoch = utc - UnixEpochTicks;
    // The clock's own duration may not reach year 1 or 9999 (nanoseconds span about 1678 .. 2262).
    int64_t lowest = std::chrono::ceil<Ticks>(Clock::duration::min()).count();
    // Both limits are rounded inward, the low one up and the high one down, so a tick count that
    // passes the tests below fits the clock's duration when cast.
    int64_t highest = std::chrono::floor<Ticks>(Clock::duration::max()).count();
    if (sinceEpoch < lowest)
        return Clock::time_point::min();
    if (sinceEpoch > highest)
        return Clock::time_point::max();
    return Clock::time_point(std::chrono::duration_cast<Clock::duration>(Ticks(sinceEpoch)));
}

DateTime DateTime::ToUniversalTime() const {
    if (_kind == DateTimeKind::Utc)
        return *this;
    std::optional<int64_t> utc = LocalToUtc(_ticks);
    // On failure the ticks stay as they are and only the kind changes, as if local time were UTC.
    // ToLocalTime falls back in the same way.
    if (!utc) {
        Log::Error("DateTime::ToUniversalTime: the C library could not convert the local time");
        return DateTime(_ticks, DateTimeKind::Utc);
    }
    // Near the ends of the calendar the converted value is pinned to the end, as the local view cannot reach past.
    return DateTime(std::clamp<int64_t>(*utc, 0, MaxTicks), DateTimeKind::Utc);
}

DateTime DateTime::ToLocalTime() const {
    if (_kind == DateTimeKind::Local)
        return *this;
    std::optional<int64_t> local = UtcToLocal(_ticks);
    if (!local) {
        Log::Error("DateTime::ToLocalTime: the C library could not convert the time");
        return DateTime(_ticks, DateTimeKind::Local);
    }
    // Clamping before the constructor sees the value means that passing an end of the calendar
    // through a zone offset logs no error.
    return DateTime(std::clamp<int64_t>(*local, 0, MaxTicks), DateTimeKind::Local);
}

int DateTime::Year() const {
    return CivilFromDays(_ticks / TicksPerDay).year;
}
int DateTime::Month() const {
    return CivilFromDays(_ticks / TicksPerDay).month;
}
int DateTime::Day() const {
    return CivilFromDays(_ticks / TicksPerDay).day;
}
int DateTime::DayOfYear() const {
    return CivilFromDays(_ticks / TicksPerDay).dayOfYear;
}

// Sunday is 0 in the enum, hence the + 1 for a calendar that starts on a Monday. 1970-01-01 is day
// 719,162, and 719,163 % 7 = 4, a Thursday.
engine::DayOfWeek DateTime::DayOfWeek() const {
    // 0001-01-01 was a Monday.
    return static_cast<engine::DayOfWeek>((_ticks / TicksPerDay + 1) % 7);
}

DateTime DateTime::Date() const {
    return DateTime(_ticks - _ticks % TicksPerDay, _kind);
}

DateTime DateTime::Add(TimeSpan span) const {
    return AddTicks(span.Ticks());
}

DateTime DateTime::AddTicks(int64_t ticks) const {
    int64_t result = 0;
    // An overflowed sum no longer shows its direction, so the sign of the amount decides which end
    // the clamp picks.
    if (__builtin_add_overflow(_ticks, ticks, &result))
        result = ticks > 0 ? MaxTicks + 1 : -1;
    return DateTime(Clamped(result, "Add"), _kind);
}

// An amount that TicksFromDouble refuses leaves the value unchanged, while an accepted one that
// runs past the calendar saturates in AddTicks. The other methods taking a double follow the same
// pattern.
DateTime DateTime::AddMilliseconds(double milliseconds) const {
    bool ok = false;
    int64_t ticks = TicksFromDouble(milliseconds, TimeSpan::TicksPerMillisecond, "AddMilliseconds", ok);
    return ok ? AddTicks(ticks) : *this;
}

DateTime DateTime::AddSeconds(double seconds) const {
    bool ok = false;
    int64_t ticks = TicksFromDouble(seconds, TicksPerSecond, "AddSeconds", ok);
    return ok ? AddTicks(ticks) : *this;
}

DateTime DateTime::AddMinutes(double minutes) const {
    bool ok = false;
    int64_t ticks = TicksFromDouble(minutes, TimeSpan::TicksPerMinute, "AddMinutes", ok);
    return ok ? AddTicks(ticks) : *this;
}

DateTime DateTime::AddHours(double hours) const {
    bool ok = false;
    int64_t ticks = TicksFromDouble(hours, TimeSpan::TicksPerHour, "AddHours", ok);
    return ok ? AddTicks(ticks) : *this;
}

// From a date in 2024, 3,000,000 days saturates at the upper end, but 4,000,000 days is more than
// MaxTicks by itself and gives back the same date.
DateTime DateTime::AddDays(double days) const {
    bool ok = false;
    int64_t ticks = TicksFromDouble(days, TicksPerDay, "AddDays", ok);
    return ok ? AddTicks(ticks) : *this;
}

DateTime DateTime::AddMonths(int months) const {
    Civil c = CivilFromDays(_ticks / TicksPerDay);
    // Months are counted from year 0, so January of year 1 is 12 and anything lower lies before
    // the calendar. 2024-01-31 plus one month is 24,288 + 0 + 1 = 24,289, which is year 2024,
    // month 2, and the day is cut from 31 to 29. The 64-bit sum holds for any int amount.
    int64_t monthIndex = int64_t{c.year} * 12 + (c.month - 1) + months;
    int64_t year = monthIndex / 12;
    if (monthIndex < 12 || year > 9999)
        return DateTime(Clamped(monthIndex < 12 ? -1 : MaxTicks + 1, "AddMonths"), _kind);
    int month = static_cast<int>(monthIndex % 12) + 1;
    int day = std::min(c.day, DaysInMonth(static_cast<int>(year), month));
    int64_t ticks = DaysFromCivil(static_cast<int>(year), month, day) * TicksPerDay + _ticks % TicksPerDay;
    return DateTime(ticks, _kind);
}

DateTime DateTime::AddYears(int years) const {
    // A step this large leaves the calendar from any start, and refusing it here keeps years * 12
    // within int. Smaller steps go through AddMonths, so 29 February plus one year becomes 28
    // February.
    if (years > 10'000 || years < -10'000)
        return DateTime(Clamped(years < 0 ? -1 : MaxTicks + 1, "AddYears"), _kind);
    return AddMonths(years * 12);
}

int DateTime::DaysInMonth(int year, int month) {
    if (year < 1 || year > 9999 || month < 1 || month > 12) {
        Log::Error("DateTime::DaysInMonth: no month " + std::to_string(month) + " in year " + std::to_string(year));
        return 0;
    }
    return DaysBefore[Leap(year)][month] - DaysBefore[Leap(year)][month - 1];
}

// Applies the rule to any number without a range check, unlike DaysInMonth: 1900 is not a leap
// year, 2000 is.
bool DateTime::IsLeapYear(int year) {
    return Leap(year);
}

std::optional<std::string> DateTime::TryFormat(std::string_view format) const {
    return FormatDateTime::Write(*this, format);
}

std::string DateTime::ToString(std::string_view format) const {
    std::optional<std::string> text = TryFormat(format);
    return text ? std::move(*text) : std::string(format);
}

} // namespace engine
