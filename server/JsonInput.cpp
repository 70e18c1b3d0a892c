/*
 * Turns untrusted request text into typed values, and mail items back into JSON. A request body
 * first passes through the object parser; the keyed readers then take single fields from the
 * result, each reporting an absent key and a wrong type alike as an empty optional. Integers go
 * through two shared helpers that check range before narrowing, and the item readers build on
 * these, so one bad field rejects its whole item list.
 */
#include "server/JsonInput.h"

#include <limits>

#include "engine/json/Json.h"

namespace PetalServer {

std::optional<JsonInput::Json> JsonInput::ParseObject(std::string_view text) {
    // Checked on the text, before the parser builds anything: a deep nest costs many times its size in memory.
    if (engine::Json::NestingDepth(text) > MaxDepth) {
        return std::nullopt;
    }
    // With exceptions switched off, malformed text comes back as a discarded value, which the test
    // below turns into none.
    Json parsed = Json::parse(text.begin(), text.end(), nullptr, false);
    if (parsed.is_discarded() || !parsed.is_object()) {
        return std::nullopt;
    }
    return parsed;
}

std::optional<std::string> JsonInput::String(const Json& object, std::string_view key) {
    auto found = object.find(key);
    if (found == object.end() || !found->is_string()) {
        return std::nullopt;
    }
    return found->get<std::string>();
}

// Only an explicit null becomes empty text; an absent key falls through to the strict reader and
// gives none.
std::optional<std::string> JsonInput::NullableString(const Json& object, std::string_view key) {
    auto found = object.find(key);
    if (found != object.end() && found->is_null()) {
        return std::string();
    }
    return String(object, key);
}

namespace {

// The unsigned test must come first, because is_number_integer is also true for unsigned values
// and would let a large one reach the signed read.
std::optional<std::int64_t> ToInt64(const JsonInput::Json& value) {
    if (value.is_number_unsigned()) {
        auto unsignedValue = value.get<std::uint64_t>();
        // 9223372036854775807 passes; one more gives none instead of turning negative in the cast.
        if (unsignedValue > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())) {
            return std::nullopt;
        }
        return static_cast<std::int64_t>(unsignedValue);
    }
    if (value.is_number_integer()) {
        return value.get<std::int64_t>();
    }
    return std::nullopt;
}

std::optional<std::int32_t> ToInt32(const JsonInput::Json& value) {
    auto wide = ToInt64(value);
    // The empty case is tested before the value is dereferenced. 2147483647 passes, 2147483648
    // gives none.
    if (!wide || *wide < std::numeric_limits<std::int32_t>::min() || *wide > std::numeric_limits<std::int32_t>::max()) {
        return std::nullopt;
    }
    return static_cast<std::int32_t>(*wide);
}

} // namespace

std::optional<std::int64_t> JsonInput::Int64(const Json& object, std::string_view key) {
    auto found = object.find(key);
    if (found == object.end()) {
        return std::nullopt;
    }
    return ToInt64(*found);
}

std::optional<bool> JsonInput::Bool(const Json& object, std::string_view key) {
    auto found = object.find(key);
    if (found == object.end() || !found->is_boolean()) {
        return std::nullopt;
    }
    return found->get<bool>();
}

// Keys other than these three are ignored, and the values are checked for type and width alone;
// which items are acceptable is left to the caller.
std::optional<MailItem> JsonInput::Item(const Json& value) {
    if (!value.is_object()) {
        return std::nullopt;
    }
    auto code = value.find("code");
    auto id = value.find("id");
    auto amount = value.find("amount");
    if (code == value.end() || id == value.end() || amount == value.end()) {
        return std::nullopt;
    }
    auto codeValue = ToInt32(*code);
    auto idValue = ToInt32(*id);
    auto amountValue = ToInt64(*amount);
    if (!codeValue || !idValue || !amountValue) {
        return std::nullopt;
    }
    return MailItem{*codeValue, *idValue, *amountValue};
}

std::optional<std::vector<MailItem>> JsonInput::Items(const Json& value) {
    if (!value.is_array()) {
        return std::nullopt;
    }
    // An empty array gives an empty list, which callers can tell apart from none.
    std::vector<MailItem> items;
    for (const auto& element : value) {
        auto item = Item(element);
        if (!item) {
            return std::nullopt;
        }
        items.push_back(*item);
    }
    return items;
}

JsonInput::Json JsonInput::ItemToJson(const MailItem& item) {
    Json json = Json::object();
    json["code"] = item.code;
    json["id"] = item.id;
    json["amount"] = item.amount;
    return json;
}

JsonInput::Json JsonInput::ItemsToJson(const std::vector<MailItem>& items) {
    Json json = Json::array();
    for (const auto& item : items) {
        json.push_back(ItemToJson(item));
    }
    return json;
}

} // namespace PetalServer
