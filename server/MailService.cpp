/*
 * Keeps players' mailboxes as rows of a database table, with the attachments stored as JSON text
 * in the row. Player requests arrive as parsed JSON and have their fields checked before any
 * database work; changes then run their look-ups and writes inside one transaction, while listing
 * uses a read block. Player and operator mail end in the same insert. Expiry is age measured
 * against the configured lifetime: listing filters old rows out, and reading or deleting a mail
 * first removes them.
 */
#include "server/MailService.h"

#include <algorithm>

#include "server/AccountService.h"
#include "server/Crypto.h"
#include "server/FriendService.h"
#include "server/JsonInput.h"

namespace PetalServer {

namespace {

constexpr std::int64_t MsPerDay = 24LL * 60 * 60 * 1000;
constexpr std::size_t MaxMailIdBytes = 64;

// Floors towards the earlier day, since plain division rounds towards zero and would put the last
// moments before 1970 into day 0. So 86399999 gives 0, 86400000 gives 1 and -1 gives -1.
std::int64_t UtcDay(std::int64_t ms) {
    return ms >= 0 ? ms / MsPerDay : (ms - MsPerDay + 1) / MsPerDay;
}

} // namespace

MailService::MailService(Database& db, const ServerConfig& config) : _db(db), _config(config) {}

// The bound must stay the exact complement of the one in List. With a lifetime of 1000 and a time
// of 5000, a mail created at 4000 is removed here and one created at 4001 is still listed.
void MailService::RemoveExpired(const std::string& accountId, std::int64_t now) {
    _db.Prepare("DELETE FROM mails WHERE recipient_id = ?1 AND created_at <= ?2")
        .Bind(1, accountId)
        .Bind(2, now - _config.mailLifetimeMs)
        .Run();
}

// Checks neither the recipient nor the items, and opens no transaction itself: callers do both
// first and call it inside their own. The new mail starts unread, and its id is returned.
std::string MailService::Insert(const std::string& recipientId, MailType type, const std::string& message,
                                const std::vector<MailItem>& items, const Sender& sender, std::int64_t now) {
    std::string id = Crypto::RandomHex(16);
    _db.Prepare("INSERT INTO mails (id, recipient_id, type, message, items, sender_id, sender_nickname, "
                "sender_icon_code, sender_icon_id, created_at, is_read) "
                "VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10, 0)")
        .Bind(1, id)
        .Bind(2, recipientId)
        .Bind(3, static_cast<std::int64_t>(type))
        .Bind(4, message)
        .Bind(5, JsonInput::ItemsToJson(items).dump())
        .Bind(6, sender.id)
        .Bind(7, sender.nickname)
        .Bind(8, sender.iconCode)
        .Bind(9, sender.iconId)
        .Bind(10, now)
        .Run();
    return id;
}

ApiResult MailService::List(const std::string& accountId) {
    std::int64_t now = _config.NowMs();
    return _db.Read([&] {
        // Notices go to the message list and every other kind to the gift list. Both arrays exist
        // from the start, so an empty mailbox answers with two empty lists.
        Json gifts = Json::array();
        Json messages = Json::array();
        auto& rows = _db.Prepare("SELECT id, created_at, is_read, message, sender_id, sender_nickname, "
                                 "sender_icon_code, sender_icon_id, type, items FROM mails WHERE recipient_id = ?1 "
                                 "AND created_at > ?2 ORDER BY created_at DESC, id");
        // Expired mail is left out here and removed by the next change to the mailbox.
        rows.Bind(1, accountId).Bind(2, now - _config.mailLifetimeMs);
        while (rows.Step()) {
            Json mail = Json::object();
            mail["id"] = rows.Text(0);
            mail["createdAt"] = rows.Int64(1);
            mail["isRead"] = rows.Int64(2) != 0;
            mail["message"] = rows.Text(3);
            mail["sender"] = Json{{"id", rows.Text(4)},
                                  {"nickname", rows.Text(5)},
                                  {"userIcon", Json{{"code", rows.Int64(6)}, {"id", rows.Int64(7)}}}};
            std::int64_t type = rows.Int64(8);
            mail["type"] = type;
            // Parsed without exceptions, so a row whose text is not a JSON array shows no items
            // instead of failing the whole list.
            Json items = Json::parse(rows.Text(9), nullptr, false);
            mail["items"] = items.is_array() ? items : Json::array();
            (type == static_cast<std::int64_t>(MailType::Notice) ? messages : gifts).push_back(std::move(mail));
        }
        return ApiResult::Success(Json{{"gift", std::move(gifts)}, {"message", std::move(messages)}});
    });
}

// Gives back the id alone; the kind must be present and in range but is not compared with the
// stored mail.
std::optional<std::string> MailService::ReadMailId(const Json& body) {
    auto type = JsonInput::Int64(body, "type");
    auto mailId = JsonInput::String(body, "mailId");
    // The game reads and deletes every message as a Notice whatever its kind, so the kind is checked for range only.
    if (!type || *type < 1 || *type > 3 || !mailId || mailId->empty() || mailId->size() > MaxMailIdBytes) {
        return std::nullopt;
    }
    return mailId;
}

ApiResult MailService::Read(const std::string& accountId, const Json& body) {
    return ChangeOwnMail(accountId, body, "UPDATE mails SET is_read = 1 WHERE id = ?1 AND recipient_id = ?2");
}

ApiResult MailService::Delete(const std::string& accountId, const Json& body) {
    return ChangeOwnMail(accountId, body, "DELETE FROM mails WHERE id = ?1 AND recipient_id = ?2");
}

// `change` is a fixed statement from Read or Delete whose ?1 is the mail id and ?2 the account; a
// new caller must keep that numbering.
ApiResult MailService::ChangeOwnMail(const std::string& accountId, const Json& body, const char* change) {
    auto mailId = ReadMailId(body);
    if (!mailId) {
        return ApiResult::Missing();
    }
    std::int64_t now = _config.NowMs();
    return _db.Transact([&] {
        // Expired mail is gone before the look-up, so it can be neither read nor deleted.
        RemoveExpired(accountId, now);
        // Matching on the recipient too makes another player's mail look the same as one that does
        // not exist. Marking a mail read twice succeeds, while deleting it a second time ends
        // here.
        auto& query = _db.Prepare("SELECT 1 FROM mails WHERE id = ?1 AND recipient_id = ?2");
        query.Bind(1, *mailId).Bind(2, accountId);
        if (!query.Step()) {
            return ApiResult::Failure(ServerResult::NOT_EXIST_DATA, "no such mail");
        }
        _db.Prepare(change).Bind(1, *mailId).Bind(2, accountId).Run();
        return ApiResult::Success();
    });
}

ApiResult MailService::Send(const std::string& accountId, const Json& body) {
    auto type = JsonInput::Int64(body, "type");
    auto message = JsonInput::NullableString(body, "message");
    auto recipient = JsonInput::String(body, "recipient");
    auto itemsValue = body.find("items");
    // Stays empty both when the key is absent and when the array is malformed, so the two get the
    // same answer below. An empty array counts as present and goes on to the gift comparison.
    std::optional<std::vector<MailItem>> items;
    if (itemsValue != body.end()) {
        items = JsonInput::Items(*itemsValue);
    }
    if (!type || !message || !recipient || !items || message->size() > _config.maxMessageBytes) {
        return ApiResult::Missing();
    }
    if (*type != static_cast<std::int64_t>(MailType::Notice)) {
        return ApiResult::Failure(ServerResult::UNAUTHORIZED_ACCESS, "players send notices only");
    }
    // Sorted copies make the comparison ignore order but not duplicates: items A, B match a gift
    // B, A, while A, A, B do not. The mail itself is stored from `items`, in the order the client
    // sent.
    auto sent = *items;
    auto gift = _config.visitingGift;
    std::sort(sent.begin(), sent.end());
    std::sort(gift.begin(), gift.end());
    if (sent != gift) {
        return ApiResult::Failure(ServerResult::UNAUTHORIZED_ACCESS, "the items are not the visiting gift");
    }
    // Taken once, so the day that is limited and the mail's creation time agree even if midnight
    // passes during the work.
    std::int64_t now = _config.NowMs();
    return _db.Transact([&] {
        if (*recipient == accountId || !FriendService::AreFriends(_db, accountId, *recipient)) {
            return ApiResult::Failure(ServerResult::UNAUTHORIZED_ACCESS, "the recipient is not a friend");
        }
        // The limit is per sender and recipient for each UTC day, not a 24-hour wait: gifts at
        // 23:59 and 00:01 UTC fall on different days and both pass.
        std::int64_t day = UtcDay(now);
        auto& query =
            _db.Prepare("SELECT 1 FROM visiting_gifts WHERE sender_id = ?1 AND recipient_id = ?2 AND utc_day = ?3");
        query.Bind(1, accountId).Bind(2, *recipient).Bind(3, day);
        if (query.Step()) {
            return ApiResult::Failure(ServerResult::UNAUTHORIZED_ACCESS, "a visiting gift was sent today already");
        }
        auto profile = AccountService::FindProfile(_db, accountId);
        if (!profile) {
            return ApiResult::Failure(ServerResult::NOT_EXIST_USER, "no such user");
        }
        // The day's record and the mail belong to the same transaction, so the limit and the gift
        // stand or fall together. The clean-up that follows keeps yesterday's record: on day 100
        // it removes day 98 and earlier.
        _db.Prepare("INSERT INTO visiting_gifts (sender_id, recipient_id, utc_day) VALUES (?1, ?2, ?3)")
            .Bind(1, accountId)
            .Bind(2, *recipient)
            .Bind(3, day)
            .Run();
        // Days long past cannot limit anything any more.
        _db.Prepare("DELETE FROM visiting_gifts WHERE sender_id = ?1 AND utc_day < ?2")
            .Bind(1, accountId)
            .Bind(2, day - 1)
            .Run();
        // The sender's nickname and icon are written into the mail row, and List shows them from
        // there without looking the profile up again.
        Sender sender{profile->id, profile->nickname, profile->iconCode, profile->iconId};
        Insert(*recipient, MailType::Notice, *message, *items, sender, now);
        return ApiResult::Success();
    });
}

ApiResult MailService::SendOperatorMail(const std::string& recipient, MailType type, const std::string& message,
                                        const std::vector<MailItem>& items, const OperatorChoices& choices) {
    // A chosen creation time also moves the expiry: a mail dated one hour back has one hour less
    // to live, and one dated a full lifetime back is not listed at all.
    std::int64_t now = choices.createdAt.value_or(_config.NowMs());
    return _db.Transact([&] {
        // The id is tried before the nickname, so a text that is one player's id and another's
        // nickname reaches the player with that id.
        auto profile = AccountService::FindProfile(_db, recipient);
        if (!profile) {
            profile = AccountService::FindProfileByNickname(_db, recipient);
        }
        if (!profile) {
            return ApiResult::Failure(ServerResult::NOT_EXIST_USER, "no player with that id or nickname");
        }
        Sender sender{_config.operatorSenderId, _config.operatorSenderNickname, _config.operatorSenderIconCode,
                      _config.operatorSenderIconId};
        // A chosen icon replaces the configured code and id as a pair; the sender's own id and
        // nickname remain the configured ones.
        if (choices.senderIcon) {
            sender.iconCode = choices.senderIcon->first;
            sender.iconId = choices.senderIcon->second;
        }
        // Uses the id of the profile found, since `recipient` may have been a nickname. The answer
        // names that player, so the operator can see whom the mail reached.
        std::string mailId = Insert(profile->id, type, message, items, sender, now);
        return ApiResult::Success(
            Json{{"mailId", mailId}, {"recipientId", profile->id}, {"nickname", profile->nickname}});
    });
}

} // namespace PetalServer
