#include "server/StorageService.h"

#include <algorithm>
#include <set>

#include "server/AccountService.h"
#include "server/FriendService.h"
#include "server/JsonInput.h"

namespace PetalServer {

namespace {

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

} // namespace

StorageService::StorageService(Database& db, const ServerConfig& config) : _db(db), _config(config) {}

const std::vector<std::string>& StorageService::Categories() {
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

std::optional<std::string> StorageService::ReadDocument(std::string_view accountId, std::string_view category) {
    auto& query = _db.Prepare("SELECT body FROM documents WHERE account_id = ?1 AND category = ?2");
    query.Bind(1, accountId).Bind(2, category);
    if (!query.Step()) {
        return std::nullopt;
    }
    return query.Text(0);
}

void StorageService::WriteDocument(std::string_view accountId, std::string_view category, const std::string& text,
                                   const Json& parsed) {
    _db.Prepare("INSERT INTO documents (account_id, category, body, updated_at) VALUES (?1, ?2, ?3, ?4) "
                "ON CONFLICT (account_id, category) DO UPDATE SET body = excluded.body, "
                "updated_at = excluded.updated_at")
        .Bind(1, accountId)
        .Bind(2, category)
        .Bind(3, text)
        .Bind(4, _config.NowMs())
        .Run();
    if (category == "User") {
        AccountService::ApplyUserDocument(_db, _config, accountId, parsed);
    }
}

std::optional<std::string> StorageService::StoredDocument(const std::string& accountId, std::string_view category) {
    return _db.Read([&] { return ReadDocument(accountId, category); });
}

ApiResult StorageService::FetchMultiple(const std::string& accountId, std::string_view categories,
                                        const std::optional<std::string>& friendId) {
    std::vector<std::string> names = SplitCategories(categories);
    // Each category at most once, so the answer holds at most the fourteen stored documents, each no larger than
    // an upload may be.
    if (names.size() > Categories().size()) {
        return ApiResult::Failure(ServerResult::PARAMETER_MISSING, "too many categories");
    }
    std::set<std::string_view> seen;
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
    }
    return _db.Read([&] {
        std::string owner = accountId;
        if (friendId && *friendId != accountId) {
            if (!FriendService::AreFriends(_db, accountId, *friendId)) {
                return ApiResult::Failure(ServerResult::UNAUTHORIZED_ACCESS, "not a friend");
            }
            owner = *friendId;
        }
        // Built as text: each document goes back exactly as it was stored, in its normal form.
        std::string data = "[";
        for (std::size_t i = 0; i < names.size(); ++i) {
            auto document = ReadDocument(owner, names[i]);
            if (i > 0) {
                data += ",";
            }
            data += "{" + Json(names[i]).dump() + ":" + document.value_or("{}") + "}";
        }
        data += "]";
        return ApiResult::SuccessRaw(std::move(data));
    });
}

ApiResult StorageService::UpdateMultiple(const std::string& accountId, const Json& body) {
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
        if (!parsed || !seen.insert(category).second) {
            return ApiResult::Failure(ServerResult::PARAMETER_MISSING, "malformed or repeated document");
        }
        std::string text = parsed->dump();
        entries.push_back({std::move(category), std::move(text), std::move(*parsed)});
    }
    _db.Transact([&] {
        for (const auto& entry : entries) {
            WriteDocument(accountId, entry.category, entry.text, entry.parsed);
        }
    });
    return ApiResult::Success();
}

ApiResult StorageService::FetchOne(const std::string& accountId, std::string_view category) {
    if (!IsCategory(category)) {
        return ApiResult::Failure(ServerResult::PARAMETER_MISSING, "unknown category");
    }
    auto document = StoredDocument(accountId, category);
    return ApiResult::SuccessRaw(document.value_or("{}"));
}

ApiResult StorageService::UpdateOne(const std::string& accountId, std::string_view category,
                                    std::string_view document) {
    auto parsed = JsonInput::ParseObject(document);
    if (!IsCategory(category) || !parsed) {
        return ApiResult::Failure(ServerResult::PARAMETER_MISSING, "unknown category or malformed document");
    }
    std::string text = parsed->dump();
    _db.Transact([&] { WriteDocument(accountId, category, text, *parsed); });
    return ApiResult::Success();
}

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
