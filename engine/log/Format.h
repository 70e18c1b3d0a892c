#pragma once

// Composite formatting in the style the game's log lines and messages are written in: "{index[,alignment][:format]}"
// items, "{{" and "}}" for literal braces.
//
// The culture is fixed to en-US conventions and never read from the system locale:
//   - numbers: "." decimal point, "," thousands separator in groups of three, "-" negative sign, "%" after the
//     number for P ("12.50%", "-12.50%"), "$" for C ("$1.00", "-$1.00"), "NaN", "Infinity", "-Infinity";
//   - dates: month/day/year order, "/" date and ":" time separators, AM/PM, English day and month names, era "A.D.";
//     "d" M/d/yyyy, "D" dddd, MMMM d, yyyy, "t" h:mm tt, "T" h:mm:ss tt, "g" M/d/yyyy h:mm tt,
//     "G" M/d/yyyy h:mm:ss tt (the default), "M" MMMM d, "y" MMMM yyyy.
//
// A bad item (no index, an index past the arguments, an unbalanced brace, a format the value cannot take) is written
// out as it stands in the format and formatting goes on; nothing is thrown and nothing is logged, since this is used
// inside log calls. A value that rounds to zero never shows a minus sign ("-0" prints "0").

#include "engine/log/FormatArg.h"

#include <span>
#include <string>
#include <string_view>

namespace engine {

std::string FormatComposite(std::string_view format, std::span<const FormatArg> args);

template <class... Args> std::string Format(std::string_view format, const Args&... args) {
    if constexpr (sizeof...(Args) == 0) {
        return FormatComposite(format, {});
    } else {
        const FormatArg list[] = {FormatArg::From(args)...};
        return FormatComposite(format, list);
    }
}

// One value written with one format string, like the value's ToString(format); a format the value cannot take
// gives the format string itself.
template <class T> std::string FormatValue(const T& value, std::string_view format = {}) {
    std::optional<std::string> text = FormatArg::From(value).ToString(format);
    return text ? std::move(*text) : std::string(format);
}

} // namespace engine
