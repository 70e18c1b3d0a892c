#pragma once

#include "engine/json/JsonValue.h"

#include <string>
#include <string_view>

namespace engine {

// Compact JSON text (no whitespace) with numbers in their shortest round-trip form. Strings are written as UTF-8;
// bytes that are not valid UTF-8 become U+FFFD so the output always parses.
class JsonWriter {
public:
    static std::string Write(const JsonValue& value);

    // Appends `text` as a quoted JSON string; returns false when invalid UTF-8 had to be replaced.
    static bool AppendString(std::string& out, std::string_view text);

    // The JSON form of a float: the double nearest its shortest decimal, so 0.1f is written 0.1. Non-finite values
    // have no JSON form and become null (with a warning).
    static JsonValue Number(float value);
    static JsonValue Number(double value);
};

} // namespace engine
