#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace engine {

class TimeSpan;

// Writes a TimeSpan with a standard ("c", "t", "T", "g", "G") or custom format; see TimeSpan::TryFormat.
class FormatTimeSpan {
public:
    static std::optional<std::string> Write(const TimeSpan& value, std::string_view format);
};

} // namespace engine
