/*
 * Appends zero-padded numbers and quoted literals to the caller's string, and measures runs of a
 * repeated character so that a pattern writer can read a specifier's length.
 */
#include "engine/log/FormatPattern.h"

namespace engine {

void FormatPattern::AppendPadded(std::string& out, int64_t value, int width) {
    std::string digits = std::to_string(value);
    if (static_cast<int>(digits.size()) < width)
        out.append(width - digits.size(), '0');
    out += digits;
}

int FormatPattern::RunLength(std::string_view format, size_t pos) {
    size_t end = pos;
    while (end < format.size() && format[end] == format[pos])
        ++end;
    return static_cast<int>(end - pos);
}

// On failure `pos` stays put, but `out` may already hold part of the literal.
bool FormatPattern::AppendQuoted(std::string& out, std::string_view format, size_t& pos) {
    char quote = format[pos];
    size_t i = pos + 1;
    while (i < format.size() && format[i] != quote) {
        if (format[i] == '\\') {
            if (++i >= format.size())
                return false;
        }
        out += format[i++];
    }
    if (i >= format.size())
        return false;
    pos = i + 1;
    return true;
}

} // namespace engine
