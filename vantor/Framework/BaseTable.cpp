/*
 * Turns table files into text ready for the JSON reader and parses small lists written as strings.
 * The header's LoadContentTable calls ReadContentFile, parses the result, then calls
 * ReportLoadErrors on failure or StampLoadedTime on success; LoadJsonText is a separate route that
 * hands back wrapped text without parsing it. Both list converters share SplitTrimmed, whose trim
 * and separator characters are set in the constructor and can be changed by subclasses.
 */
#include "vantor/Framework/BaseTable.h"

#include "vantor/Framework/ClassName.h"

#include "engine/core/Paths.h"
#include "engine/log/Format.h"
#include "engine/log/Log.h"
#include "engine/time/DateTime.h"

#include <algorithm>
#include <charconv>
#include <cstddef>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <system_error>
#include <typeinfo>
#include <unordered_set>

namespace Vantor::Framework {
namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
constexpr std::size_t kMaxReportedProblems = 20;

bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

std::string_view TrimBlanks(std::string_view text) {
    while (!text.empty() && IsBlank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && IsBlank(text.back()))
        text.remove_suffix(1);
    return text;
}

// A decimal 32-bit integer with optional blanks around it and an optional sign.
std::optional<int> ParseInt(std::string_view piece) {
    std::string_view text = TrimBlanks(piece);
    if (!text.empty() && text.front() == '+') {
        // from_chars accepts a minus but no plus, so the plus is taken off by hand; the check
        // after it keeps "+-5" from passing as -5.
        text.remove_prefix(1);
        if (!text.empty() && text.front() == '-')
            return std::nullopt;
    }
    if (text.empty())
        return std::nullopt;
    int value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole piece must be consumed: "12a" stops at the a and is refused, as is 2147483648,
    // which does not fit the int.
    if (error != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    return value;
}

bool ReadWholeFile(const std::string& path, std::string& text) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec))
        return false;
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return false;
    std::ostringstream buffer;
    // For an empty file this insertion sets failbit on buffer, while in stays good, so the
    // function still succeeds with empty text.
    buffer << in.rdbuf();
    if (in.bad())
        return false;
    text = buffer.str();
    return true;
}

} // namespace

BaseTable::BaseTable() : stringTrims{'[', ']'}, stringSeparators{','} {}

std::string BaseTable::TypeName() const {
    return ClassName::Of(typeid(*this));
}

std::string BaseTable::LoadJsonText(const std::string& path, bool updateTime) {
    const std::string fullPath = engine::Paths::Content(path);
    std::string text;
    if (!ReadWholeFile(fullPath, text)) {
        engine::Log::Error(
            engine::Format("{0}::{1}: cannot read the file. path={2}", TypeName(), "LoadJsonText", fullPath));
        return std::string();
    }
    if (updateTime)
        StampLoadedTime();
    return MakeJasonArrayFromat("list", text);
}

// strArray goes in as raw JSON, neither quoted nor checked: "list" with [1,2] gives { "list":
// [1,2]}.
std::string BaseTable::MakeJasonArrayFromat(std::string_view arrayKey, std::string_view strArray) {
    std::string out = "{ \"";
    out += arrayKey;
    out += "\": ";
    out += strArray;
    out += "}";
    return out;
}

// The pieces are views into the caller's text and must not outlive it.
std::vector<std::string_view> BaseTable::SplitTrimmed(std::string_view str) const {
    auto isTrim = [this](char c) { return std::find(stringTrims.begin(), stringTrims.end(), c) != stringTrims.end(); };
    auto isSeparator = [this](char c) {
        return std::find(stringSeparators.begin(), stringSeparators.end(), c) != stringSeparators.end();
    };
    while (!str.empty() && isTrim(str.front()))
        str.remove_prefix(1);
    while (!str.empty() && isTrim(str.back()))
        str.remove_suffix(1);

    std::vector<std::string_view> pieces;
    std::size_t start = 0;
    // i runs one past the last character so that the end closes the final piece: "[1,,2]" is cut
    // into "1", "" and "2", and "[]" still gives one empty piece.
    for (std::size_t i = 0; i <= str.size(); ++i) {
        if (i == str.size() || isSeparator(str[i])) {
            pieces.push_back(str.substr(start, i - start));
            start = i + 1;
        }
    }
    return pieces;
}

std::optional<std::vector<int>> BaseTable::ConvertStringToIntArray(std::string_view str) const {
    if (str.empty())
        return std::nullopt;
    const std::vector<std::string_view> pieces = SplitTrimmed(str);
    std::vector<int> numbers;
    numbers.reserve(pieces.size());
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        // Blanks around a number are accepted, so "[1, 2]" gives 1 and 2; one bad piece, an empty
        // one included, discards the whole result.
        std::optional<int> number = ParseInt(pieces[i]);
        if (!number) {
            engine::Log::Error(engine::Format("{0}::{1} - not a number. idx={2}, text={3}", TypeName(),
                                              "ConvertStringToIntArray", i, pieces[i]));
            return std::nullopt;
        }
        numbers.push_back(*number);
    }
    return numbers;
}

std::optional<std::vector<std::string>> BaseTable::ConvertJsonToStringArray(std::string_view str) const {
    if (str.empty())
        return std::nullopt;
    const std::vector<std::string_view> pieces = SplitTrimmed(str);
    // Copies the views into owned strings with their blanks kept: "[a, b]" gives "a" and " b".
    return std::vector<std::string>(pieces.begin(), pieces.end());
}

std::pair<bool, int> BaseTable::CheckDuplicateCount(const std::vector<int>& numbers) const {
    std::unordered_set<int> seen;
    for (std::size_t i = 0; i < numbers.size(); ++i) {
        // insert reports false for a value already in the set: 4, 7, 4 stops at index 2 and gives
        // (false, 2).
        if (!seen.insert(numbers[i]).second) {
            engine::Log::Warning(engine::Format("{0}::{1} - 중복 번호 발견. idx={2}, number={3}", TypeName(),
                                                "CheckDuplicateCount", i, numbers[i]));
            return {false, static_cast<int>(i)};
        }
    }
    return {true, -1};
}

bool BaseTable::IsTableObjectProperty(std::string_view name) {
    return name == "loadJson" || name == "pathJson" || name == "lastLoadedTime";
}

std::string BaseTable::ContentTablePath(std::string_view name) {
    std::string relative = "tables/";
    relative += name;
    relative += ".json";
    return engine::Paths::Content(relative);
}

bool BaseTable::ReadContentFile(const std::string& path, std::string& text) const {
    if (!ReadWholeFile(path, text)) {
        engine::Log::Error(
            engine::Format("{0}::{1}: cannot read the file. path={2}", TypeName(), "LoadContentTable", path));
        return false;
    }
    // The mark has to go first: it is not a blank, so it would hide an opening bracket from the
    // test below.
    if (std::string_view(text).substr(0, kByteOrderMark.size()) == kByteOrderMark)
        text.erase(0, kByteOrderMark.size());
    const std::string_view body = TrimBlanks(text);
    // body points into text, but the wrapped string is built in full before the assignment
    // replaces text. Content that does not open with a bracket keeps its outer blanks and goes on
    // unwrapped.
    if (!body.empty() && body.front() == '[')
        text = MakeJasonArrayFromat("list", body);
    return true;
}

void BaseTable::ReportLoadErrors(const std::string& path, const std::vector<std::string>& errors) const {
    // A failure that comes without messages still gets one general line, so it does not pass
    // silently.
    if (errors.empty()) {
        engine::Log::Error(engine::Format("{0}::{1}: the file does not hold the table. path={2}", TypeName(),
                                          "LoadContentTable", path));
        return;
    }
    for (std::size_t i = 0; i < errors.size() && i < kMaxReportedProblems; ++i)
        engine::Log::Error(engine::Format("{0}::{1}: {2}: {3}", TypeName(), "LoadContentTable", path, errors[i]));
    // With 23 errors, 20 are listed and this line adds "and 3 more problems".
    if (errors.size() > kMaxReportedProblems)
        engine::Log::Error(engine::Format("{0}::{1}: {2}: and {3} more problems", TypeName(), "LoadContentTable", path,
                                          errors.size() - kMaxReportedProblems));
}

void BaseTable::StampLoadedTime() {
    lastLoadedTime = engine::DateTime::Now().ToString("yyyy-MM-dd HH:mm");
}

} // namespace Vantor::Framework
