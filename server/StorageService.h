#pragma once

#include <nlohmann/json.hpp>

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "server/ApiResult.h"
#include "server/CommitCache.h"
#include "server/Database.h"
#include "server/ServerConfig.h"

namespace PetalServer {

// The player documents: one JSON object per account and category, kept in one normal form (the parsed value
// written back compactly, so a byte-order mark or stray white space never reaches an answer). Each update is one
// write, so a document is always the old one or the new one.
//
// Every category of an account has a revision: 0 while it was never stored, raised by one with each accepted update
// and answered with every fetch and update. An update may name, per category, the revision its document was based
// on. When any of them is no longer the stored one and another device wrote the stored one, the whole update is
// refused with STALE_REVISION and the stored revisions of those categories, and nothing is stored. A revision moved
// on only by the same device (whose answers were lost on the way) is no conflict: that device's newer document is
// stored. The device is the one the account's live session logged in from; only one session is live at a time.
class StorageService {
public:
    using Json = nlohmann::ordered_json;

    StorageService(Database& db, const ServerConfig& config);

    // The fourteen category names, in the numbering of the game's server categories.
    static const std::vector<std::string>& Categories();
    static bool IsCategory(std::string_view name);
    // The categories a friend may fetch for a visit.
    static bool IsVisitCategory(std::string_view name);

    // `categories` is the comma-joined list; `friendId`, when given, asks for that player's documents. With
    // `memoryOnly` the documents are not read from the database: ApiResult::ReadNeeded() when some are not in memory.
    ApiResult FetchMultiple(const std::string& accountId, std::string_view categories,
                            const std::optional<std::string>& friendId, bool memoryOnly = false);
    // `token` is the session's, checked again inside the write: a body that arrives after its session ended stores
    // nothing.
    ApiResult UpdateMultiple(const std::string& accountId, std::string_view token, const Json& body);
    ApiResult FetchOne(const std::string& accountId, std::string_view category, bool memoryOnly = false);
    // `revision`, when given, is the query's text of the revision the document was based on.
    ApiResult UpdateOne(const std::string& accountId, std::string_view token, std::string_view category,
                        std::string_view document, const std::optional<std::string>& revision = std::nullopt);
    ApiResult UseCoupon(const std::string& accountId, const Json& body);

    // The stored text, or none when the category was never stored.
    std::optional<std::string> StoredDocument(const std::string& accountId, std::string_view category);
    // The category's revision; 0 when it was never stored.
    std::int64_t StoredRevision(const std::string& accountId, std::string_view category);
    // What the documents kept in memory weigh against their budget.
    std::size_t KeptBytes() { return _known.Weight(); }

private:
    struct Stored {
        std::string body;
        std::int64_t revision = 0;
        // The device that wrote it.
        std::string writer;
    };

    static constexpr std::size_t CategoryCount = 14;
    // What a fetch answers for one category: the stored text and revision, or "{}" and 0 when never stored.
    struct Fetched {
        std::string body;
        std::int64_t revision = 0;
    };
    // An account's categories as far as they were read, indexed as in Categories(); null where not read yet.
    struct KnownDocuments {
        std::array<std::shared_ptr<const Fetched>, CategoryCount> categories;
    };

    std::optional<Stored> ReadDocument(std::string_view accountId, std::string_view category);
    // The categories `indices` of `owner`, from memory where known and read (and kept) otherwise; all null when
    // `memoryOnly` and some are not known.
    std::array<std::shared_ptr<const Fetched>, CategoryCount>
    Fetch(const std::string& owner, const std::vector<std::size_t>& indices, bool memoryOnly = false);
    // Inside a write: the session of `token`, which must still be the account's live one; a refusal otherwise.
    std::optional<ApiResult> CheckSession(const std::string& accountId, std::string_view token, std::string& device);
    // Inside a write: whether the account's documents stay within their bound once `written` (category to its new
    // size in bytes) replaces what is stored.
    bool FitsBound(const std::string& accountId, const std::vector<std::pair<std::string, std::size_t>>& written);
    // Whether a document based on `basedOn` may replace what is stored.
    static bool IsCurrent(const std::optional<Stored>& stored, std::int64_t basedOn, const std::string& device);
    // Stores the document as written by `device` and answers its new revision.
    std::int64_t WriteDocument(std::string_view accountId, std::string_view category, const std::string& text,
                               const Json& parsed, const std::string& device);

    Database& _db;
    const ServerConfig& _config;
    CommitCache<KnownDocuments> _known;
};

} // namespace PetalServer
