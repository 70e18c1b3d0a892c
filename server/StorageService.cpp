/*
 * Serves and stores the players' documents, with a memory cache in front of the database for
 * fetches. A fetch checks the category names, and for a friend's documents the friendship, then
 * goes through Fetch, which answers from memory or reads the missing account data and keeps it. An
 * update is parsed first, then runs in one transaction: session, revisions, size bound, and at
 * last the writes, so a refusal comes before anything is stored. WriteDocument reports each change
 * to the cache, which keeps later fetches from answering with the replaced text.
 */
#include "server/StorageService.h"

#include <algorithm>
#include <set>
#include <stdexcept>

#include "server/AccountService.h"
#include "server/FriendService.h"
#include "server/HeapWeight.h"
#include "server/JsonInput.h"

namespace PetalServer {

namespace {

// Yields at least one name, since the loop also runs when start equals the size: an empty list
// gives one empty name, and "User," gives "User" and an empty one. Such empty names then fail
// IsCategory. For "User,World" the cuts are 0 to 4 and 5 to 10, and start becomes 11, which ends
// the loop.
std::vector<std::string> SplitCategories(std::string_view joined) {
    std::vector<std::string> names;
    std::size_t start = 0;
    while (start <= joined.size()) {
        std::size_t end = joined.find(',', start);
        if (end == std::string_view::npos) {
            end = joined.size();
        }
        names.emplace_back(joined.substr(start, end - start));
        start = end + 1;
    }
    return names;
}

// An unknown name gives the size of the list, one past the last slot of the per-category arrays,
// so callers check IsCategory first.
std::size_t IndexOf(std::string_view category) {
    const auto& names = StorageService::Categories();
    return static_cast<std::size_t>(std::find(names.begin(), names.end(), category) - names.begin());
}

// Bytes of fetched documents kept in memory; an account whose documents take more than its shard's share of it is
// read from the database each time.
constexpr std::size_t KnownDocumentsBudget = 128 * 1024 * 1024;

} // namespace

StorageService::StorageService(Database& db, const ServerConfig& config)
    : _db(db), _config(config), _known(db, KnownDocumentsBudget) {
    // The arrays of kept documents have a fixed length while the names are a run-time list. Adding
    // a name without raising CategoryCount stops the service here instead of letting an index run
    // past those arrays.
    if (Categories().size() != CategoryCount) {
        throw std::logic_error("the kept documents need one place per category");
    }
}

const std::vector<std::string>& StorageService::Categories() {
    // A name's position is its slot in the kept documents, and the name itself is the key in the
    // database and in answers. Renaming one would cut it off from the rows stored under the old
    // name. Names must stay free of commas, which separate them in a request, and of characters
    // that JSON escapes.
    static const std::vector<std::string> names = {
        "Animal",      "AreaProduct", "Consumables", "Contents", "Currency", "DeliveryOrder", "Facility",
        "Preferences", "Staff",       "Store",       "User",     "Visitor",  "World",         "Social"};
    return names;
}

bool StorageService::IsCategory(std::string_view name) {
    const auto& names = Categories();
    return std::find(names.begin(), names.end(), name) != names.end();
}

bool StorageService::IsVisitCategory(std::string_view name) {
    return name == "User" || name == "World" || name == "Facility" || name == "Staff";
}

// Opens no transaction itself; callers run it inside a read or a write. Parameters are numbered
// from 1 and result columns from 0.
std::optional<StorageService::Stored> StorageService::ReadDocument(std::string_view accountId,
                                                                   std::string_view category) {
    auto& query = _db.Prepare("SELECT body, revision, writer FROM documents WHERE account_id = ?1 AND category = ?2");
    query.Bind(1, accountId).Bind(2, category);
    if (!query.Step()) {
        return std::nullopt;
    }
    return Stored{query.Text(0), query.Int64(1), query.Text(2)};
}

// An empty result means the session is accepted, and device is filled in that case alone. A live
// session of another account is refused like an unknown token, so a token cannot write to a
// different account's documents.
std::optional<ApiResult> StorageService::CheckSession(const std::string& accountId, std::string_view token,
                                                      std::string& device) {
    auto session = AccountService::SessionInWrite(_db, _config, token);
    if (session.code == ServerResult::DUPLICATED_SESSION) {
        return ApiResult::Failure(ServerResult::DUPLICATED_SESSION, "the account is signed in elsewhere");
    }
    if (session.code != ServerResult::SUCCESS || session.accountId != accountId) {
        return ApiResult::Failure(ServerResult::UNAUTHORIZED_ACCESS, "unknown access token");
    }
    device = std::move(session.deviceId);
    return std::nullopt;
}

// Adds the stored sizes of the categories left alone to the new sizes of those being written. With
// User at 300 and World at 200 bytes stored, writing a User of 500 gives 200 + 500 = 700. A total
// equal to the bound still fits. Each category may appear in written once, or its size would count
// twice; the callers see to that.
bool StorageService::FitsBound(const std::string& accountId,
                               const std::vector<std::pair<std::string, std::size_t>>& written) {
    std::size_t total = 0;
    auto& stored = _db.Prepare("SELECT category, bytes FROM documents WHERE account_id = ?1");
    stored.Bind(1, accountId);
    while (stored.Step()) {
        const std::string category = stored.Text(0);
        bool replaced = std::any_of(written.begin(), written.end(), [&](const auto& w) { return w.first == category; });
        if (!replaced) {
            // A negative stored size counts as 0, because the cast to an unsigned type would turn
            // it into a huge number.
            total += static_cast<std::size_t>(std::max<std::int64_t>(0, stored.Int64(1)));
        }
    }
    for (const auto& [category, bytes] : written) {
        total += bytes;
    }
    return total <= _config.maxAccountDocumentBytes;
}

namespace {

ApiResult TooLarge() {
    return ApiResult::Failure(ServerResult::ACCOUNT_DATA_TOO_LARGE, "the account's documents would be too large");
}

} // namespace

// With revision 7 stored by device A, an update based on 7 passes from any device, one based on 5
// passes from A and is refused from B. When nothing is stored the current revision is 0, so a base
// of 0 alone passes.
bool StorageService::IsCurrent(const std::optional<Stored>& stored, std::int64_t basedOn, const std::string& device) {
    const std::int64_t current = stored ? stored->revision : 0;
    return current == basedOn || (stored && stored->writer == device);
}

// Must run inside the caller's write, after the session, revision and size checks, as it makes
// none of them itself. The parsed value has to match text: the text is what gets stored, while the
// parsed form feeds the account data.
std::int64_t StorageService::WriteDocument(std::string_view accountId, std::string_view category,
                                           const std::string& text, const Json& parsed, const std::string& device) {
    // One statement covers both cases: a first store inserts revision 1, and a later one adds 1 to
    // the row's own revision, since documents.revision names the stored row and excluded the new
    // values. RETURNING hands back the result without a second query.
    auto& write = _db.Prepare("INSERT INTO documents (account_id, category, body, updated_at, revision, writer, bytes) "
                              "VALUES (?1, ?2, ?3, ?4, 1, ?5, ?6) "
                              "ON CONFLICT (account_id, category) DO UPDATE SET body = excluded.body, "
                              "updated_at = excluded.updated_at, revision = documents.revision + 1, "
                              "writer = excluded.writer, bytes = excluded.bytes "
                              "RETURNING revision");
    write.Bind(1, accountId)
        .Bind(2, category)
        .Bind(3, text)
        .Bind(4, _config.NowMs())
        .Bind(5, device)
        .Bind(6, static_cast<std::int64_t>(text.size()));
    const std::int64_t revision = write.ScalarInt64().value_or(0);
    // Without this, Fetch could go on answering with the document just replaced.
    _known.Changed(accountId);
    // The User document also feeds account data, which is updated within the same write so that
    // the two do not drift apart.
    if (category == "User") {
        AccountService::ApplyUserDocument(_db, _config, accountId, parsed);
    }
    return revision;
}

// Reads the database directly and bypasses the kept documents; unlike a fetch, it tells a category
// that was never stored from one holding an empty object.
std::optional<std::string> StorageService::StoredDocument(const std::string& accountId, std::string_view category) {
    return _db.Read([&]() -> std::optional<std::string> {
        auto stored = ReadDocument(accountId, category);
        if (!stored) {
            return std::nullopt;
        }
        return std::move(stored->body);
    });
}

std::int64_t StorageService::StoredRevision(const std::string& accountId, std::string_view category) {
    return _db.Read([&] {
        auto stored = ReadDocument(accountId, category);
        return stored ? stored->revision : 0;
    });
}

// All names are checked before any document is looked up, so one bad name refuses the whole
// request. A friendId equal to the caller's own id counts as no friend at all and opens all
// categories.
ApiResult StorageService::FetchMultiple(const std::string& accountId, std::string_view categories,
                                        const std::optional<std::string>& friendId, bool memoryOnly) {
    std::vector<std::string> names = SplitCategories(categories);
    // Each category at most once, so the answer holds at most the fourteen stored documents, each no larger than
    // an upload may be.
    if (names.size() > Categories().size()) {
        return ApiResult::Failure(ServerResult::PARAMETER_MISSING, "too many categories");
    }
    // The set holds views into names, so names must not change while it is in use.
    std::set<std::string_view> seen;
    std::vector<std::size_t> indices;
    for (const auto& name : names) {
        if (!IsCategory(name)) {
            return ApiResult::Failure(ServerResult::PARAMETER_MISSING, "unknown category");
        }
        if (!seen.insert(name).second) {
            return ApiResult::Failure(ServerResult::PARAMETER_MISSING, "repeated category");
        }
        if (friendId && *friendId != accountId && !IsVisitCategory(name)) {
            return ApiResult::Failure(ServerResult::UNAUTHORIZED_ACCESS, "the category is not shown to friends");
        }
        indices.push_back(IndexOf(name));
    }
    std::string owner = accountId;
    if (friendId && *friendId != accountId) {
        // Asked before Fetch, so documents already in memory are not handed out without a
        // friendship. The lookup goes through the database with memoryOnly as well.
        if (!_db.Read([&] { return FriendService::AreFriends(_db, accountId, *friendId); })) {
            return ApiResult::Failure(ServerResult::UNAUTHORIZED_ACCESS, "not a friend");
        }
        owner = *friendId;
    }
    auto fetched = Fetch(owner, indices, memoryOnly);
    // Fetch fills either all requested slots or none, so the first one speaks for the rest. The
    // list is not empty here, because SplitCategories gives at least one name.
    if (!fetched[indices.front()]) {
        return ApiResult::ReadNeeded();
    }
    // Built as pieces: each document goes back exactly as it was stored, shared with what holds it, not copied.
    std::vector<HttpAnswer::Piece> pieces;
    // Glue is the JSON text between documents. For User and World the pieces are [{"User": then
    // the first document, then },{"World": then the second document, then }] to close.
    std::string glue = "[";
    Json revisions = Json::object();
    for (std::size_t i = 0; i < indices.size(); ++i) {
        const std::string& name = Categories()[indices[i]];
        const auto& document = fetched[indices[i]];
        // Category names are plain letters: no escaping needed.
        glue += i > 0 ? ",{\"" : "{\"";
        glue += name;
        glue += "\":";
        pieces.push_back(std::make_shared<const std::string>(std::move(glue)));
        // This pointer shares ownership of the whole Fetched but points at its body, so the text
        // stays alive until the answer is sent, even if the cache lets go of it meanwhile.
        pieces.push_back(HttpAnswer::Piece(document, &document->body));
        glue = "}";
        revisions[name] = document->revision;
    }
    glue += ']';
    pieces.push_back(std::make_shared<const std::string>(std::move(glue)));
    return ApiResult::SuccessPieces(std::move(pieces)).WithRevisions(std::move(revisions));
}

// The result is indexed by category number, not by position in indices, and slots not asked for
// stay null. Memory is used when it holds all the categories asked for; if one is missing, all of
// them are read again so that they come from one snapshot.
std::array<std::shared_ptr<const StorageService::Fetched>, StorageService::CategoryCount>
StorageService::Fetch(const std::string& owner, const std::vector<std::size_t>& indices, bool memoryOnly) {
    std::array<std::shared_ptr<const Fetched>, CategoryCount> fetched;
    auto known = _known.Find(owner);
    if (known && std::all_of(indices.begin(), indices.end(),
                             [&](std::size_t index) { return known->categories[index] != nullptr; })) {
        for (std::size_t index : indices) {
            fetched[index] = known->categories[index];
        }
        return fetched;
    }
    if (memoryOnly) {
        return fetched;
    }
    // Every category asked for is read in one snapshot, so an update of several categories is seen whole or not.
    return _db.Read([&] {
        for (std::size_t index : indices) {
            auto stored = ReadDocument(owner, Categories()[index]);
            fetched[index] = stored
                                 ? std::make_shared<const Fetched>(Fetched{std::move(stored->body), stored->revision})
                                 : std::make_shared<const Fetched>(Fetched{"{}", 0});
        }
        _known.Keep(owner, [&](const KnownDocuments* present) {
            // Other threads or answers may hold the present entry, so it is not altered: a copy
            // takes the new categories. Copying costs one pointer per category, as the documents
            // themselves are shared.
            auto merged = std::make_shared<KnownDocuments>(present ? *present : KnownDocuments{});
            for (std::size_t index : indices) {
                merged->categories[index] = fetched[index];
            }
            // The weight covers the whole merged entry, including categories kept from earlier
            // fetches, because the entry stands in for the previous one as a whole.
            std::size_t weight = HeapWeight::Shared<KnownDocuments>();
            for (const auto& category : merged->categories) {
                if (category) {
                    weight += HeapWeight::Shared<Fetched>() + HeapWeight::Text(category->body);
                }
            }
            return std::pair{std::shared_ptr<const KnownDocuments>(std::move(merged)), weight};
        });
        return fetched;
    });
}

// The two arrays run in parallel: type[i] names the category and data[i] holds its document as a
// string of JSON. Parsing and checking finish before the transaction opens, so malformed input is
// refused without starting a write. Two empty arrays pass the shape check and write no document.
ApiResult StorageService::UpdateMultiple(const std::string& accountId, std::string_view token, const Json& body) {
    auto types = body.find("type");
    auto documents = body.find("data");
    if (types == body.end() || documents == body.end() || !types->is_array() || !documents->is_array() ||
        types->size() != documents->size()) {
        return ApiResult::Failure(ServerResult::PARAMETER_MISSING, "missing or malformed parameters");
    }
    struct Entry {
        std::string category;
        std::string text;
        Json parsed;
        std::optional<std::int64_t> basedOn;
    };
    std::vector<Entry> entries;
    std::set<std::string> seen;
    for (std::size_t i = 0; i < types->size(); ++i) {
        const auto& type = (*types)[i];
        const auto& document = (*documents)[i];
        if (!type.is_string() || !IsCategory(type.get<std::string>()) || !document.is_string()) {
            return ApiResult::Failure(ServerResult::PARAMETER_MISSING, "unknown category or malformed document");
        }
        std::string category = type.get<std::string>();
        auto parsed = JsonInput::ParseObject(document.get_ref<const std::string&>());
        // A repeated category is refused, as it would count twice in FitsBound and raise its
        // revision twice in a single update.
        if (!parsed || !seen.insert(category).second) {
            return ApiResult::Failure(ServerResult::PARAMETER_MISSING, "malformed or repeated document");
        }
        // The compact form is what gets stored and measured, so white space in the upload does not
        // count towards the bound. It is made before parsed is moved away below.
        std::string text = parsed->dump();
        entries.push_back({std::move(category), std::move(text), std::move(*parsed), std::nullopt});
    }
    // Optional: {"category": the revision the document was based on}; a category left out is stored whatever its
    // revision (older clients and tools send none).
    auto revisions = body.find("revisions");
    if (revisions != body.end() && !revisions->is_null()) {
        if (!revisions->is_object()) {
            return ApiResult::Failure(ServerResult::PARAMETER_MISSING, "malformed revisions");
        }
        for (const auto& [category, value] : revisions->items()) {
            auto entry = std::find_if(entries.begin(), entries.end(),
                                      [&category](const Entry& e) { return e.category == category; });
            // A revision for a category that is not part of this update is refused as malformed,
            // as is a negative one or one that does not read as an integer.
            auto revision = JsonInput::Int64(*revisions, category);
            if (entry == entries.end() || !revision || *revision < 0) {
                return ApiResult::Failure(ServerResult::PARAMETER_MISSING, "malformed revisions");
            }
            entry->basedOn = *revision;
        }
    }
    // The checks and the writes share one transaction, so no other update can slip in between
    // comparing a revision and replacing the document.
    return _db.Transact([&] {
        std::string device;
        if (auto refused = CheckSession(accountId, token, device)) {
            return std::move(*refused);
        }
        // Conflicts are gathered over all entries before refusing, so one answer names each stale
        // category with its stored revision.
        Json stale = Json::object();
        for (const auto& entry : entries) {
            if (!entry.basedOn) {
                continue;
            }
            auto stored = ReadDocument(accountId, entry.category);
            if (!IsCurrent(stored, *entry.basedOn, device)) {
                stale[entry.category] = stored ? stored->revision : 0;
            }
        }
        if (!stale.empty()) {
            std::string names;
            for (const auto& [category, revision] : stale.items()) {
                names += (names.empty() ? "" : ", ") + category;
            }
            return ApiResult::Failure(ServerResult::STALE_REVISION, "stale revision: " + names)
                .WithRevisions(std::move(stale));
        }
        std::vector<std::pair<std::string, std::size_t>> sizes;
        for (const auto& entry : entries) {
            sizes.emplace_back(entry.category, entry.text.size());
        }
        // The update is measured as a whole, so the order of entries does not matter. With a bound
        // of 1000, User going from 600 to 300 and World from 300 to 650 ends at 950 and fits,
        // although World alone would have reached 1250.
        if (!FitsBound(accountId, sizes)) {
            return TooLarge();
        }
        Json written = Json::object();
        for (const auto& entry : entries) {
            written[entry.category] = WriteDocument(accountId, entry.category, entry.text, entry.parsed, device);
        }
        return ApiResult::Success().WithRevisions(std::move(written));
    });
}

// Serves the caller's own documents; there is no friend to check. The name is checked before
// IndexOf, whose result is then a valid slot.
ApiResult StorageService::FetchOne(const std::string& accountId, std::string_view category, bool memoryOnly) {
    if (!IsCategory(category)) {
        return ApiResult::Failure(ServerResult::PARAMETER_MISSING, "unknown category");
    }
    const std::size_t index = IndexOf(category);
    auto fetched = Fetch(accountId, {index}, memoryOnly);
    if (!fetched[index]) {
        return ApiResult::ReadNeeded();
    }
    // The nested braces make an object with one member, such as {"User":7}, and not an array.
    Json revisions{{std::string(category), fetched[index]->revision}};
    return ApiResult::SuccessRaw(fetched[index]->body).WithRevisions(std::move(revisions));
}

// The single-document form of UpdateMultiple, with the same order of checks inside the write.
// Without a revision the document replaces whatever is stored.
ApiResult StorageService::UpdateOne(const std::string& accountId, std::string_view token, std::string_view category,
                                    std::string_view document, const std::optional<std::string>& revision) {
    auto parsed = JsonInput::ParseObject(document);
    if (!IsCategory(category) || !parsed) {
        return ApiResult::Failure(ServerResult::PARAMETER_MISSING, "unknown category or malformed document");
    }
    std::optional<std::int64_t> basedOn;
    if (revision) {
        // Digits only: no sign, no spaces, no fraction.
        if (revision->empty() || revision->size() > 18 ||
            !std::all_of(revision->begin(), revision->end(), [](char c) { return c >= '0' && c <= '9'; })) {
            return ApiResult::Failure(ServerResult::PARAMETER_MISSING, "malformed revision");
        }
        basedOn = std::stoll(*revision);
    }
    std::string text = parsed->dump();
    const std::string name(category);
    return _db.Transact([&] {
        std::string device;
        if (auto refused = CheckSession(accountId, token, device)) {
            return std::move(*refused);
        }
        if (basedOn) {
            auto stored = ReadDocument(accountId, name);
            if (!IsCurrent(stored, *basedOn, device)) {
                // The stored revision goes back with the refusal, or 0 when there is no document,
                // so the caller learns what it conflicts with.
                return ApiResult::Failure(ServerResult::STALE_REVISION, "stale revision: " + name)
                    .WithRevisions(Json{{name, stored ? stored->revision : 0}});
            }
        }
        if (!FitsBound(accountId, {{name, text.size()}})) {
            return TooLarge();
        }
        const std::int64_t written = WriteDocument(accountId, name, text, *parsed, device);
        return ApiResult::Success().WithRevisions(Json{{name, written}});
    });
}

// Well-formed requests all get the same refusal; the parameters are checked first so that a
// malformed request still gets its own code.
ApiResult StorageService::UseCoupon(const std::string&, const Json& body) {
    auto couponCode = JsonInput::String(body, "couponCode");
    auto storeCode = JsonInput::String(body, "storeCode");
    if (!couponCode || !storeCode) {
        return ApiResult::Failure(ServerResult::PARAMETER_MISSING, "missing or malformed parameters");
    }
    // This server hands out no coupons.
    return ApiResult::Failure(ServerResult::NOT_EXIST_DATA, "no such coupon");
}

} // namespace PetalServer
