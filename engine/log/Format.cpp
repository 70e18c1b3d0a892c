/*
 * Expands composite format strings such as "{0,5}" by copying literal text and replacing each item
 * with its argument's text. The main loop jumps from brace to brace, settles doubled braces first
 * and hands the rest to an item parser. That parser either returns the finished, padded text or
 * nothing. In the second case the item is copied unchanged, so a faulty format still yields a
 * readable line.
 */
#include "engine/log/Format.h"

#include <optional>

namespace engine {
namespace {

// Exclusive limit for argument indices and alignments. It also keeps ReadNumber within int: the
// largest value before the check is 999,999 * 10 + 9.
constexpr int MaxItemNumber = 1'000'000;

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// Reads digits at `pos` into `value`; false when there are none or the number is too large.
bool ReadNumber(std::string_view text, size_t& pos, int& value) {
    if (pos >= text.size() || !IsDigit(text[pos]))
        return false;
    value = 0;
    while (pos < text.size() && IsDigit(text[pos])) {
        value = value * 10 + (text[pos] - '0');
        if (value >= MaxItemNumber)
            return false;
        ++pos;
    }
    return true;
}

void SkipSpaces(std::string_view text, size_t& pos) {
    while (pos < text.size() && text[pos] == ' ')
        ++pos;
}

// Characters as the reader sees them: UTF-8 continuation bytes do not count.
size_t TextWidth(std::string_view text) {
    size_t width = 0;
    for (char c : text)
        if ((static_cast<unsigned char>(c) & 0xC0) != 0x80)
            ++width;
    return width;
}

// Formats the item starting at the '{' at `start` and sets `end` past its '}'; nullopt when the item is bad.
std::optional<std::string> FormatItem(std::string_view format, size_t start, std::span<const FormatArg> args,
                                      size_t& end) {
    size_t pos = start + 1;
    int index = 0;
    // The index must follow the brace directly: "{0 ,5}" is accepted, "{ 0}" is not.
    if (!ReadNumber(format, pos, index))
        return std::nullopt;
    SkipSpaces(format, pos);
    int alignment = 0;
    bool leftAligned = false;
    if (pos < format.size() && format[pos] == ',') {
        ++pos;
        SkipSpaces(format, pos);
        if (pos < format.size() && format[pos] == '-') {
            leftAligned = true;
            ++pos;
        }
        if (!ReadNumber(format, pos, alignment))
            return std::nullopt;
        SkipSpaces(format, pos);
    }
    std::string_view itemFormat;
    if (pos < format.size() && format[pos] == ':') {
        // The part after ':' is passed on untrimmed, spaces included. An opening brace inside it
        // makes the item bad.
        size_t formatStart = ++pos;
        while (pos < format.size() && format[pos] != '}') {
            if (format[pos] == '{')
                return std::nullopt;
            ++pos;
        }
        itemFormat = format.substr(formatStart, pos - formatStart);
    }
    if (pos >= format.size() || format[pos] != '}')
        return std::nullopt;
    // Guards the access below: with two arguments, "{2}" is a bad item.
    if (index >= static_cast<int>(args.size()))
        return std::nullopt;
    std::optional<std::string> text = args[index].ToString(itemFormat);
    if (!text)
        return std::nullopt;
    // Set on success only; for a bad item the caller finds the end with BadItemEnd.
    end = pos + 1;
    size_t width = TextWidth(*text);
    // Alignment is a minimum width, so longer text is never cut. "42" under "{0,5}" gets three
    // spaces in front, under "{0,-5}" three behind.
    if (width < static_cast<size_t>(alignment)) {
        size_t padding = static_cast<size_t>(alignment) - width;
        if (leftAligned)
            text->append(padding, ' ');
        else
            text->insert(0, padding, ' ');
    }
    return text;
}

// A bad item runs to its own '}' or up to the next '{', whichever comes first.
size_t BadItemEnd(std::string_view format, size_t start) {
    // Stopping at the next '{' saves a good item after a broken one: in "{x {0}", "{x " is copied
    // and {0} is still formatted. The result lies beyond `start`, so the main loop moves on.
    for (size_t pos = start + 1; pos < format.size(); ++pos) {
        if (format[pos] == '}')
            return pos + 1;
        if (format[pos] == '{')
            return pos;
    }
    return format.size();
}

} // namespace

std::string FormatComposite(std::string_view format, std::span<const FormatArg> args) {
    std::string out;
    out.reserve(format.size() + 8 * args.size());
    size_t pos = 0;
    while (pos < format.size()) {
        size_t brace = format.find_first_of("{}", pos);
        if (brace == std::string_view::npos) {
            out.append(format.substr(pos));
            break;
        }
        out.append(format.substr(pos, brace - pos));
        // Tested before items are parsed, so "{{0}}" comes out as "{0}" and uses no argument.
        bool doubled = brace + 1 < format.size() && format[brace + 1] == format[brace];
        if (doubled) {
            out += format[brace];
            pos = brace + 2;
        } else if (format[brace] == '}') {
            // A lone closing brace is kept as written.
            out += '}';
            pos = brace + 1;
        } else {
            size_t end = 0;
            if (std::optional<std::string> text = FormatItem(format, brace, args, end)) {
                out += *text;
                pos = end;
            } else {
                pos = BadItemEnd(format, brace);
                out.append(format.substr(brace, pos - brace));
            }
        }
    }
    return out;
}

} // namespace engine
