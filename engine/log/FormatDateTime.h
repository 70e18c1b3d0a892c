#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace engine {

class DateTime;

// Writes a DateTime with an en-US standard or custom format; nullopt for a bad format.
//
// A format of exactly one character is standard: d, D, f, F, g, G, m/M, o/O, r/R, s, t, T, u, U, y/Y (U converts
// to UTC first); the empty format is "G". Anything longer is custom: yyyy yyy yy y, MMMM MMM MM M, dddd ddd dd d,
// HH H hh h, mm m, ss s, f.. and F.. (up to 7; F drops trailing zeros and, when nothing is left, a '.' just
// before), tt t, g (the era, "A.D."), z zz zzz (the local offset; +00:00 for Utc values), K (Local: the offset,
// Utc: "Z", Unspecified: nothing), ':' and '/', 'quoted' or "quoted" literals, backslash escapes, and "%x" for a
// custom field letter on its own. Other characters are copied.
//
// Hence a leading space matters: in "{3: g}" the format is " g", two characters and so custom: a literal space
// followed by the era, which prints " A.D." and not the short date and time. The log lines written that way in the
// game read exactly like that.
class FormatDateTime {
public:
    static std::optional<std::string> Write(const DateTime& value, std::string_view format);
};

} // namespace engine
