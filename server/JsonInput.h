#pragma once

#include <nlohmann/json.hpp>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "server/MailItem.h"

namespace PetalServer {

// Strict readers of client input: a value is taken only when it is there and of the right type; anything else gives
// none, so the caller answers with the missing-parameter code and stores nothing.
class JsonInput {
public:
    using Json = nlohmann::ordered_json;

    // Deeper than any of the game's documents or requests.
    static constexpr int MaxDepth = 32;

    // The body parsed as a JSON object, or none for malformed text, any other JSON value or nesting deeper than
    // `MaxDepth`.
    static std::optional<Json> ParseObject(std::string_view text);

    static std::optional<std::string> String(const Json& object, std::string_view key);
    // A text that may be written as JSON null (the client writes an absent text so); null reads as empty.
    static std::optional<std::string> NullableString(const Json& object, std::string_view key);
    // An integer within the signed 64-bit range; fractions and texts are refused.
    static std::optional<std::int64_t> Int64(const Json& object, std::string_view key);
    static std::optional<bool> Bool(const Json& object, std::string_view key);

    // An item {"code","id","amount"} (keys in any order); code and id within 32 bits.
    static std::optional<MailItem> Item(const Json& value);
    // An array of items, or none when it is not an array or any element is not an item.
    static std::optional<std::vector<MailItem>> Items(const Json& value);

    static Json ItemToJson(const MailItem& item);
    static Json ItemsToJson(const std::vector<MailItem>& items);
};

} // namespace PetalServer
