/*
 * Answers friend lists, searches and suggestions, and handles friend requests from sending to
 * answer. An open request is one row from sender to recipient; answering removes it, and accepting
 * adds two friends rows, one for each direction, so either side finds the friendship under its own
 * id. Queries run in one Read, while changes do their checks and writes in one Transact, so no
 * other write comes between them. Absent fields are answered before a transaction is opened, and a
 * refusal is a returned result, given before anything is written.
 */
#include "server/FriendService.h"

#include "server/AccountService.h"
#include "server/JsonInput.h"

#include "engine/text/UnicodeText.h"

namespace PetalServer {

namespace {

// Relies on column order: each query that feeds it must select id, nickname, exp, icon_code and
// icon_id in that order. Columns count from 0, while bound parameters count from 1.
AccountService::Profile ProfileFromRow(Statement& row) {
    return {row.Text(0), row.Text(1), row.Int64(2), static_cast<std::int32_t>(row.Int64(3)),
            static_cast<std::int32_t>(row.Int64(4))};
}

} // namespace

FriendService::FriendService(Database& db, const ServerConfig& config) : _db(db), _config(config) {}

// One direction is enough, because both rows are written and deleted together. Like the two
// helpers below, it must run inside a Read or Transact, as Prepare throws elsewhere.
bool FriendService::AreFriends(Database& db, std::string_view a, std::string_view b) {
    auto& query = db.Prepare("SELECT 1 FROM friends WHERE account_id = ?1 AND friend_id = ?2");
    query.Bind(1, a).Bind(2, b);
    return query.Step();
}

// Counts friendships only; open requests take no place.
std::int64_t FriendService::FriendCount(Database& db, std::string_view accountId) {
    auto& query = db.Prepare("SELECT COUNT(*) FROM friends WHERE account_id = ?1");
    query.Bind(1, accountId);
    return query.ScalarInt64().value_or(0);
}

// Looks in one direction only, so a caller that cares about both asks twice.
bool FriendService::HasRequest(Database& db, std::string_view from, std::string_view to) {
    auto& query = db.Prepare("SELECT 1 FROM friend_requests WHERE from_id = ?1 AND to_id = ?2");
    query.Bind(1, from).Bind(2, to);
    return query.Step();
}

ApiResult FriendService::List(const std::string& accountId, const std::optional<std::string>& status) {
    // No status lists the friends and "proposal" lists the requests received; another value is
    // refused.
    if (status && *status != "proposal") {
        return ApiResult::Missing();
    }
    return _db.Read([&] {
        // Starts as an array, so an account without rows gets an empty list. In both queries the
        // id settles equal times, which keeps the order stable.
        Json list = Json::array();
        if (status) {
            auto& rows =
                _db.Prepare("SELECT a.id, a.nickname, a.exp, a.icon_code, a.icon_id FROM friend_requests r "
                            "JOIN accounts a ON a.id = r.from_id WHERE r.to_id = ?1 ORDER BY r.created_at, a.id");
            rows.Bind(1, accountId);
            while (rows.Step()) {
                list.push_back(AccountService::ProfileJson(ProfileFromRow(rows), false));
            }
        } else {
            auto& rows =
                _db.Prepare("SELECT a.id, a.nickname, a.exp, a.icon_code, a.icon_id FROM friends f "
                            "JOIN accounts a ON a.id = f.friend_id WHERE f.account_id = ?1 ORDER BY f.since, a.id");
            rows.Bind(1, accountId);
            while (rows.Step()) {
                // The game reads a friend's experience as a floating-point number.
                list.push_back(AccountService::ProfileJson(ProfileFromRow(rows), true));
            }
        }
        return ApiResult::Success(std::move(list));
    });
}

ApiResult FriendService::Search(const std::string& accountId, std::string_view nickname) {
    if (!engine::UnicodeText::IsUtf8(nickname)) {
        return ApiResult::Missing();
    }
    return _db.Read([&] {
        auto found = AccountService::FindProfileByNickname(_db, nickname);
        // One's own nickname is answered like an unknown one.
        if (!found || found->id == accountId) {
            return ApiResult::Failure(ServerResult::CANNOT_FIND_USER_BY_NICNAME, "no user with that nickname");
        }
        Json data = AccountService::ProfileJson(*found, false);
        // Looked up in the same read, so the profile and the flag come from one snapshot.
        data["isFriend"] = AreFriends(_db, accountId, found->id);
        return ApiResult::Success(std::move(data));
    });
}

ApiResult FriendService::Recommend(const std::string& accountId) {
    return _db.Read([&] {
        // Players who are no friends yet and have no request open either way, newest accounts first; only entries
        // the game can show (a nickname and an icon).
        auto& rows =
            _db.Prepare("SELECT a.id, a.nickname, a.exp, a.icon_code, a.icon_id FROM accounts a WHERE a.id <> ?1 "
                        "AND a.nickname <> '' AND a.icon_code <> 0 AND a.exp >= 0 "
                        "AND NOT EXISTS (SELECT 1 FROM friends f WHERE f.account_id = ?1 AND f.friend_id = a.id) "
                        "AND NOT EXISTS (SELECT 1 FROM friend_requests r WHERE (r.from_id = ?1 AND r.to_id = a.id) "
                        "OR (r.from_id = a.id AND r.to_id = ?1)) "
                        "ORDER BY a.created_at DESC, a.id LIMIT ?2");
        // ?1 stands in several places but is bound once. SQLite takes a LIMIT of 0 as no rows and
        // a negative one as no limit.
        rows.Bind(1, accountId).Bind(2, static_cast<std::int64_t>(_config.recommendCount));
        Json list = Json::array();
        while (rows.Step()) {
            list.push_back(AccountService::ProfileJson(ProfileFromRow(rows), false));
        }
        return ApiResult::Success(std::move(list));
    });
}

ApiResult FriendService::SendRequest(const std::string& accountId, const Json& body) {
    auto other = JsonInput::String(body, "otherUUID");
    if (!other) {
        return ApiResult::Missing();
    }
    return _db.Transact([&] {
        // Every refusal below has the same result code; only the text tells them apart.
        auto refuse = [](const char* why) { return ApiResult::Failure(ServerResult::CANNOT_SEND_FRIEND_REQUEST, why); };
        if (*other == accountId) {
            return refuse("cannot befriend oneself");
        }
        // to_id references accounts, so without this check the insert would throw for an unknown
        // id instead of giving a result.
        if (!AccountService::FindProfile(_db, *other)) {
            return refuse("no such user");
        }
        if (AreFriends(_db, accountId, *other)) {
            return refuse("already friends");
        }
        // The primary key stops only a repeat in the same direction. If the other player has
        // already asked, the caller has to answer that request instead of sending one back.
        if (HasRequest(_db, accountId, *other) || HasRequest(_db, *other, accountId)) {
            return refuse("a request is already open");
        }
        // Both sides need room: with a limit of 50, a player with 49 friends passes and one with
        // 50 does not. Several requests can be open at once, so Respond checks again.
        if (FriendCount(_db, accountId) >= _config.maxFriends || FriendCount(_db, *other) >= _config.maxFriends) {
            return refuse("the friend list is full");
        }
        _db.Prepare("INSERT INTO friend_requests (from_id, to_id, created_at) VALUES (?1, ?2, ?3)")
            .Bind(1, accountId)
            .Bind(2, *other)
            .Bind(3, _config.NowMs())
            .Run();
        return ApiResult::Success();
    });
}

ApiResult FriendService::Respond(const std::string& accountId, const Json& body) {
    auto other = JsonInput::String(body, "otherUUID");
    auto accept = JsonInput::Bool(body, "accept");
    if (!other || !accept) {
        return ApiResult::Missing();
    }
    return _db.Transact([&] {
        // The other player must be the sender and the caller the recipient, so nobody can accept a
        // request they sent themselves.
        if (!HasRequest(_db, *other, accountId)) {
            return ApiResult::Failure(ServerResult::NOT_EXIST_DATA, "no such friend request");
        }
        // Declining needs no room and skips the count.
        if (*accept &&
            (FriendCount(_db, accountId) >= _config.maxFriends || FriendCount(_db, *other) >= _config.maxFriends)) {
            // The request stays, so it can be accepted once there is room.
            return ApiResult::Failure(ServerResult::CANNOT_SEND_FRIEND_REQUEST, "the friend list is full");
        }
        // Removed on either answer, so a declined request can be sent again later.
        _db.Prepare("DELETE FROM friend_requests WHERE from_id = ?1 AND to_id = ?2")
            .Bind(1, *other)
            .Bind(2, accountId)
            .Run();
        if (*accept) {
            // Read once, so both rows carry the same time.
            std::int64_t now = _config.NowMs();
            auto& insert =
                _db.Prepare("INSERT OR IGNORE INTO friends (account_id, friend_id, since) VALUES (?1, ?2, ?3)");
            insert.Bind(1, accountId).Bind(2, *other).Bind(3, now).Run();
            // The same statement runs again with the ids swapped. SQLite refuses new bindings on a
            // stepped statement until it is reset.
            insert.Reset().Bind(1, *other).Bind(2, accountId).Bind(3, now).Run();
        }
        return ApiResult::Success();
    });
}

ApiResult FriendService::Unfriend(const std::string& accountId, const Json& body) {
    auto other = JsonInput::String(body, "otherUUID");
    if (!other) {
        return ApiResult::Missing();
    }
    return _db.Transact([&] {
        if (!AreFriends(_db, accountId, *other)) {
            return ApiResult::Failure(ServerResult::NOT_EXIST_DATA, "not a friend");
        }
        // Both directions go in one write: if the second delete throws, the first is rolled back
        // too, and no one-sided friendship remains.
        auto& remove = _db.Prepare("DELETE FROM friends WHERE account_id = ?1 AND friend_id = ?2");
        remove.Bind(1, accountId).Bind(2, *other).Run();
        remove.Reset().Bind(1, *other).Bind(2, accountId).Run();
        return ApiResult::Success();
    });
}

} // namespace PetalServer
