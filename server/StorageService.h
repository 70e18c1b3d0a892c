#pragma once

#include <nlohmann/json.hpp>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "server/ApiResult.h"
#include "server/Database.h"
#include "server/ServerConfig.h"

namespace PetalServer {

// The player documents: one JSON object per account and category, kept in one normal form (the parsed value
// written back compactly, so a byte-order mark or stray white space never reaches an answer). Each update is one
// write, so a document is always the old one or the new one.
class StorageService {
public:
    using Json = nlohmann::ordered_json;

    StorageService(Database& db, const ServerConfig& config);

    // The fourteen category names, in the numbering of the game's server categories.
    static const std::vector<std::string>& Categories();
    static bool IsCategory(std::string_view name);
    // The categories a friend may fetch for a visit.
    static bool IsVisitCategory(std::string_view name);

    // `categories` is the comma-joined list; `friendId`, when given, asks for that player's documents.
    ApiResult FetchMultiple(const std::string& accountId, std::string_view categories,
                            const std::optional<std::string>& friendId);
    ApiResult UpdateMultiple(const std::string& accountId, const Json& body);
    ApiResult FetchOne(const std::string& accountId, std::string_view category);
    ApiResult UpdateOne(const std::string& accountId, std::string_view category, std::string_view document);
    ApiResult UseCoupon(const std::string& accountId, const Json& body);

    // The stored text, or none when the category was never stored.
    std::optional<std::string> StoredDocument(const std::string& accountId, std::string_view category);

private:
    std::optional<std::string> ReadDocument(std::string_view accountId, std::string_view category);
    void WriteDocument(std::string_view accountId, std::string_view category, const std::string& text,
                       const Json& parsed);

    Database& _db;
    const ServerConfig& _config;
};

} // namespace PetalServer
