/*
 * Turns a time span into text in two steps: Split breaks the ticks into a sign and non-negative
 * components, then Standard or Custom lays them out. Write sends an empty format or a single
 * letter to Standard and anything longer to Custom, which consumes the pattern one run of equal
 * characters at a time. Standard writes the minus sign; Custom works from the magnitudes alone.
 */
#include "engine/log/FormatTimeSpan.h"

#include "engine/log/FormatPattern.h"
#include "engine/time/TimeSpan.h"

namespace engine {
namespace {

// Also the upper bound for `length` in AppendFraction, which keeps the exponent passed to
// PowerOfTen from going negative.
constexpr int MaxSpanFractionDigits = 7;
constexpr int MaxDayDigits = 8;

// The magnitude of each component; taken component by component so that MinValue needs no negation.
struct Parts {
    bool negative = false;
    int64_t days = 0;
    int hours = 0;
    int minutes = 0;
    int seconds = 0;
    int64_t fraction = 0; // ticks within the second
};

// Division and remainder truncate toward zero, so each component of a negative span is itself zero
// or negative and can be flipped on its own. Minus 90 minutes gives -1 hour and -90 % 60 = -30
// minutes, kept as 1 and 30 with `negative` set.
Parts Split(const TimeSpan& value) {
    int64_t ticks = value.Ticks();
    auto magnitude = [](int64_t v) { return v < 0 ? -v : v; };
    Parts p;
    p.negative = ticks < 0;
    p.days = magnitude(ticks / TimeSpan::TicksPerDay);
    p.hours = static_cast<int>(magnitude(ticks / TimeSpan::TicksPerHour % 24));
    p.minutes = static_cast<int>(magnitude(ticks / TimeSpan::TicksPerMinute % 60));
    p.seconds = static_cast<int>(magnitude(ticks / TimeSpan::TicksPerSecond % 60));
    p.fraction = magnitude(ticks % TimeSpan::TicksPerSecond);
    return p;
}

int64_t PowerOfTen(int exponent) {
    int64_t result = 1;
    while (exponent-- > 0)
        result *= 10;
    return result;
}

// Fraction digits: `length` of them, or with trailing zeros dropped (and nothing at all for zero) when trimmed.
void AppendFraction(std::string& out, int64_t fraction, int length, bool trimmed) {
    // Cuts digits off without rounding: 1234567 with length 3 is divided by 10000 and gives 123.
    int64_t value = fraction / PowerOfTen(MaxSpanFractionDigits - length);
    if (!trimmed) {
        FormatPattern::AppendPadded(out, value, length);
        return;
    }
    // Each dropped zero also shortens the width, so leading zeros survive the padding: 500000 at
    // length 7 becomes 5 at length 2 and is written "05".
    while (length > 0 && value % 10 == 0) {
        value /= 10;
        --length;
    }
    if (length > 0)
        FormatPattern::AppendPadded(out, value, length);
}

std::string Standard(const Parts& p, char letter) {
    std::string out = p.negative ? "-" : "";
    // 'G' writes the days even when they are zero; the other letters leave them out, and separate
    // them with ':' for 'g' or '.' for 'c' when present.
    if (letter == 'G') {
        FormatPattern::AppendPadded(out, p.days, 1);
        out += ':';
    } else if (p.days != 0) {
        FormatPattern::AppendPadded(out, p.days, 1);
        out += letter == 'g' ? ':' : '.';
    }
    FormatPattern::AppendPadded(out, p.hours, letter == 'g' ? 1 : 2);
    out += ':';
    FormatPattern::AppendPadded(out, p.minutes, 2);
    out += ':';
    FormatPattern::AppendPadded(out, p.seconds, 2);
    if (letter == 'G' || p.fraction != 0) {
        out += '.';
        // Only 'g' trims, so half a second ends in ".5" there and in ".5000000" with 'c' and 'G'.
        AppendFraction(out, p.fraction, MaxSpanFractionDigits, letter == 'g');
    }
    return out;
}

// May leave partial text in `out` when it returns false; Write then discards the string.
bool Custom(std::string& out, const Parts& p, std::string_view format) {
    for (size_t pos = 0; pos < format.size();) {
        char c = format[pos];
        int length = FormatPattern::RunLength(format, pos);
        switch (c) {
        case 'd':
            if (length > MaxDayDigits)
                return false;
            FormatPattern::AppendPadded(out, p.days, length);
            break;
        case 'h':
        case 'm':
        case 's':
            if (length > 2)
                return false;
            FormatPattern::AppendPadded(out, c == 'h' ? p.hours : c == 'm' ? p.minutes : p.seconds, length);
            break;
        case 'f':
        case 'F':
            if (length > MaxSpanFractionDigits)
                return false;
            AppendFraction(out, p.fraction, length, c == 'F');
            break;
        case '\'':
        case '"':
            if (!FormatPattern::AppendQuoted(out, format, pos))
                return false;
            // AppendQuoted has already moved `pos` past the closing quote, so the step by `length`
            // below must be skipped.
            continue;
        case '\\':
            if (pos + 1 >= format.size())
                return false;
            out += format[pos + 1];
            pos += 2;
            continue;
        case '%':
            // "%h" is the custom "h" on its own (a lone letter would be a standard format).
            if (pos + 1 >= format.size() || format[pos + 1] == '%')
                return false;
            // Passes on exactly one character, and "%%" was refused above, so the recursion goes
            // one level deep at most.
            if (!Custom(out, p, format.substr(pos + 1, 1)))
                return false;
            pos += 2;
            continue;
        default:
            // Unlike date-time formats, every literal must be quoted or escaped.
            return false;
        }
        pos += length;
    }
    return true;
}

} // namespace

std::optional<std::string> FormatTimeSpan::Write(const TimeSpan& value, std::string_view format) {
    Parts parts = Split(value);
    if (format.empty())
        return Standard(parts, 'c');
    if (format.size() == 1) {
        switch (format[0]) {
        case 'c':
        case 't':
        case 'T':
            return Standard(parts, 'c');
        case 'g':
        case 'G':
            return Standard(parts, format[0]);
        default:
            return std::nullopt;
        }
    }
    std::string out;
    if (!Custom(out, parts, format))
        return std::nullopt;
    return out;
}

} // namespace engine
