#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace engine {

// Helpers shared by the date-time and time-span pattern writers.
class FormatPattern {
public:
    // Appends a non-negative value with at least `width` digits.
    static void AppendPadded(std::string& out, int64_t value, int width);

    // The run of `format[pos]` repeated from `pos`.
    static int RunLength(std::string_view format, size_t pos);

    // Copies the quoted literal whose opening quote is at `pos` (a backslash inside escapes the next character) and
    // moves `pos` past the closing quote; false when the quote is never closed.
    static bool AppendQuoted(std::string& out, std::string_view format, size_t& pos);
};

} // namespace engine
