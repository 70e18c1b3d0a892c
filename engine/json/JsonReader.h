#pragma once

#include "engine/json/JsonValue.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// The state of one read: where in the document it is, and the problems found so far. Field readers enter a key or an
// index while they read below it, so every problem names its path, e.g. "items[2].amount".
class JsonReader {
public:
    // Leaves the key or index it entered when it goes out of scope.
    class Scope {
    public:
        ~Scope();
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

    private:
        friend class JsonReader;
        Scope(JsonReader& reader, std::size_t pathLength) : _reader(reader), _pathLength(pathLength) {}

        JsonReader& _reader;
        std::size_t _pathLength;
    };

    [[nodiscard]] Scope Key(std::string_view key);
    [[nodiscard]] Scope Index(std::size_t index);

    // Records a problem at the current path.
    void Problem(std::string_view message);
    // Records "expected <expected>, got <what the value is>".
    void WrongType(std::string_view expected, const JsonValue& got);

    // The current path; empty at the top level.
    const std::string& Path() const { return _path; }
    const std::vector<std::string>& Errors() const { return _errors; }
    std::vector<std::string> TakeErrors();

    // What a value is, in the words of an error line: "null", "boolean", "integer", "number", "string", ...
    static std::string_view KindOf(const JsonValue& value);

private:
    std::string _path;
    std::vector<std::string> _errors;
};

} // namespace engine
