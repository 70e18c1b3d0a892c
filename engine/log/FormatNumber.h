#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// Numeric format strings (en-US, see Format.h). A letter alone or followed only by digits (a precision up to 999)
// is a standard format:
//   N/n grouped (2 decimals by default), F/f fixed (2), D/d integer zero-padded to the precision, G/g general,
//   E/e scientific (6 decimals, exponent of at least 3 digits), P/p percent (2), C/c currency (2), X/x hexadecimal
//   (two's complement in the integer's own width), R/r the same as G.
// Anything else is a custom format: 0 and # digit places, "." decimal point, "," grouping (between digit places) or
// scaling by 1000 (just left of the decimal point), % and the per-mille sign, E0 / E+0 / E-0 exponents, 'quoted' and
// "quoted" literals, backslash escapes, and up to three sections "positive;negative;zero".
//
// Midpoints round away from zero. G without a precision writes the shortest text that reads back as the same double
// or float, switching to E notation below 0.0001 and once the decimal exponent passes the larger of 15 (7 for a float)
// and the number of digits: 0.1f -> "0.1", 1e14 -> "100000000000000", 1e15 -> "1E+15", 1e8f -> "1E+08". Custom formats first round a double to 15 significant digits
// (a float to 7) and then to the format's digit places, so 0.1 + 0.2 with "0.###################" gives "0.3".
// Every function returns nullopt when the format is not valid for the value (for example D or X on a double).
class FormatNumber {
public:
    static std::optional<std::string> Signed(int64_t value, int bytes, std::string_view format);
    static std::optional<std::string> Unsigned(uint64_t value, int bytes, std::string_view format);
    static std::optional<std::string> Double(double value, std::string_view format);
    static std::optional<std::string> Single(float value, std::string_view format);
};

} // namespace engine
