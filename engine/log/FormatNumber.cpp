/*
 * Formats integers and floating-point values, mostly by way of one decimal form: a digit string
 * with a power of ten, on which rounding and layout work without binary arithmetic. The integer
 * entry points lead into Integer and the floating ones into Floating, where ParseStandard tells a
 * letter with a precision from a custom picture. Standard letters are laid out by Decimals and
 * General, pictures by Custom. Numbers have to be rounded before layout, because the layout
 * helpers only read digits. A nullopt means that the format does not suit the value.
 */
#include "engine/log/FormatNumber.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <vector>

namespace engine {
namespace {

constexpr int MaxPrecision = 999;
// The two round-trip limits do not round anything. They are the least count of integer digits that
// General writes out before it turns to an exponent: as a double, 1e14 prints 100000000000000 and
// 1e15 prints 1E+15.
constexpr int DoubleRoundTripDigits = 15;
constexpr int SingleRoundTripDigits = 7;
// Custom pictures see a floating value only after it is rounded to this many significant digits,
// which hides the binary tail of a value like 0.1.
constexpr int DoubleCustomDigits = 15;
constexpr int SingleCustomDigits = 7;
// Longer than one byte, so ParseSection compares a slice of the format and steps by its size.
constexpr std::string_view PerMille = "\xE2\x80\xB0";

// A decimal number as 0.d1d2d3... x 10^scale. The digits carry no leading or trailing zeros; zero has none at all.
struct Decimal {
    // 12.5 is "125" with scale 2, 1200 is "12" with scale 4, and 0.05 is "5" with scale -1.
    std::string digits;
    int scale = 0;
    // May stay true when the number is or becomes zero; output code asks ShowsMinus instead.
    bool negative = false;

    bool IsZero() const { return digits.empty(); }
    // Positions outside the stored digits read as '0' on both sides, so callers can ask for places
    // before the first digit or after the last without checking.
    char DigitAt(int index) const {
        return index >= 0 && index < static_cast<int>(digits.size()) ? digits[index] : '0';
    }
    bool ShowsMinus() const { return negative && !IsZero(); }
};

// Restores the digit rules after any change. Leading zeros lower the scale as they go, trailing
// ones do not: "0050" with scale 4 becomes "5" with scale 2. The sign is left alone.
void Normalize(Decimal& n) {
    size_t first = n.digits.find_first_not_of('0');
    if (first == std::string::npos) {
        n.digits.clear();
        n.scale = 0;
        return;
    }
    n.digits.erase(0, first);
    n.scale -= static_cast<int>(first);
    n.digits.erase(n.digits.find_last_not_of('0') + 1);
}

// Keeps `count` digits from the first significant one, rounding half away from zero (the digits are exact, so a
// dropped first digit of 5 or more means at least half).
void RoundTo(Decimal& n, int count) {
    if (count >= static_cast<int>(n.digits.size()))
        return;
    // A negative count means that the first digit lies at least two places below the last kept
    // one, too small to round up. A count of 0 can still round up: 0.006 to two decimals has scale
    // -2, so its 6 turns into "1" with scale -1, which is 0.01.
    if (count < 0) {
        n.digits.clear();
        n.scale = 0;
        return;
    }
    bool up = n.digits[count] >= '5';
    n.digits.resize(count);
    if (up) {
        // The carry runs left over nines, which become dropped zeros: 1.996 cut to "199" ends as
        // "2". When all kept digits are nines, as in 9.99 cut to "99", the result is "1" with the
        // scale one higher, which is 10.
        int i = count - 1;
        while (i >= 0 && n.digits[i] == '9')
            --i;
        if (i < 0) {
            n.digits = "1";
            n.scale += 1;
        } else {
            n.digits[i] += 1;
            n.digits.resize(i + 1);
        }
    }
    Normalize(n);
}

Decimal FromMagnitude(uint64_t magnitude, bool negative) {
    Decimal n;
    n.negative = negative;
    n.digits = std::to_string(magnitude);
    n.scale = static_cast<int>(n.digits.size());
    Normalize(n);
    return n;
}

// Reads the output of to_chars in scientific form ("d.ddde+XX").
Decimal FromScientific(const char* begin, const char* end, bool negative) {
    Decimal n;
    n.negative = negative;
    const char* p = begin;
    for (; p != end && *p != 'e'; ++p)
        if (*p >= '0' && *p <= '9')
            n.digits += *p;
    int exponent = 0;
    if (p != end) {
        ++p;
        // from_chars takes a leading '-' but not a '+', so the plus has to be stepped over.
        if (p != end && *p == '+')
            ++p;
        std::from_chars(p, end, exponent);
    }
    // Scientific form has its point after the first digit, Decimal has it before: 1.25e+02 becomes
    // "125" with scale 3.
    n.scale = exponent + 1;
    Normalize(n);
    return n;
}

// Every finite double has a finite decimal expansion: a value whose lowest mantissa bit is worth 2^-k has exactly k
// digits after the point, so fixed notation with that many decimals is the whole value, with nothing made up.
Decimal ExactDigits(double value) {
    Decimal n;
    n.negative = std::signbit(value);
    if (value == 0.0)
        return n;
    int exponent = 0;
    // frexp returns a fraction from 0.5 up to 1, so the lowest of the 53 mantissa bits is worth
    // 2^(exponent - 53). For 0.1 the exponent is -3 and 56 decimals are asked for; spare zeros go
    // in Normalize.
    std::frexp(value, &exponent);
    int decimals = std::max(0, std::numeric_limits<double>::digits - exponent);
    // At most 309 integer digits, or "0." and 1074 + 53 decimals for the smallest subnormal.
    char buffer[1200];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, std::fabs(value), std::chars_format::fixed, decimals);
    if (result.ec != std::errc())
        return n;
    size_t point = std::string_view(buffer, result.ptr - buffer).find('.');
    n.digits.reserve(result.ptr - buffer);
    for (const char* p = buffer; p != result.ptr; ++p)
        if (*p != '.')
            n.digits += *p;
    // Without decimals to_chars writes no point, and every digit is an integer digit. A text
    // starting "0.05" gives digits "005" with scale 1, which Normalize turns into "5..." with
    // scale -1.
    n.scale = static_cast<int>(point == std::string_view::npos ? n.digits.size() : point);
    Normalize(n);
    return n;
}

// The fewest digits that read back as the same value of the value's own type.
template <class T> Decimal ShortestDigits(T value) {
    Decimal n;
    n.negative = std::signbit(value);
    if (value == 0)
        return n;
    char buffer[64];
    // Without a precision, to_chars gives the shortest text for the type it is handed. T must
    // therefore stay float for a float: 0.1f gives 0.1, but widened to double it would give
    // 0.10000000149011612.
    auto result = std::to_chars(buffer, buffer + sizeof buffer, std::fabs(value), std::chars_format::scientific);
    return FromScientific(buffer, result.ptr, n.negative);
}

struct StandardFormat {
    // False sends the caller to the custom path; true with `valid` false makes it return nullopt.
    // A precision of -1 means none was given, which differs from 0.
    bool isStandard = false;
    bool valid = true;
    char letter = 'G';
    int precision = -1;
};

StandardFormat ParseStandard(std::string_view format) {
    StandardFormat s;
    if (format.empty()) {
        s.isStandard = true;
        return s;
    }
    char first = format[0];
    if (!((first >= 'A' && first <= 'Z') || (first >= 'a' && first <= 'z')))
        return s;
    // Anything but digits after the letter makes the whole format a custom picture, so "N2" is
    // standard while "N2x" is not.
    for (size_t i = 1; i < format.size(); ++i)
        if (format[i] < '0' || format[i] > '9')
            return s;
    s.isStandard = true;
    s.letter = first;
    if (format.size() > 1) {
        // More than three digits are refused before parsing, so the precision read below cannot
        // pass MaxPrecision.
        if (format.size() > 4) {
            s.valid = false;
            return s;
        }
        int precision = 0;
        std::from_chars(format.data() + 1, format.data() + format.size(), precision);
        s.precision = precision;
        s.valid = precision <= MaxPrecision;
    }
    return s;
}

char Upper(char c) {
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

void AppendExponent(std::string& out, int exponent, char letter, int minDigits, bool plusSign) {
    out += letter;
    if (exponent < 0)
        out += '-';
    else if (plusSign)
        out += '+';
    // Widened before negating, because the lowest int has no positive counterpart. The digit count
    // is a minimum: 5 with three digits is "005", and a longer exponent is written whole.
    std::string digits = std::to_string(exponent < 0 ? -static_cast<int64_t>(exponent) : exponent);
    if (static_cast<int>(digits.size()) < minDigits)
        out.append(minDigits - digits.size(), '0');
    out += digits;
}

// The integer part and `decimals` fraction digits of a number already rounded to that many decimals.
std::string FixedBody(const Decimal& n, int decimals, bool grouped) {
    // Writes the magnitude only; callers put the sign in front. A number below 1 still gets one
    // "0" before the point.
    std::string out;
    int integerDigits = std::max(n.scale, 0);
    if (integerDigits == 0)
        out += '0';
    for (int i = 0; i < integerDigits; ++i) {
        out += n.DigitAt(i);
        int placesLeft = integerDigits - 1 - i;
        // A comma follows a digit when a multiple of three places is left: in 1234567 that is
        // after the 1 (six left) and after the 4 (three left).
        if (grouped && placesLeft > 0 && placesLeft % 3 == 0)
            out += ',';
    }
    if (decimals > 0) {
        out += '.';
        for (int i = 0; i < decimals; ++i)
            out += n.DigitAt(n.scale + i);
    }
    return out;
}

std::string Exponential(Decimal n, int decimals, char letter) {
    // One digit stands before the point, hence decimals + 1. 12345 with two decimals is cut to
    // "123" with scale 5 and prints 1.23E+004.
    RoundTo(n, decimals + 1);
    std::string out = n.ShowsMinus() ? "-" : "";
    out += n.DigitAt(0);
    if (decimals > 0) {
        out += '.';
        for (int i = 1; i <= decimals; ++i)
            out += n.DigitAt(i);
    }
    // Zero has scale 0, which would otherwise print an exponent of -1.
    AppendExponent(out, n.IsZero() ? 0 : n.scale - 1, letter == 'e' ? 'e' : 'E', 3, true);
    return out;
}

// Plain digits unless the exponent is below -5 or beyond maxDigits; the number is already rounded.
std::string General(const Decimal& n, int maxDigits, char letter) {
    std::string out = n.ShowsMinus() ? "-" : "";
    int point = n.scale;
    // The exponent is scale - 1. 0.0001 has scale -3 and stays plain; 0.00001 has scale -4 and
    // prints as 1E-05.
    bool scientific = point > maxDigits || point < -3;
    if (scientific)
        point = 1;
    int next = 0;
    int count = static_cast<int>(n.digits.size());
    if (point > 0) {
        for (; next < point; ++next)
            out += n.DigitAt(next);
    } else {
        out += '0';
    }
    // A negative point is the number of zeros between the point and the first digit: 0.05 has -1
    // and gets one. A whole number has no digits left by now and gets no point.
    if (next < count || point < 0) {
        out += '.';
        for (int i = point; i < 0; ++i)
            out += '0';
        for (; next < count; ++next)
            out += n.digits[next];
    }
    if (scientific)
        AppendExponent(out, n.scale - 1, letter == 'g' ? 'e' : 'E', 2, true);
    return out;
}

// N, F, P, C and E, shared by every numeric type.
std::optional<std::string> Decimals(Decimal n, char letter, int precision) {
    switch (Upper(letter)) {
    case 'F':
    case 'N': {
        int decimals = precision < 0 ? 2 : precision;
        // RoundTo counts significant digits, so the scale turns decimals into that count: 1234.567
        // with two decimals keeps 4 + 2 digits and gives 1234.57.
        RoundTo(n, n.scale + decimals);
        return (n.ShowsMinus() ? "-" : "") + FixedBody(n, decimals, Upper(letter) == 'N');
    }
    case 'P': {
        int decimals = precision < 0 ? 2 : precision;
        // Multiplying by 100 comes before rounding, so that the decimals are those of the
        // percentage: 0.1256 with one decimal gives 12.6%. Zero has to keep scale 0, or FixedBody
        // would write two integer zeros.
        if (!n.IsZero())
            n.scale += 2;
        RoundTo(n, n.scale + decimals);
        return (n.ShowsMinus() ? "-" : "") + FixedBody(n, decimals, true) + "%";
    }
    case 'C': {
        int decimals = precision < 0 ? 2 : precision;
        RoundTo(n, n.scale + decimals);
        return (n.ShowsMinus() ? "-$" : "$") + FixedBody(n, decimals, true);
    }
    case 'E':
        return Exponential(std::move(n), precision < 0 ? 6 : precision, letter);
    default:
        return std::nullopt;
    }
}

// ---- custom formats ----

struct CustomToken {
    enum class Kind { Digit, Point, Percent, PerMille, Literal, Exponent };
    Kind kind = Kind::Literal;
    // Used by Literal tokens only. It points into the format string, so tokens must not outlive
    // it.
    std::string_view text;
    char letter = 'E';
    bool plusSign = false;
    int exponentDigits = 1;
};

struct CustomSection {
    std::vector<CustomToken> tokens;
    int integerPlaces = 0;
    int fractionPlaces = 0;
    // The minimums come from '0' places, while the place counts include '#' as well. A digit
    // missing at a '#' place writes nothing.
    int minIntegerDigits = 0;
    int minFractionDigits = 0;
    bool grouped = false;
    // Power of ten applied to the value before rounding: +2 for each percent sign, +3 for each per
    // mille sign, -3 for each scaling comma.
    int scaleShift = 0;
    bool scientific = false;
};

// Splits "positive;negative;zero"; a ';' inside quotes or after a backslash belongs to its section.
std::vector<std::string_view> SplitSections(std::string_view format) {
    // Gives one to three sections, empty ones included, so that the position keeps its meaning and
    // the first can always be read.
    std::vector<std::string_view> sections;
    size_t start = 0;
    for (size_t i = 0; i < format.size(); ++i) {
        char c = format[i];
        if (c == '\'' || c == '"') {
            size_t close = format.find(c, i + 1);
            // An unclosed quote takes the rest of the format, and a ';' in it no longer separates.
            i = close == std::string_view::npos ? format.size() : close;
        } else if (c == '\\') {
            ++i;
        } else if (c == ';') {
            sections.push_back(format.substr(start, i - start));
            start = i + 1;
            if (sections.size() == 2)
                break;
        }
    }
    if (start <= format.size()) {
        std::string_view rest = format.substr(start);
        if (sections.size() == 2) {
            // The zero section ends at the next unquoted ';'; anything after it is ignored.
            for (size_t i = 0; i < rest.size(); ++i) {
                char c = rest[i];
                if (c == '\'' || c == '"') {
                    size_t close = rest.find(c, i + 1);
                    i = close == std::string_view::npos ? rest.size() : close;
                } else if (c == '\\') {
                    ++i;
                } else if (c == ';') {
                    rest = rest.substr(0, i);
                    break;
                }
            }
        }
        sections.push_back(rest);
    }
    return sections;
}

size_t Utf8Length(std::string_view text, size_t at) {
    unsigned char c = static_cast<unsigned char>(text[at]);
    size_t length = c < 0x80 ? 1 : c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : c >= 0xC0 ? 2 : 1;
    // Cut to the bytes that are left, so a character broken off at the end of the text cannot read
    // past it.
    return std::min(length, text.size() - at);
}

CustomSection ParseSection(std::string_view text) {
    CustomSection s;
    bool afterPoint = false;
    int firstIntegerZero = -1;
    // What a comma means depends on what follows, so the place count at the last run is kept.
    // Digits after the run mean grouping; none before the point or the end means dividing by 1000
    // per comma. "#,##0," does both: 12345678 prints as 12,346.
    int commaRunAt = -1;
    int commaRunLength = 0;
    bool hasExponent = false;
    auto literal = [&](size_t from, size_t length) {
        CustomToken t;
        t.text = text.substr(from, length);
        s.tokens.push_back(t);
    };
    for (size_t i = 0; i < text.size();) {
        char c = text[i];
        CustomToken t;
        if (c == '0' || c == '#') {
            t.kind = CustomToken::Kind::Digit;
            if (afterPoint) {
                ++s.fractionPlaces;
                // A '0' makes every fraction place up to it required, so "0.#0" always writes two
                // decimals.
                if (c == '0')
                    s.minFractionDigits = s.fractionPlaces;
            } else {
                if (c == '0' && firstIntegerZero < 0)
                    firstIntegerZero = s.integerPlaces;
                ++s.integerPlaces;
            }
            s.tokens.push_back(t);
            ++i;
        } else if (c == '.') {
            // Only the first point counts; later ones are dropped.
            if (!afterPoint) {
                afterPoint = true;
                t.kind = CustomToken::Kind::Point;
                s.tokens.push_back(t);
            }
            ++i;
        } else if (c == ',') {
            // Commas after the point or before the first digit place have no effect.
            if (!afterPoint && s.integerPlaces > 0) {
                if (commaRunAt == s.integerPlaces) {
                    ++commaRunLength;
                } else {
                    if (commaRunAt >= 0)
                        s.grouped = true;
                    commaRunAt = s.integerPlaces;
                    commaRunLength = 1;
                }
            }
            ++i;
        } else if (c == '%') {
            s.scaleShift += 2;
            t.kind = CustomToken::Kind::Percent;
            s.tokens.push_back(t);
            ++i;
        } else if (text.substr(i, PerMille.size()) == PerMille) {
            s.scaleShift += 3;
            t.kind = CustomToken::Kind::PerMille;
            s.tokens.push_back(t);
            i += PerMille.size();
        } else if (c == '\'' || c == '"') {
            size_t close = text.find(c, i + 1);
            size_t end = close == std::string_view::npos ? text.size() : close;
            literal(i + 1, end - i - 1);
            i = close == std::string_view::npos ? text.size() : close + 1;
        } else if (c == '\\') {
            if (i + 1 < text.size()) {
                size_t length = Utf8Length(text, i + 1);
                literal(i + 1, length);
                i += 1 + length;
            } else {
                ++i;
            }
        } else if (c == 'E' || c == 'e') {
            size_t j = i + 1;
            bool plus = false;
            if (j < text.size() && (text[j] == '+' || text[j] == '-')) {
                plus = text[j] == '+';
                ++j;
            }
            // An exponent needs at least one '0' after the optional sign. Otherwise the E is plain
            // text, and parsing goes on right after it, sign included.
            if (j < text.size() && text[j] == '0') {
                size_t zerosEnd = text.find_first_not_of('0', j);
                if (zerosEnd == std::string_view::npos)
                    zerosEnd = text.size();
                if (!hasExponent) {
                    hasExponent = true;
                    t.kind = CustomToken::Kind::Exponent;
                    t.letter = c;
                    t.plusSign = plus;
                    // Ten digits are enough for any int exponent; further zeros in the picture add
                    // nothing.
                    t.exponentDigits = std::min(static_cast<int>(zerosEnd - j), 10);
                    s.tokens.push_back(t);
                } else {
                    // Only the first exponent is live; the zeros of a later one are neither digit places nor
                    // exponent digits, just text.
                    literal(i, zerosEnd - i);
                }
                i = zerosEnd;
            } else {
                literal(i, 1);
                ++i;
            }
        } else {
            literal(i, 1);
            ++i;
        }
    }
    if (commaRunAt >= 0) {
        if (commaRunAt == s.integerPlaces)
            s.scaleShift -= 3 * commaRunLength;
        else
            s.grouped = true;
    }
    // Every place from the first '0' rightwards is required: "#0##" has its first zero at index 1
    // of 4 places, so at least three digits are written.
    s.minIntegerDigits = firstIntegerZero < 0 ? 0 : s.integerPlaces - firstIntegerZero;
    s.scientific = hasExponent;
    return s;
}

std::string RenderSection(const Decimal& n, const CustomSection& s, bool minus) {
    std::string out = minus ? "-" : "";

    // Integer digits, indexed by place (0 = units); `shown` places get written, the highest ones all at the first
    // digit place (or the point when there is none before it).
    std::string integerDigits;
    std::string fractionDigits;
    int exponent = 0;
    if (s.scientific) {
        // The integer places take the leading digits whatever the size of the number, and the
        // exponent makes up for it. 12345 with "0.00E+00" arrives as "123" with scale 5, splits
        // into "1" and "23", and gets exponent 4: 1.23E+04.
        for (int i = 0; i < s.integerPlaces; ++i)
            integerDigits += n.DigitAt(i);
        for (int i = s.integerPlaces; i < static_cast<int>(n.digits.size()); ++i)
            fractionDigits += n.digits[i];
        exponent = n.IsZero() ? 0 : n.scale - s.integerPlaces;
    } else {
        for (int i = 0; i < n.scale; ++i)
            integerDigits += n.DigitAt(i);
        for (int i = 0; i < s.fractionPlaces; ++i)
            fractionDigits += n.DigitAt(n.scale + i);
        // Trailing zeros are all cut, then refilled up to the minimum: 1.5 with "0.00#" goes from
        // "500" to "5" to "50" and prints 1.50.
        size_t last = fractionDigits.find_last_not_of('0');
        fractionDigits.erase(last == std::string::npos ? 0 : last + 1);
    }
    if (static_cast<int>(fractionDigits.size()) < s.minFractionDigits)
        fractionDigits.append(s.minFractionDigits - fractionDigits.size(), '0');
    int digitCount = static_cast<int>(integerDigits.size());
    int shown = std::max(digitCount, s.minIntegerDigits);

    auto writePlace = [&](int place) {
        out += place < digitCount ? integerDigits[digitCount - 1 - place] : '0';
        if (s.grouped && place > 0 && place % 3 == 0)
            out += ',';
    };
    bool highPlacesWritten = false;
    // A number may have more digits than the picture has places. For 123 with "0", places 2 and 1
    // are written here and place 0 by the token itself; the flag keeps this to one time.
    auto writeHighPlaces = [&] {
        if (highPlacesWritten)
            return;
        highPlacesWritten = true;
        for (int place = shown - 1; place >= s.integerPlaces; --place)
            writePlace(place);
    };

    int integerIndex = 0;
    int fractionIndex = 0;
    bool afterPoint = false;
    for (const CustomToken& t : s.tokens) {
        switch (t.kind) {
        case CustomToken::Kind::Digit:
            if (!afterPoint) {
                writeHighPlaces();
                int place = s.integerPlaces - 1 - integerIndex++;
                // A '#' place above the highest shown digit writes nothing, so 5 with "###" is
                // "5".
                if (place < shown)
                    writePlace(place);
            } else {
                if (fractionIndex < static_cast<int>(fractionDigits.size()))
                    out += fractionDigits[fractionIndex];
                ++fractionIndex;
            }
            break;
        case CustomToken::Kind::Point:
            // Covers pictures without a digit place before the point: 12.5 with ".00" prints
            // 12.50. The point itself appears only if a fraction digit follows, so 3 with "0.##"
            // is "3".
            writeHighPlaces();
            afterPoint = true;
            if (!fractionDigits.empty())
                out += '.';
            break;
        case CustomToken::Kind::Percent:
            out += '%';
            break;
        case CustomToken::Kind::PerMille:
            out += PerMille;
            break;
        case CustomToken::Kind::Literal:
            out += t.text;
            break;
        case CustomToken::Kind::Exponent:
            AppendExponent(out, exponent, t.letter, t.exponentDigits, t.plusSign);
            break;
        }
    }
    return out;
}

std::string Custom(const Decimal& value, std::string_view format) {
    std::vector<std::string_view> sections = SplitSections(format);
    // A missing or empty section falls back to the first.
    auto pick = [&](size_t wanted) { return wanted < sections.size() && !sections[wanted].empty() ? wanted : 0; };
    size_t index = pick(value.IsZero() ? 2 : value.negative ? 1 : 0);
    CustomSection section = ParseSection(sections[index]);
    Decimal n = value;
    // Shifting zero would give it a scale, and RenderSection would then write integer digits for
    // it.
    if (!n.IsZero()) {
        n.scale += section.scaleShift;
        RoundTo(n,
                section.scientific ? section.integerPlaces + section.fractionPlaces : n.scale + section.fractionPlaces);
        // Rounding can turn a small value into zero, which then takes the zero section: -0.001
        // with "0.00;(0.00);none" prints "none". Without a third section it goes back to the first
        // and prints "0.00".
        if (n.IsZero()) {
            size_t zeroIndex = pick(2);
            if (zeroIndex != index) {
                index = zeroIndex;
                section = ParseSection(sections[index]);
            }
        }
    }
    // The negative section writes the magnitude as it stands; only the first section gets a minus sign.
    return RenderSection(n, section, index == 0 && n.ShowsMinus());
}

std::optional<std::string> NonFinite(double value) {
    // NaN has to be tested first, since it compares false with 0 and would come out as "Infinity".
    if (std::isnan(value))
        return std::string("NaN");
    return std::string(value < 0 ? "-Infinity" : "Infinity");
}

// Decimal output uses the magnitude and sign, hexadecimal uses the raw two's complement bits and
// the width.
std::optional<std::string> Integer(uint64_t magnitude, bool negative, uint64_t bits, int bytes,
                                   std::string_view format) {
    StandardFormat f = ParseStandard(format);
    if (!f.isStandard)
        return Custom(FromMagnitude(magnitude, negative), format);
    if (!f.valid)
        return std::nullopt;
    switch (Upper(f.letter)) {
    case 'D': {
        std::string digits = std::to_string(magnitude);
        std::string out = negative && magnitude != 0 ? "-" : "";
        // The precision is a minimum count without the sign, so -42 as "D4" is -0042. The cast
        // keeps the comparison signed; an unsigned one would read the -1 for "not given" as a huge
        // width.
        if (static_cast<int>(digits.size()) < f.precision)
            out.append(f.precision - digits.size(), '0');
        return out + digits;
    }
    case 'X': {
        // Sign extension is masked off, so -1 from a one-byte type gives FF. Eight bytes are left
        // out because shifting a 64-bit value by 64 is undefined.
        if (bytes < 8)
            bits &= (uint64_t{1} << (bytes * 8)) - 1;
        const char* hex = f.letter == 'x' ? "0123456789abcdef" : "0123456789ABCDEF";
        std::string digits;
        // The body runs once even for 0, which gives "0" and not an empty string.
        do {
            digits.insert(digits.begin(), hex[bits & 0xF]);
            bits >>= 4;
        } while (bits != 0);
        if (static_cast<int>(digits.size()) < f.precision)
            digits.insert(0, f.precision - digits.size(), '0');
        return digits;
    }
    case 'G':
    case 'R': {
        Decimal n = FromMagnitude(magnitude, negative);
        // Without a precision an integer is written in full, however long. With one it can turn
        // scientific: 12345 as "G2" is 1.2E+04.
        if (f.precision <= 0)
            return (n.ShowsMinus() ? "-" : "") + std::to_string(magnitude);
        RoundTo(n, f.precision);
        return General(n, f.precision, f.letter);
    }
    default:
        return Decimals(FromMagnitude(magnitude, negative), f.letter, f.precision);
    }
}

template <class T> std::optional<std::string> Floating(T value, std::string_view format) {
    // Comes before the format is parsed, so NaN and the infinities ignore it, even a bad one.
    if (!std::isfinite(value))
        return NonFinite(static_cast<double>(value));
    StandardFormat f = ParseStandard(format);
    if (!f.isStandard) {
        Decimal n = ExactDigits(static_cast<double>(value));
        RoundTo(n, std::is_same_v<T, float> ? SingleCustomDigits : DoubleCustomDigits);
        return Custom(n, format);
    }
    if (!f.valid)
        return std::nullopt;
    switch (Upper(f.letter)) {
    case 'G':
    case 'R': {
        if (Upper(f.letter) == 'R' || f.precision <= 0) {
            Decimal n = ShortestDigits(value);
            int roundTrip = std::is_same_v<T, float> ? SingleRoundTripDigits : DoubleRoundTripDigits;
            // The limit grows with the digits needed, so the double 1234567890123456, with 16
            // digits, stays plain and does not turn to an exponent at 15.
            return General(n, std::max(static_cast<int>(n.digits.size()), roundTrip), f.letter);
        }
        Decimal n = ExactDigits(static_cast<double>(value));
        RoundTo(n, f.precision);
        return General(n, f.precision, f.letter);
    }
    case 'D':
    case 'X':
        return std::nullopt;
    default:
        // Halves are judged on the exact binary value: 0.125 as "F2" gives 0.13, but 2.675 is
        // stored slightly below the half and gives 2.67.
        return Decimals(ExactDigits(static_cast<double>(value)), f.letter, f.precision);
    }
}

} // namespace

std::optional<std::string> FormatNumber::Signed(int64_t value, int bytes, std::string_view format) {
    uint64_t bits = static_cast<uint64_t>(value);
    // Negated as unsigned, because -value would overflow for the lowest int64_t; this way it gives
    // 2^63.
    uint64_t magnitude = value < 0 ? ~bits + 1 : bits;
    return Integer(magnitude, value < 0, bits, bytes, format);
}

std::optional<std::string> FormatNumber::Unsigned(uint64_t value, int bytes, std::string_view format) {
    return Integer(value, false, value, bytes, format);
}

std::optional<std::string> FormatNumber::Double(double value, std::string_view format) {
    return Floating(value, format);
}

std::optional<std::string> FormatNumber::Single(float value, std::string_view format) {
    return Floating(value, format);
}

} // namespace engine
