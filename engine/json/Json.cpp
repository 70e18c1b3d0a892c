/*
 * Parses text into untyped values, turning parser exceptions into error strings, and formats the
 * log lines for reads and writes. Text first passes the bracket count in `NestingDepth` and then
 * the parser; a refusal by either comes back through `error`. `Parse` wraps these steps for
 * untyped values, and the header's templates use the same private helpers.
 */
#include "engine/json/Json.h"

#include "engine/log/Log.h"

#include <algorithm>

namespace engine {
namespace {

constexpr std::size_t kMaxLoggedProblems = 10;


// The parser's messages start with an "[json.exception.*]" tag that means nothing to a reader of the log.
std::string_view WithoutTag(std::string_view message) {
    if (!message.empty() && message.front() == '[') {
        // A message with no closing "] " is returned whole.
        std::size_t end = message.find("] ");
        if (end != std::string_view::npos)
            message.remove_prefix(end + 2);
    }
    return message;
}

} // namespace

int Json::NestingDepth(std::string_view text) {
    int depth = 0;
    int deepest = 0;
    bool inString = false;
    bool escaped = false;
    for (char c : text) {
        if (inString) {
            // A backslash covers just the next character, so `\"` stays inside the string while
            // `\\"` closes it.
            if (escaped)
                escaped = false;
            else if (c == '\\')
                escaped = true;
            else if (c == '"')
                inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            deepest = std::max(deepest, ++depth);
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return deepest;
}

JsonResult<JsonValue> Json::Parse(std::string_view text) {
    JsonResult<JsonValue> result;
    std::string error;
    if (!ParseText(text, result.value, error)) {
        result.errors.push_back(std::move(error));
        result.failed = true;
        Report("value", result.errors, JsonMode::Strict, true);
    }
    return result;
}

bool Json::ParseText(std::string_view text, JsonValue& out, std::string& error) {
    // The limit itself is allowed: depth 512 is parsed, 513 is refused with `out` untouched.
    if (NestingDepth(text) > kMaxDepth) {
        error = "malformed JSON: nested deeper than " + std::to_string(kMaxDepth) + " levels";
        return false;
    }
    try {
        out = JsonValue::parse(text.begin(), text.end());
        return true;
    } catch (const std::exception& e) {
        error = "malformed JSON: ";
        error += WithoutTag(e.what());
        // After a parser failure the caller holds null, whatever `out` held before.
        out = nullptr;
        return false;
    }
}

void Json::Report(std::string_view typeName, const std::vector<std::string>& errors, JsonMode mode, bool failed) {
    if (errors.empty())
        return;
    LogLevel level = (failed || mode == JsonMode::Strict) ? LogLevel::Error : LogLevel::Warning;
    std::string prefix = "Json: reading ";
    prefix += typeName;
    prefix += ": ";
    // With 13 problems, ten are logged and a last line says "and 3 more problems"; the result
    // still lists all 13.
    for (std::size_t i = 0; i < errors.size() && i < kMaxLoggedProblems; ++i)
        Log::Write(level, prefix + errors[i]);
    if (errors.size() > kMaxLoggedProblems)
        Log::Write(level, prefix + "and " + std::to_string(errors.size() - kMaxLoggedProblems) + " more problems");
}

void Json::ReportWriteFailure(std::string_view typeName, std::string_view what) {
    std::string message = "Json: writing ";
    message += typeName;
    message += " failed: ";
    message += what;
    Log::Error(message);
}

} // namespace engine
