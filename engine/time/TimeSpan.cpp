/*
 * Builds and combines tick counts so that a result outside int64 ends at the nearest limit with a
 * logged error. Integer paths detect overflow with compiler builtins; fractional ones go through
 * double and share one rounding and range check. Formatting is delegated to FormatTimeSpan.
 */
#include "engine/time/TimeSpan.h"

#include "engine/log/FormatTimeSpan.h"
#include "engine/log/Log.h"

#include <cmath>

namespace engine {
namespace {

TimeSpan Saturated(bool positive, std::string_view what) {
    Log::Error(std::string("TimeSpan::") + std::string(what) + ": result out of range, saturated");
    return positive ? TimeSpan::MaxValue() : TimeSpan::MinValue();
}

// Rounds a tick count held in a double to the nearest tick, saturating outside the int64 range.
TimeSpan FromDoubleTicks(double ticks, std::string_view what) {
    if (std::isnan(ticks)) {
        Log::Error(std::string("TimeSpan::") + std::string(what) + ": not a number, using zero");
        return TimeSpan::Zero();
    }
    constexpr double limit = 9223372036854775808.0; // 2^63
    // The bounds differ because -2^63 is a valid int64 while 2^63 is one past the largest.
    // INT64_MAX itself would round up to 2^63 as a double, so the test must be >=.
    if (ticks >= limit || ticks < -limit)
        return Saturated(ticks > 0, what);
    return TimeSpan(std::llround(ticks));
}

} // namespace

TimeSpan::TimeSpan(int hours, int minutes, int seconds) : TimeSpan(0, hours, minutes, seconds, 0) {}

TimeSpan::TimeSpan(int days, int hours, int minutes, int seconds, int milliseconds) {
    // In milliseconds first: the int arguments cannot overflow that, only the conversion to ticks can.
    int64_t total =
        (int64_t{days} * 86'400 + int64_t{hours} * 3'600 + int64_t{minutes} * 60 + seconds) * 1'000 + milliseconds;
    // For example, 2147483647 days is about 1.9e17 ms, which fits, but about 1.9e21 ticks, which
    // does not and becomes MaxValue.
    if (__builtin_mul_overflow(total, TicksPerMillisecond, &_ticks))
        _ticks = Saturated(total > 0, "TimeSpan").Ticks();
}

TimeSpan TimeSpan::FromDays(double days) {
    return FromDoubleTicks(days * TicksPerDay, "FromDays");
}
TimeSpan TimeSpan::FromHours(double hours) {
    return FromDoubleTicks(hours * TicksPerHour, "FromHours");
}
TimeSpan TimeSpan::FromMinutes(double minutes) {
    return FromDoubleTicks(minutes * TicksPerMinute, "FromMinutes");
}
TimeSpan TimeSpan::FromSeconds(double seconds) {
    return FromDoubleTicks(seconds * TicksPerSecond, "FromSeconds");
}
TimeSpan TimeSpan::FromMilliseconds(double milliseconds) {
    return FromDoubleTicks(milliseconds * TicksPerMillisecond, "FromMilliseconds");
}

TimeSpan TimeSpan::Duration() const {
    return _ticks < 0 ? -*this : *this;
}

TimeSpan TimeSpan::operator+(TimeSpan other) const {
    int64_t result = 0;
    // A sum overflows only when both operands have the same sign, so either one's sign tells which
    // limit was passed.
    if (__builtin_add_overflow(_ticks, other._ticks, &result))
        return Saturated(other._ticks > 0, "operator+");
    return TimeSpan(result);
}

TimeSpan TimeSpan::operator-(TimeSpan other) const {
    int64_t result = 0;
    // A difference overflows only when the signs differ: taking away a negative span can only pass
    // the upper limit.
    if (__builtin_sub_overflow(_ticks, other._ticks, &result))
        return Saturated(other._ticks < 0, "operator-");
    return TimeSpan(result);
}

TimeSpan TimeSpan::operator-() const {
    // INT64_MIN has no positive counterpart, so negating it would be undefined behaviour.
    if (_ticks == INT64_MIN)
        return Saturated(true, "negation");
    return TimeSpan(-_ticks);
}

TimeSpan TimeSpan::operator*(double factor) const {
    // Ticks pass through double, so spans beyond 2^53 ticks (about 28.5 years) can lose their
    // lowest digits even with a factor of 1.
    return FromDoubleTicks(std::round(static_cast<double>(_ticks) * factor), "operator*");
}

TimeSpan TimeSpan::operator/(double divisor) const {
    // A zero divisor does not trap: a nonzero span becomes infinite and saturates, while a zero
    // span gives NaN and so Zero.
    return FromDoubleTicks(std::round(static_cast<double>(_ticks) / divisor), "operator/");
}

std::optional<std::string> TimeSpan::TryFormat(std::string_view format) const {
    return FormatTimeSpan::Write(*this, format);
}

std::string TimeSpan::ToString(std::string_view format) const {
    std::optional<std::string> text = TryFormat(format);
    return text ? std::move(*text) : std::string(format);
}

} // namespace engine
