/*
 * Serialises a JsonValue tree by walking it depth first and appending to one output string, so
 * nested values build no temporary strings. Strings and object keys take the same escaping path,
 * which also checks their UTF-8. Whether the input was valid travels back up the recursion as a
 * bool, and the public entry point turns it into a log line. The number helpers run earlier, while
 * a tree is being built, and choose the double that will later print as the wanted decimal.
 */
#include "engine/json/JsonWriter.h"

#include "engine/log/Log.h"

#include <charconv>
#include <cmath>

namespace engine {
namespace {

// Length of the valid UTF-8 sequence starting at text[i], or 0 when the bytes there are not one.
std::size_t Utf8SequenceLength(std::string_view text, std::size_t i) {
    // Plain char may be signed, in which case a byte such as 0xC3 would be negative and fail the
    // range tests below.
    auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
    unsigned char lead = byte(i);
    std::size_t length = 0;
    unsigned char secondLow = 0x80;
    unsigned char secondHigh = 0xBF;
    if (lead < 0x80)
        return 1;
    // 0xC0 and 0xC1 are left out because they could only start overlong forms of ASCII; they end
    // in the final else, as stray continuation bytes do.
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        if (lead == 0xE0)
            secondLow = 0xA0; // overlong
        if (lead == 0xED)
            secondHigh = 0x9F; // surrogates
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        if (lead == 0xF0)
            secondLow = 0x90; // overlong
        if (lead == 0xF4)
            secondHigh = 0x8F; // above U+10FFFF
    } else {
        return 0;
    }
    // A sequence cut off by the end of the text is invalid; this has to be known before the
    // following bytes are read.
    if (i + length > text.size())
        return 0;
    // Only the second byte has a range that depends on the lead. For ED A0 80, a surrogate, 0xA0
    // is above the 0x9F limit, so the result is 0.
    if (byte(i + 1) < secondLow || byte(i + 1) > secondHigh)
        return 0;
    for (std::size_t k = 2; k < length; ++k) {
        if (byte(i + k) < 0x80 || byte(i + k) > 0xBF)
            return 0;
    }
    return length;
}

void AppendDouble(std::string& out, double value) {
    // Number() already maps non-finite values to null, but a JsonValue built directly from a
    // double can still hold one.
    if (!std::isfinite(value)) {
        out += "null";
        return;
    }
    // The shortest form of a double needs at most 24 characters, sign and exponent included.
    char buffer[32];
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof(buffer), value);
    std::string_view text(buffer, static_cast<std::size_t>(end - buffer));
    // 2.0 leaves to_chars as "2" and becomes "2.0" below; 1e+30 is left alone because its exponent
    // already marks it as a float.
    out += text;
    // A float that happens to be whole keeps a fraction so it reads back as a float, not an integer.
    if (text.find_first_of(".e") == std::string_view::npos)
        out += ".0";
}

template <typename Integer> void AppendInteger(std::string& out, Integer value) {
    // The longest 64-bit values, such as -9223372036854775808, take 20 characters.
    char buffer[24];
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof(buffer), value);
    out.append(buffer, end);
}

// Returns false when some string held invalid UTF-8.
bool Append(std::string& out, const JsonValue& value) {
    bool valid = true;
    switch (value.type()) {
    case JsonValue::value_t::boolean:
        out += value.get<bool>() ? "true" : "false";
        break;
    case JsonValue::value_t::number_integer:
        AppendInteger(out, value.get<std::int64_t>());
        break;
    // Kept apart from the signed case, since values above the int64 maximum would not survive that
    // conversion.
    case JsonValue::value_t::number_unsigned:
        AppendInteger(out, value.get<std::uint64_t>());
        break;
    case JsonValue::value_t::number_float:
        AppendDouble(out, value.get<double>());
        break;
    case JsonValue::value_t::string:
        valid = JsonWriter::AppendString(out, value.get_ref<const std::string&>());
        break;
    case JsonValue::value_t::array: {
        out += '[';
        bool first = true;
        for (const JsonValue& element : value) {
            if (!first)
                out += ',';
            first = false;
            // The recursive call stands left of && so that it still runs, and writes its element,
            // after an earlier one was invalid.
            valid = Append(out, element) && valid;
        }
        out += ']';
        break;
    }
    case JsonValue::value_t::object: {
        out += '{';
        bool first = true;
        for (auto it = value.begin(); it != value.end(); ++it) {
            if (!first)
                out += ',';
            first = false;
            valid = JsonWriter::AppendString(out, it.key()) && valid;
            out += ':';
            valid = Append(out, it.value()) && valid;
        }
        out += '}';
        break;
    }
    case JsonValue::value_t::binary: {
        // Never produced by parsing text; written as its bytes so nothing is lost silently.
        out += '[';
        bool first = true;
        for (std::uint8_t b : value.get_binary()) {
            if (!first)
                out += ',';
            first = false;
            AppendInteger(out, static_cast<unsigned>(b));
        }
        out += ']';
        break;
    }
    case JsonValue::value_t::null:
    case JsonValue::value_t::discarded:
        out += "null";
        break;
    }
    return valid;
}

} // namespace

std::string JsonWriter::Write(const JsonValue& value) {
    std::string out;
    // The flag covers the whole tree, so a document with many bad strings gives a single warning.
    if (!Append(out, value))
        Log::Warning("Json: invalid UTF-8 in a string was written as U+FFFD");
    return out;
}

bool JsonWriter::AppendString(std::string& out, std::string_view text) {
    static constexpr char hex[] = "0123456789abcdef";
    bool valid = true;
    out += '"';
    std::size_t i = 0;
    while (i < text.size()) {
        unsigned char c = static_cast<unsigned char>(text[i]);
        if (c >= 0x80) {
            std::size_t length = Utf8SequenceLength(text, i);
            if (length == 0) {
                // These three bytes are U+FFFD in UTF-8.
                out += "\xEF\xBF\xBD";
                valid = false;
                // Skips one byte only, so that reading resumes at the next possible lead. E2 82 41
                // gives two replacement characters and then "A".
                ++i;
            } else {
                out.append(text.substr(i, length));
                i += length;
            }
            continue;
        }
        switch (c) {
        case '"':
            out += "\\\"";
            break;
        case '\\':
            out += "\\\\";
            break;
        case '\b':
            out += "\\b";
            break;
        case '\f':
            out += "\\f";
            break;
        case '\n':
            out += "\\n";
            break;
        case '\r':
            out += "\\r";
            break;
        case '\t':
            out += "\\t";
            break;
        default:
            if (c < 0x20) {
                out += "\\u00";
                out += hex[c >> 4];
                out += hex[c & 0xF];
            } else {
                out += static_cast<char>(c);
            }
        }
        ++i;
    }
    out += '"';
    return valid;
}

JsonValue JsonWriter::Number(float value) {
    if (!std::isfinite(value)) {
        Log::Warning("Json: a non-finite float was written as null");
        return nullptr;
    }
    // The shortest decimal that reads back as this float, widened to the double nearest that decimal: the double's
    // own shortest form is then the same decimal.
    char buffer[32];
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof(buffer), value);
    // Widening 0.1f directly would print as 0.10000000149011612; parsing the buffer's "0.1"
    // replaces that with the double that prints as 0.1.
    double widened = value;
    std::from_chars(buffer, end, widened);
    return widened;
}

JsonValue JsonWriter::Number(double value) {
    if (!std::isfinite(value)) {
        Log::Warning("Json: a non-finite double was written as null");
        return nullptr;
    }
    return value;
}

} // namespace engine
