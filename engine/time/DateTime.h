#pragma once

#include "engine/time/TimeSpan.h"

#include <chrono>
#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

enum class DateTimeKind { Unspecified = 0, Utc = 1, Local = 2 };

enum class DayOfWeek { Sunday = 0, Monday, Tuesday, Wednesday, Thursday, Friday, Saturday };

// A date and time of day in the proleptic Gregorian calendar: ticks of 100 ns since 0001-01-01 00:00:00 plus a kind
// telling whether the wall-clock value is local, UTC or unspecified. Comparisons and differences look at the ticks
// only, never at the kind. Values stay within 0001-01-01 .. 9999-12-31 23:59:59.9999999; arithmetic that would leave
// that range saturates at the nearest end and logs an error. Local conversions go through the C library, so they
// follow the TZ environment variable (call tzset() after changing it).
class DateTime {
public:
    static constexpr int64_t MaxTicks = 3'155'378'975'999'999'999;
    static constexpr int64_t UnixEpochTicks = 621'355'968'000'000'000;

    constexpr DateTime() = default;
    // Out-of-range ticks are clamped (with an error logged).
    explicit DateTime(int64_t ticks, DateTimeKind kind = DateTimeKind::Unspecified);
    // Invalid fields (month 13, 30 February, hour 24, ...) log an error and give MinValue with the requested kind;
    // use TryCreate to check instead.
    DateTime(int year, int month, int day, DateTimeKind kind = DateTimeKind::Unspecified);
    DateTime(int year, int month, int day, int hour, int minute, int second,
             DateTimeKind kind = DateTimeKind::Unspecified);
    DateTime(int year, int month, int day, int hour, int minute, int second, int millisecond,
             DateTimeKind kind = DateTimeKind::Unspecified);

    static std::optional<DateTime> TryCreate(int year, int month, int day, int hour = 0, int minute = 0, int second = 0,
                                             int millisecond = 0, DateTimeKind kind = DateTimeKind::Unspecified);

    static constexpr DateTime MinValue() { return DateTime(); }
    static DateTime MaxValue() { return DateTime(MaxTicks); }
    static DateTime UnixEpoch() { return DateTime(UnixEpochTicks, DateTimeKind::Utc); }

    // The device clock (WallClock): local now, UTC now, and local midnight of today.
    static DateTime Now();
    static DateTime UtcNow();
    static DateTime Today();

    // UTC date-times of Unix time stamps; stamps outside the representable years are clamped with an error.
    static DateTime FromUnixTimeSeconds(int64_t seconds);
    static DateTime FromUnixTimeMilliseconds(int64_t milliseconds);
    static DateTime FromTimePoint(std::chrono::system_clock::time_point point);

    // Unix time of this instant, rounded down to whole seconds or milliseconds. Utc values are taken as they are;
    // Local and Unspecified values are read as local time first.
    int64_t ToUnixTimeSeconds() const;
    int64_t ToUnixTimeMilliseconds() const;
    std::chrono::system_clock::time_point ToTimePoint() const;

    // Local and Unspecified values are converted from local time (Utc is returned as it is); the result is Utc.
    DateTime ToUniversalTime() const;
    // Utc and Unspecified values are converted from UTC (Local is returned as it is); the result is Local.
    DateTime ToLocalTime() const;
    static DateTime SpecifyKind(DateTime value, DateTimeKind kind) { return DateTime(value._ticks, kind); }

    constexpr int64_t Ticks() const { return _ticks; }
    constexpr DateTimeKind Kind() const { return _kind; }
    int Year() const;
    int Month() const;
    int Day() const;
    int Hour() const { return static_cast<int>(_ticks / TimeSpan::TicksPerHour % 24); }
    int Minute() const { return static_cast<int>(_ticks / TimeSpan::TicksPerMinute % 60); }
    int Second() const { return static_cast<int>(_ticks / TimeSpan::TicksPerSecond % 60); }
    int Millisecond() const { return static_cast<int>(_ticks / TimeSpan::TicksPerMillisecond % 1000); }
    engine::DayOfWeek DayOfWeek() const;
    int DayOfYear() const;
    // Midnight at the start of this day, same kind.
    DateTime Date() const;
    TimeSpan TimeOfDay() const { return TimeSpan(_ticks % TimeSpan::TicksPerDay); }

    // Fractional amounts are rounded to the nearest tick. The kind is kept.
    DateTime Add(TimeSpan span) const;
    DateTime AddTicks(int64_t ticks) const;
    DateTime AddMilliseconds(double milliseconds) const;
    DateTime AddSeconds(double seconds) const;
    DateTime AddMinutes(double minutes) const;
    DateTime AddHours(double hours) const;
    DateTime AddDays(double days) const;
    // Calendar months and years; the day is clipped to the length of the target month (31 Jan + 1 month = 28/29 Feb).
    DateTime AddMonths(int months) const;
    DateTime AddYears(int years) const;

    DateTime operator+(TimeSpan span) const { return Add(span); }
    DateTime operator-(TimeSpan span) const { return Add(-span); }
    TimeSpan operator-(const DateTime& other) const { return TimeSpan(_ticks - other._ticks); }
    DateTime& operator+=(TimeSpan span) { return *this = Add(span); }
    DateTime& operator-=(TimeSpan span) { return *this = Add(-span); }

    constexpr bool operator==(const DateTime& other) const { return _ticks == other._ticks; }
    constexpr std::strong_ordering operator<=>(const DateTime& other) const { return _ticks <=> other._ticks; }

    // 0 (with an error logged) for a month outside 1..12 or a year outside 1..9999.
    static int DaysInMonth(int year, int month);
    static bool IsLeapYear(int year);

    // en-US formats, see FormatDateTime.h. TryFormat gives nullopt for a bad format, ToString the format itself.
    std::optional<std::string> TryFormat(std::string_view format) const;
    std::string ToString(std::string_view format) const;
    std::string ToString() const { return ToString("G"); }

private:
    int64_t _ticks = 0;
    DateTimeKind _kind = DateTimeKind::Unspecified;
};

} // namespace engine
