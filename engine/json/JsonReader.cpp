/*
 * Tracks the path of the value being read and collects problem lines that start with it. `Key` and
 * `Index` append a segment to one shared string and return a scope whose destructor cuts it off
 * again. Scopes must therefore end in the reverse order of their creation, and a problem must be
 * reported while its scope is alive.
 */
#include "engine/json/JsonReader.h"

#include "engine/json/JsonWriter.h"

namespace engine {
namespace {

bool IsIdentifier(std::string_view key) {
    if (key.empty())
        return false;
    for (std::size_t i = 0; i < key.size(); ++i) {
        char c = key[i];
        bool letter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_';
        bool digit = c >= '0' && c <= '9';
        // A digit is refused in first place only: `x2` is written plain, `2x` is quoted in
        // brackets.
        if (!letter && !(digit && i > 0))
            return false;
    }
    return true;
}

} // namespace

JsonReader::Scope::~Scope() {
    // Cutting back to the earlier length also removes the dot or brackets: `items[3].name` becomes
    // `items[3]` again.
    _reader._path.resize(_pathLength);
}

JsonReader::Scope JsonReader::Key(std::string_view key) {
    std::size_t length = _path.size();
    if (IsIdentifier(key)) {
        if (!_path.empty())
            _path += '.';
        _path += key;
    } else {
        // Map keys may hold dots, spaces or quotes; quoting keeps the path unambiguous.
        _path += '[';
        JsonWriter::AppendString(_path, key);
        _path += ']';
    }
    return Scope(*this, length);
}

JsonReader::Scope JsonReader::Index(std::size_t index) {
    std::size_t length = _path.size();
    _path += '[';
    _path += std::to_string(index);
    _path += ']';
    return Scope(*this, length);
}

void JsonReader::Problem(std::string_view message) {
    // An empty path means no scope is open, so the problem concerns the top-level value.
    std::string line = _path.empty() ? std::string("(root)") : _path;
    line += ": ";
    line += message;
    _errors.push_back(std::move(line));
}

void JsonReader::WrongType(std::string_view expected, const JsonValue& got) {
    std::string message = "expected ";
    message += expected;
    message += ", got ";
    message += KindOf(got);
    Problem(message);
}

std::vector<std::string> JsonReader::TakeErrors() {
    std::vector<std::string> errors = std::move(_errors);
    _errors.clear();
    return errors;
}

std::string_view JsonReader::KindOf(const JsonValue& value) {
    switch (value.type()) {
    case JsonValue::value_t::null:
        return "null";
    case JsonValue::value_t::boolean:
        return "boolean";
    // Both integer storage forms share one name, while 2.0 is stored as a float and reported as
    // "number".
    case JsonValue::value_t::number_integer:
    case JsonValue::value_t::number_unsigned:
        return "integer";
    case JsonValue::value_t::number_float:
        return "number";
    case JsonValue::value_t::string:
        return "string";
    case JsonValue::value_t::array:
        return "array";
    case JsonValue::value_t::object:
        return "object";
    case JsonValue::value_t::binary:
        return "binary";
    case JsonValue::value_t::discarded:
        break;
    }
    return "nothing";
}

} // namespace engine
