/*
 * Writes a date in two stages: a one-character format is swapped for a full pattern, then one
 * left-to-right scan expands the pattern into text. The value is split into plain numbers before
 * the scan, and only the offset letters go back to the DateTime itself. A bad pattern makes the
 * scan return false partway, and Write then drops the partial text and returns nullopt.
 */
#include "engine/log/FormatDateTime.h"

#include "engine/log/FormatPattern.h"
#include "engine/time/DateTime.h"

namespace engine {
namespace {

// The order has to match the numbers DayOfWeek() casts to, with Sunday as 0. Short names are cut
// from the first three letters, so each entry needs at least three.
constexpr const char* DayNames[7] = {"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"};
constexpr const char* MonthNames[12] = {"January", "February", "March",     "April",   "May",      "June",
                                        "July",    "August",   "September", "October", "November", "December"};
// The scan reads the ticks within a second as a seven-digit number, so this must agree with
// TicksPerSecond.
constexpr int MaxFractionDigits = 7;

// The fields of the value, split once.
struct Fields {
    DateTime value;
    int year = 1;
    int month = 1;
    int day = 1;
    int hour = 0;
    int minute = 0;
    int second = 0;
    int64_t fraction = 0; // ticks within the second
    int dayOfWeek = 0;
};

Fields Split(const DateTime& value) {
    Fields f;
    f.value = value;
    f.year = value.Year();
    f.month = value.Month();
    f.day = value.Day();
    f.hour = value.Hour();
    f.minute = value.Minute();
    f.second = value.Second();
    f.fraction = value.Ticks() % TimeSpan::TicksPerSecond;
    f.dayOfWeek = static_cast<int>(value.DayOfWeek());
    return f;
}

// An empty result means the letter is unknown. Quotes keep letters such as the M in GMT from being
// read as fields. 'U' shares the pattern of 'F' because its conversion happens in Write.
std::string_view StandardPattern(char letter) {
    switch (letter) {
    case 'd':
        return "M/d/yyyy";
    case 'D':
        return "dddd, MMMM d, yyyy";
    case 'f':
        return "dddd, MMMM d, yyyy h:mm tt";
    case 'F':
    case 'U':
        return "dddd, MMMM d, yyyy h:mm:ss tt";
    case 'g':
        return "M/d/yyyy h:mm tt";
    case 'G':
        return "M/d/yyyy h:mm:ss tt";
    case 'm':
    case 'M':
        return "MMMM d";
    case 'o':
    case 'O':
        return "yyyy'-'MM'-'dd'T'HH':'mm':'ss'.'fffffffK";
    case 'r':
    case 'R':
        return "ddd, dd MMM yyyy HH':'mm':'ss 'GMT'";
    case 's':
        return "yyyy'-'MM'-'dd'T'HH':'mm':'ss";
    case 't':
        return "h:mm tt";
    case 'T':
        return "h:mm:ss tt";
    case 'u':
        return "yyyy'-'MM'-'dd HH':'mm':'ss'Z'";
    case 'y':
    case 'Y':
        return "MMMM yyyy";
    default:
        return {};
    }
}

// Utc values are at +00:00; Local and Unspecified ones at the local zone's offset for that wall-clock time.
TimeSpan OffsetOf(const DateTime& value) {
    if (value.Kind() == DateTimeKind::Utc)
        return TimeSpan::Zero();
    // Relabelling as Local makes an Unspecified value convert like a local one. The difference is
    // the offset: 14:00 local that is 12:00 UTC gives +2 hours.
    DateTime local = DateTime::SpecifyKind(value, DateTimeKind::Local);
    return local - local.ToUniversalTime();
}

void AppendOffset(std::string& out, TimeSpan offset, int length) {
    // The sign is written first and then removed, so that / and % work on a positive number: -210
    // minutes gives "-3", "-03" or "-03:30" for lengths 1, 2 and 3.
    int64_t minutes = offset.Ticks() / TimeSpan::TicksPerMinute;
    out += minutes < 0 ? '-' : '+';
    if (minutes < 0)
        minutes = -minutes;
    FormatPattern::AppendPadded(out, minutes / 60, length == 1 ? 1 : 2);
    if (length >= 3) {
        out += ':';
        FormatPattern::AppendPadded(out, minutes % 60, 2);
    }
}

// Each case either leaves in `length` how much of the pattern it used, or moves pos itself and
// continues. On false, `out` keeps what was already written.
bool Custom(std::string& out, const Fields& f, std::string_view format) {
    for (size_t pos = 0; pos < format.size();) {
        char c = format[pos];
        int length = FormatPattern::RunLength(format, pos);
        switch (c) {
        case 'y':
            if (length <= 2)
                FormatPattern::AppendPadded(out, f.year % 100, length);
            else
                FormatPattern::AppendPadded(out, f.year, length);
            break;
        case 'M':
            if (length <= 2)
                FormatPattern::AppendPadded(out, f.month, length);
            else
                out += length == 3 ? std::string_view(MonthNames[f.month - 1], 3) : MonthNames[f.month - 1];
            break;
        case 'd':
            if (length <= 2)
                FormatPattern::AppendPadded(out, f.day, length);
            else
                out += length == 3 ? std::string_view(DayNames[f.dayOfWeek], 3) : DayNames[f.dayOfWeek];
            break;
        case 'h':
            // Hours 0 and 12 both show as 12, and 13 shows as 1. Runs longer than two letters
            // still give two digits.
            FormatPattern::AppendPadded(out, f.hour % 12 == 0 ? 12 : f.hour % 12, std::min(length, 2));
            break;
        case 'H':
            FormatPattern::AppendPadded(out, f.hour, std::min(length, 2));
            break;
        case 'm':
            FormatPattern::AppendPadded(out, f.minute, std::min(length, 2));
            break;
        case 's':
            FormatPattern::AppendPadded(out, f.second, std::min(length, 2));
            break;
        case 'f':
        case 'F': {
            if (length > MaxFractionDigits)
                return false;
            // Digits are cut, not rounded. With 1200000 ticks (0.12 s), "fff" divides four times
            // to 120 and writes "120", while "FFF" also drops the zero and writes "12". Padding to
            // `digits` keeps leading zeros, so 0.05 s as "ff" is "05".
            int64_t value = f.fraction;
            for (int i = length; i < MaxFractionDigits; ++i)
                value /= 10;
            int digits = length;
            if (c == 'F') {
                while (digits > 0 && value % 10 == 0) {
                    value /= 10;
                    --digits;
                }
            }
            // Only F can reach zero digits. The '.' is looked for in the output, so "ss.FFF" on a
            // whole second ends after the seconds.
            if (digits > 0)
                FormatPattern::AppendPadded(out, value, digits);
            else if (!out.empty() && out.back() == '.')
                out.pop_back();
            break;
        }
        case 't':
            out += length == 1 ? (f.hour < 12 ? "A" : "P") : (f.hour < 12 ? "AM" : "PM");
            break;
        case 'g':
            out += "A.D.";
            break;
        case 'z':
            AppendOffset(out, OffsetOf(f.value), length);
            break;
        case 'K':
            // Each K stands alone.
            length = 1;
            if (f.value.Kind() == DateTimeKind::Utc)
                out += 'Z';
            else if (f.value.Kind() == DateTimeKind::Local)
                AppendOffset(out, OffsetOf(f.value), 3);
            break;
        case ':':
        case '/':
            length = 1;
            out += c;
            break;
        case '\'':
        case '"':
            // AppendQuoted has to move pos past the closing quote, since `continue` skips the
            // advance at the bottom of the loop.
            if (!FormatPattern::AppendQuoted(out, format, pos))
                return false;
            continue;
        case '\\':
            if (pos + 1 >= format.size())
                return false;
            // One byte is copied here; the remaining bytes of a multi-byte character go through
            // the default case unchanged.
            out += format[pos + 1];
            pos += 2;
            continue;
        case '%':
            if (pos + 1 >= format.size() || format[pos + 1] == '%')
                return false;
            // The recursion skips Write's standard lookup, so "%d" is the day number and not the
            // short date. Since "%%" is refused, it goes only one level deep.
            if (!Custom(out, f, format.substr(pos + 1, 1)))
                return false;
            pos += 2;
            continue;
        default:
            length = 1;
            out += c;
            break;
        }
        pos += length;
    }
    return true;
}

} // namespace

std::optional<std::string> FormatDateTime::Write(const DateTime& value, std::string_view format) {
    if (format.empty())
        format = "G";
    DateTime shown = value;
    // A single character is never treated as literal text: "x" is refused here, while "xx" is
    // custom and copied.
    if (format.size() == 1) {
        char letter = format[0];
        format = StandardPattern(letter);
        if (format.empty())
            return std::nullopt;
        // This has to come before Split, so that every field is taken from the UTC time.
        if (letter == 'U')
            shown = value.ToUniversalTime();
    }
    std::string out;
    if (!Custom(out, Split(shown), format))
        return std::nullopt;
    return out;
}

} // namespace engine
