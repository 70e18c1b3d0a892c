/*
 * Keeps accounts, bearer sessions, nicknames and currency totals in the database, and turns
 * request bodies into ApiResult answers. A request is parsed and checked first, then slow hashing
 * runs, and a transaction repeats whatever checks depend on stored rows before it writes. Sign-up
 * and login hand out a random token of which the database keeps just the SHA-256 digest; later
 * calls present that token and get the account id back. Checked sessions are also held in a memory
 * cache keyed by the same digest, so code that ends or touches a session must tell the cache in
 * the same transaction.
 */
#include "server/AccountService.h"

#include <algorithm>
#include <limits>
#include <variant>

#include "server/Crypto.h"
#include "server/HeapWeight.h"
#include "server/JsonInput.h"

#include "engine/text/UnicodeText.h"

namespace PetalServer {

namespace {

// Counted in bytes, not characters: 128 bytes hold 128 ASCII letters, but just 42 characters that
// take three bytes each in UTF-8.
constexpr std::size_t MaxIdBytes = 128;
// The platform login makes its credential of 32 random bytes, written as 64 lower-case hex digits.
constexpr std::size_t CredentialDigits = 64;
constexpr std::size_t MaxDeviceTextBytes = 512;
constexpr std::size_t MaxLanguageBytes = 16;
// Written as hex, a token has twice as many characters, 64, and IsTokenForm relies on that when it
// checks the length.
constexpr std::size_t TokenBytes = 32;
// Comes to 2,592,000,000 ms, more than a 32-bit int holds, so the LL on the first factor must stay
// to make the whole product 64-bit.
constexpr std::int64_t SupersededTokenLifetimeMs = 30LL * 24 * 60 * 60 * 1000;
// Bytes of live sessions kept in memory: some hundred thousand players' sessions.
constexpr std::size_t LiveSessionBudget = 32 * 1024 * 1024;

// Signed overflow is undefined in C++, so the bound is tested by subtraction before adding. With a
// = max - 5 and b = 10, a is greater than max - 10 and the result stops at max; the second test
// mirrors this for a negative b.
std::int64_t SaturatingAdd(std::int64_t a, std::int64_t b) {
    if (b > 0 && a > std::numeric_limits<std::int64_t>::max() - b) {
        return std::numeric_limits<std::int64_t>::max();
    }
    if (b < 0 && a < std::numeric_limits<std::int64_t>::min() - b) {
        return std::numeric_limits<std::int64_t>::min();
    }
    return a + b;
}

// Login accepts an id that passes here, while sign-up goes through IsValidNewId and also asks for
// printable text.
bool IsValidId(const std::string& id) {
    return !id.empty() && id.size() <= MaxIdBytes && engine::UnicodeText::IsUtf8(id);
}

// A new account's id: printable, so that no id hides a control or an invisible character.
bool IsValidNewId(const std::string& id) {
    return IsValidId(id) && engine::UnicodeText::IsPrintable(id);
}

// The device texts of login and sign-up: texts or null, bounded.
struct DeviceTexts {
    std::string deviceType;
    std::string deviceId;
    std::string osType;
};

// The three texts stand or fall together: if one cannot be read or is longer than 512 bytes, the
// caller gets nothing and answers PARAMETER_MISSING.
std::optional<DeviceTexts> ReadDeviceTexts(const JsonInput::Json& body) {
    auto deviceType = JsonInput::NullableString(body, "deviceType");
    auto deviceId = JsonInput::NullableString(body, "deviceId");
    auto osType = JsonInput::NullableString(body, "osType");
    if (!deviceType || !deviceId || !osType || deviceType->size() > MaxDeviceTextBytes ||
        deviceId->size() > MaxDeviceTextBytes || osType->size() > MaxDeviceTextBytes) {
        return std::nullopt;
    }
    return DeviceTexts{*deviceType, *deviceId, *osType};
}

// Upper-case digits are refused, not folded, because the hash is taken over the text itself and
// another spelling would give another hash.
std::optional<std::string> ReadCredential(const JsonInput::Json& body) {
    auto credential = JsonInput::String(body, "credential");
    if (!credential || credential->size() != CredentialDigits ||
        credential->find_first_not_of("0123456789abcdef") != std::string::npos) {
        return std::nullopt;
    }
    return credential;
}

// Reads columns by position, so both SELECTs that feed it must keep the order id, nickname, exp,
// icon_code, icon_id. The narrowing to 32 bits relies on the range check ApplyUserDocument makes
// before it stores an icon.
AccountService::Profile ReadProfile(Statement& statement) {
    return {statement.Text(0), statement.Text(1), statement.Int64(2), static_cast<std::int32_t>(statement.Int64(3)),
            static_cast<std::int32_t>(statement.Int64(4))};
}

} // namespace

// Database and configuration are kept by reference and must outlive the service. The unknown-id
// salt has 16 bytes, the same length SignUp gives a real account.
AccountService::AccountService(Database& db, const ServerConfig& config)
    : _db(db), _config(config), _nicknameRules(config.nicknameMinLength, config.nicknameMaxLength, config.bannedWords),
      _throttle(config), _liveSessions(db, LiveSessionBudget), _unknownSalt(Crypto::RandomBytes(16)) {}

std::optional<AccountService::Profile> AccountService::FindProfile(Database& db, std::string_view accountId) {
    auto& query = db.Prepare("SELECT id, nickname, exp, icon_code, icon_id FROM accounts WHERE id = ?1");
    query.Bind(1, accountId);
    if (!query.Step()) {
        return std::nullopt;
    }
    return ReadProfile(query);
}

std::optional<AccountService::Profile> AccountService::FindProfileByNickname(Database& db, std::string_view nickname) {
    auto& query = db.Prepare("SELECT id, nickname, exp, icon_code, icon_id FROM accounts WHERE nickname = ?1");
    query.Bind(1, nickname);
    if (!query.Step()) {
        return std::nullopt;
    }
    return ReadProfile(query);
}

// The flag decides how the number appears in the JSON text: exp 1500 is written as 1500.0 when it
// is set and as 1500 otherwise. As a double, values beyond 2^53 may lose their last digits.
AccountService::Json AccountService::ProfileJson(const Profile& profile, bool expAsDouble) {
    Json json = Json::object();
    json["id"] = profile.id;
    json["nickname"] = profile.nickname;
    if (expAsDouble) {
        json["exp"] = static_cast<double>(profile.exp);
    } else {
        json["exp"] = profile.exp;
    }
    json["userIcon"] = Json{{"code", profile.iconCode}, {"id", profile.iconId}};
    return json;
}

void AccountService::ApplyUserDocument(Database& db, const ServerConfig& config, std::string_view accountId,
                                       const Json& document) {
    // Experience and icon are taken over independently, so a bad value in one does not hold back
    // the other. A negative exp is skipped and the stored one stays.
    if (auto exp = JsonInput::Int64(document, "exp"); exp && *exp >= 0) {
        db.Prepare("UPDATE accounts SET exp = ?2 WHERE id = ?1").Bind(1, accountId).Bind(2, *exp).Run();
    }
    auto icon = document.find("userIcon");
    if (icon != document.end() && icon->is_object()) {
        auto code = JsonInput::Int64(*icon, "code");
        auto id = JsonInput::Int64(*icon, "id");
        auto fits = [](std::int64_t value) {
            return value >= std::numeric_limits<std::int32_t>::min() &&
                   value <= std::numeric_limits<std::int32_t>::max();
        };
        // The operator's icon is the operator's alone, so that no player's mail or profile passes for its.
        bool operatorIcon = code && id && *code == config.operatorSenderIconCode && *id == config.operatorSenderIconId;
        // Code and id are written as a pair or not at all. A code of 2147483648 is one past the
        // 32-bit range, so the account keeps its former icon, id included.
        if (code && id && fits(*code) && fits(*id) && !operatorIcon) {
            db.Prepare("UPDATE accounts SET icon_code = ?2, icon_id = ?3 WHERE id = ?1")
                .Bind(1, accountId)
                .Bind(2, *code)
                .Bind(3, *id)
                .Run();
        }
    }
}

// An account's own nickname does not count as taken, so setting the same name again succeeds. At
// sign-up the id has no row yet, so a match there belongs to somebody else.
bool AccountService::NicknameTakenByOther(std::string_view nickname, std::string_view accountId) {
    auto& query = _db.Prepare("SELECT id FROM accounts WHERE nickname = ?1");
    query.Bind(1, nickname);
    return query.Step() && query.Text(0) != accountId;
}

ApiResult AccountService::SignUp(const Json& body) {
    auto uuid = JsonInput::String(body, "uuid");
    auto nickname = JsonInput::String(body, "nickname");
    auto device = ReadDeviceTexts(body);
    auto credential = ReadCredential(body);
    if (!uuid || !IsValidNewId(*uuid) || !nickname || !device || !credential) {
        return ApiResult::Failure(ServerResult::PARAMETER_MISSING, "missing or malformed parameters");
    }
    // Compared by looks, so that no id passes for the operator's with a letter of another script.
    if (engine::UnicodeText::Skeleton(*uuid) == engine::UnicodeText::Skeleton(_config.operatorSenderId)) {
        return ApiResult::Failure(ServerResult::UNAUTHORIZED_ACCESS, "the id is reserved");
    }
    // Whichever nickname rule fails, the caller gets the same INVALID_NICKNAME_LEN code, so that
    // code does not prove that the length was wrong.
    if (_nicknameRules.Check(*nickname) != ServerResult::SUCCESS) {
        return ApiResult::Failure(ServerResult::INVALID_NICKNAME_LEN, "the nickname is not allowed");
    }
    // The slow hash runs outside the database lock so that one sign-up does not hold up every other request.
    std::string salt = Crypto::RandomBytes(16);
    // The salt is new for each account, and the iteration count is stored beside the hash below,
    // because Login needs both to derive the same value again.
    std::string hash = Crypto::HashCredential(*credential, salt, _config.credentialIterations);
    std::string token = Crypto::RandomHex(TokenBytes);
    std::int64_t now = _config.NowMs();
    return _db.Transact([&] {
        // The id and nickname are looked up in the transaction that inserts them, so account and
        // first session appear together or, on a refusal, neither does.
        if (FindProfile(_db, *uuid)) {
            return ApiResult::Failure(ServerResult::UNAUTHORIZED_ACCESS, "the account already exists");
        }
        if (NicknameTakenByOther(*nickname, *uuid)) {
            return ApiResult::Failure(ServerResult::ALREADY_EXIST_NICK, "the nickname is taken");
        }
        _db.Prepare("INSERT INTO accounts (id, nickname, credential_salt, credential_hash, credential_iterations, "
                    "icon_code, icon_id, device_type, device_id, os_type, created_at) "
                    "VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10, ?11)")
            .Bind(1, *uuid)
            .Bind(2, *nickname)
            .BindBlob(3, salt)
            .BindBlob(4, hash)
            .Bind(5, static_cast<std::int64_t>(_config.credentialIterations))
            .Bind(6, static_cast<std::int64_t>(_config.defaultIconCode))
            .Bind(7, static_cast<std::int64_t>(_config.defaultIconId))
            .Bind(8, device->deviceType)
            .Bind(9, device->deviceId)
            .Bind(10, device->osType)
            .Bind(11, now)
            .Run();
        InsertSession(token, *uuid, device->deviceId, now);
        return ApiResult::Success(Json{{"accessToken", token}});
    });
}

// Must run inside the caller's transaction. Parameter 3 fills both created_at and used_at, so a
// new session counts as used at the moment of login. The digest is stored in place of the token,
// which therefore cannot be read back from the table.
void AccountService::InsertSession(const std::string& token, const std::string& accountId, const std::string& deviceId,
                                   std::int64_t now) {
    _db.Prepare("INSERT INTO sessions (token_hash, account_id, live, created_at, device_id, used_at) "
                "VALUES (?1, ?2, 1, ?3, ?4, ?3)")
        .BindBlob(1, Crypto::Sha256(token))
        .Bind(2, accountId)
        .Bind(3, now)
        .Bind(4, deviceId)
        .Run();
}

ApiResult AccountService::Login(const Json& body, const std::string& peer) {
    auto uuid = JsonInput::String(body, "uuid");
    auto device = ReadDeviceTexts(body);
    auto credential = ReadCredential(body);
    if (!uuid || !IsValidId(*uuid) || !device || !credential) {
        return ApiResult::Failure(ServerResult::PARAMETER_MISSING, "missing or malformed parameters");
    }
    // Checked before the database read and the hash, so a caller who still has to wait does not
    // cause the expensive work.
    if (_throttle.WaitMs(*uuid, peer, _config.NowMs()) > 0) {
        return ApiResult::Failure(ServerResult::UNAUTHORIZED_ACCESS, "too many failed logins; try again later");
    }
    struct Stored {
        std::string salt;
        std::string hash;
        int iterations = 0;
    };
    // The values are copied out so that the read is over before the slow hash begins. The account
    // may change in between, which is why the transaction further down looks for it again.
    auto stored = _db.Read([&]() -> std::optional<Stored> {
        auto& query =
            _db.Prepare("SELECT credential_salt, credential_hash, credential_iterations FROM accounts WHERE id = ?1");
        query.Bind(1, *uuid);
        if (!query.Step()) {
            return std::nullopt;
        }
        return Stored{query.Blob(0), query.Blob(1), static_cast<int>(query.Int64(2))};
    });
    if (!stored) {
        // The same derivation as for a known id, so that the time of the answer does not tell which ids exist.
        Crypto::HashCredential(*credential, _unknownSalt, _config.credentialIterations);
        return ApiResult::Failure(ServerResult::NOT_EXIST_USER, "no such user");
    }
    // Uses the iteration count stored with the account, not the configured one, so raising the
    // setting does not lock out accounts made under the old value.
    if (!Crypto::ConstantTimeEquals(Crypto::HashCredential(*credential, stored->salt, stored->iterations),
                                    stored->hash)) {
        _throttle.Failed(*uuid, peer, _config.NowMs());
        return ApiResult::Failure(ServerResult::UNAUTHORIZED_ACCESS, "the credential does not match");
    }
    // Reported as soon as the credential matches, before the new session is written.
    _throttle.Succeeded(*uuid, peer);
    std::string token = Crypto::RandomHex(TokenBytes);
    std::int64_t now = _config.NowMs();
    return _db.Transact([&] {
        if (!FindProfile(_db, *uuid)) {
            return ApiResult::Failure(ServerResult::NOT_EXIST_USER, "no such user");
        }
        _db.Prepare("UPDATE accounts SET device_type = ?2, device_id = ?3, os_type = ?4 WHERE id = ?1")
            .Bind(1, *uuid)
            .Bind(2, device->deviceType)
            .Bind(3, device->deviceId)
            .Bind(4, device->osType)
            .Run();
        // The older tokens stay known, so that their device hears that the account was signed in elsewhere.
        auto& live = _db.Prepare("SELECT token_hash FROM sessions WHERE account_id = ?1 AND live = 1");
        live.Bind(1, *uuid);
        while (live.Step()) {
            _liveSessions.Changed(live.Blob(0));
        }
        _db.Prepare("UPDATE sessions SET live = 0 WHERE account_id = ?1").Bind(1, *uuid).Run();
        // Age counts from the login that created the session, not from when it was replaced. A
        // session created 31 days ago and superseded just now is therefore deleted here, and its
        // token becomes unknown instead of duplicated.
        _db.Prepare("DELETE FROM sessions WHERE account_id = ?1 AND live = 0 AND created_at < ?2")
            .Bind(1, *uuid)
            .Bind(2, now - SupersededTokenLifetimeMs)
            .Run();
        // Only the last few superseded tokens are kept: enough for the devices that may still call.
        _db.Prepare("DELETE FROM sessions WHERE account_id = ?1 AND live = 0 AND token_hash NOT IN "
                    "(SELECT token_hash FROM sessions WHERE account_id = ?1 AND live = 0 "
                    "ORDER BY created_at DESC, rowid DESC LIMIT ?2)")
            .Bind(1, *uuid)
            .Bind(2, static_cast<std::int64_t>(_config.keptSupersededSessions))
            .Run();
        // Comes after the live flags are cleared, otherwise the new session would be ended along
        // with the old ones. Doing both in one transaction keeps one live session per account.
        InsertSession(token, *uuid, device->deviceId, now);
        return ApiResult::Success(Json{{"accessToken", token}});
    });
}

namespace {

// A cheap test that turns away malformed tokens before any hashing or database work.
bool IsTokenForm(std::string_view token) {
    return token.size() == TokenBytes * 2 && token.find_first_not_of("0123456789abcdef") == std::string_view::npos;
}

} // namespace

// The smaller of a quarter of the idle limit and one hour. A limit of 2 hours gives 30 minutes,
// while a limit of 30 days gives one hour.
std::int64_t AccountService::TouchEveryMs() const {
    // Often enough that a session in use never comes near its end, seldom enough to cost no write per request.
    return std::min<std::int64_t>(_config.sessionIdleMs / 4, 60LL * 60 * 1000);
}

// Looks in memory first and goes to the database on a miss. The idle limit is applied after both
// paths, so a remembered session still expires on time although nothing told the cache. With a
// 4-hour limit, a session last used 30 minutes ago passes without a write, one of 90 minutes
// passes and is touched, and one of 5 hours is refused.
AccountService::Authentication AccountService::Authenticate(std::string_view token) {
    if (!IsTokenForm(token)) {
        return {ServerResult::UNAUTHORIZED_ACCESS, {}, {}};
    }
    std::string tokenHash = Crypto::Sha256(token);
    const std::int64_t now = _config.NowMs();
    std::shared_ptr<const LiveSession> session = _liveSessions.Find(tokenHash);
    if (!session) {
        auto read = _db.Read([&]() -> std::variant<ServerResult, std::shared_ptr<const LiveSession>> {
            auto& query =
                _db.Prepare("SELECT account_id, live, device_id, used_at FROM sessions WHERE token_hash = ?1");
            query.BindBlob(1, tokenHash);
            if (!query.Step()) {
                return ServerResult::UNAUTHORIZED_ACCESS;
            }
            // Refusals are returned without being kept in memory, so a superseded token is looked
            // up in the database on each call.
            if (query.Int64(1) == 0) {
                return ServerResult::DUPLICATED_SESSION;
            }
            auto found = std::make_shared<const LiveSession>(LiveSession{query.Text(0), query.Text(2), query.Int64(3)});
            // The weight counts the shared object and the heap memory of its two texts, which is
            // what the cache charges against LiveSessionBudget.
            _liveSessions.Keep(tokenHash, [&](const LiveSession*) {
                return std::pair{found, HeapWeight::Shared<LiveSession>() + HeapWeight::Text(found->accountId) +
                                            HeapWeight::Text(found->deviceId)};
            });
            return found;
        });
        if (auto* refused = std::get_if<ServerResult>(&read)) {
            return {*refused, {}, {}};
        }
        session = std::get<std::shared_ptr<const LiveSession>>(read);
    }
    if (now - session->usedAtMs > _config.sessionIdleMs) {
        return {ServerResult::DUPLICATED_SESSION, {}, {}};
    }
    if (now - session->usedAtMs > TouchEveryMs()) {
        _db.Transact([&] {
            // The condition on used_at keeps time from running backwards: if a parallel request
            // has already stored a later time, this update matches no row.
            _db.Prepare("UPDATE sessions SET used_at = ?2 WHERE token_hash = ?1 AND used_at < ?2")
                .BindBlob(1, tokenHash)
                .Bind(2, now)
                .Run();
            // The remembered copy still carries the old used_at, so without this call later
            // requests would see a stale time, write again and finally be refused as idle. The
            // local shared_ptr keeps the session readable for the return below.
            _liveSessions.Changed(tokenHash);
        });
    }
    return {ServerResult::SUCCESS, session->accountId, session->deviceId};
}

// Reads the row directly and bypasses the cache, so a login that ended the session since
// Authenticate ran is noticed. It does not renew used_at; that is left to Authenticate. The column
// order differs from the query there: used_at is 2 and device_id is 3.
AccountService::Authentication AccountService::SessionInWrite(Database& db, const ServerConfig& config,
                                                              std::string_view token) {
    if (!IsTokenForm(token)) {
        return {ServerResult::UNAUTHORIZED_ACCESS, {}, {}};
    }
    auto& query = db.Prepare("SELECT account_id, live, used_at, device_id FROM sessions WHERE token_hash = ?1");
    query.BindBlob(1, Crypto::Sha256(token));
    if (!query.Step()) {
        return {ServerResult::UNAUTHORIZED_ACCESS, {}, {}};
    }
    if (query.Int64(1) == 0 || config.NowMs() - query.Int64(2) > config.sessionIdleMs) {
        return {ServerResult::DUPLICATED_SESSION, {}, {}};
    }
    return {ServerResult::SUCCESS, query.Text(0), query.Text(3)};
}

// Rows are deleted instead of marked as not live, so the old tokens answer UNAUTHORIZED_ACCESS and
// not DUPLICATED_SESSION. The digests have to be read before the DELETE removes them. The row in
// accounts stays.
ApiResult AccountService::Withdraw(const std::string& accountId) {
    return _db.Transact([&] {
        auto& sessions = _db.Prepare("SELECT token_hash FROM sessions WHERE account_id = ?1");
        sessions.Bind(1, accountId);
        while (sessions.Step()) {
            _liveSessions.Changed(sessions.Blob(0));
        }
        _db.Prepare("DELETE FROM sessions WHERE account_id = ?1").Bind(1, accountId).Run();
        return ApiResult::Success();
    });
}

// Reserves nothing: another player may take the name before it is used, so ChangeNickname and
// SignUp check again in their own transactions. With no account to compare, a player's own current
// nickname is reported as taken here.
ApiResult AccountService::CheckNickname(std::string_view nickname) {
    if (_nicknameRules.Check(nickname) != ServerResult::SUCCESS) {
        return ApiResult::Failure(ServerResult::INVALID_NICKNAME_LEN, "the nickname is not allowed");
    }
    bool taken = _db.Read([&] { return FindProfileByNickname(_db, nickname).has_value(); });
    if (taken) {
        return ApiResult::Failure(ServerResult::ALREADY_EXIST_NICK, "the nickname is taken");
    }
    return ApiResult::Success();
}

ApiResult AccountService::ChangeNickname(const std::string& accountId, const Json& body) {
    auto nickname = JsonInput::String(body, "nickname");
    if (!nickname) {
        return ApiResult::Failure(ServerResult::PARAMETER_MISSING, "missing or malformed parameters");
    }
    if (_nicknameRules.Check(*nickname) != ServerResult::SUCCESS) {
        return ApiResult::Failure(ServerResult::INVALID_NICKNAME_LEN, "the nickname is not allowed");
    }
    // Lookup and update share one transaction, so the name cannot be found free and then be
    // written after somebody else has taken it.
    return _db.Transact([&] {
        if (NicknameTakenByOther(*nickname, accountId)) {
            return ApiResult::Failure(ServerResult::ALREADY_EXIST_NICK, "the nickname is taken");
        }
        _db.Prepare("UPDATE accounts SET nickname = ?2 WHERE id = ?1").Bind(1, accountId).Bind(2, *nickname).Run();
        return ApiResult::Success(Json{{"nickname", *nickname}});
    });
}

ApiResult AccountService::UpdatePreference(const std::string& accountId, const Json& body) {
    auto language = JsonInput::String(body, "langCode");
    // The limit is 16 bytes; the code is stored as sent, without being compared to a list of
    // languages.
    if (!language || language->size() > MaxLanguageBytes) {
        return ApiResult::Failure(ServerResult::PARAMETER_MISSING, "missing or malformed parameters");
    }
    _db.Transact([&] {
        _db.Prepare("UPDATE accounts SET lang = ?2 WHERE id = ?1").Bind(1, accountId).Bind(2, *language).Run();
    });
    return ApiResult::Success();
}

// Adds a signed change to experience (type 0) or to a currency, reading and writing in one
// transaction so that two reports at once do not overwrite each other. Callers validate the type
// and sign first.
ApiResult AccountService::AddToAmount(const std::string& accountId, std::int64_t currencyType, std::int64_t delta) {
    return _db.Transact([&] {
        if (currencyType == 0) {
            auto& query = _db.Prepare("SELECT exp FROM accounts WHERE id = ?1");
            query.Bind(1, accountId);
            std::int64_t exp = query.ScalarInt64().value_or(0);
            _db.Prepare("UPDATE accounts SET exp = ?2 WHERE id = ?1")
                .Bind(1, accountId)
                .Bind(2, std::max<std::int64_t>(0, SaturatingAdd(exp, delta)))
                .Run();
            return ApiResult::Success();
        }
        auto& query = _db.Prepare("SELECT amount FROM currencies WHERE account_id = ?1 AND currency_type = ?2");
        query.Bind(1, accountId).Bind(2, currencyType);
        std::int64_t amount = query.ScalarInt64().value_or(0);
        // A currency's first report inserts its row and later ones replace the amount with the sum
        // already computed here. Collecting 50 with no row stores 50; consuming 20 after that
        // stores 30.
        _db.Prepare("INSERT INTO currencies (account_id, currency_type, amount) VALUES (?1, ?2, ?3) "
                    "ON CONFLICT (account_id, currency_type) DO UPDATE SET amount = excluded.amount")
            .Bind(1, accountId)
            .Bind(2, currencyType)
            .Bind(3, SaturatingAdd(amount, delta))
            .Run();
        return ApiResult::Success();
    });
}

ApiResult AccountService::Collect(const std::string& accountId, const Json& body) {
    auto collectHow = JsonInput::Int64(body, "collectHow");
    auto currencyType = JsonInput::Int64(body, "currencyType");
    auto delta = JsonInput::Int64(body, "delta");
    // Type 0 is let through separately because IsCurrency does not know experience. A negative
    // delta is refused, so a collect cannot act as a spend. collectHow must be present, but its
    // value is not used further.
    if (!collectHow || !currencyType || !delta || (*currencyType != 0 && !IsCurrency(*currencyType)) || *delta < 0) {
        return ApiResult::Failure(ServerResult::PARAMETER_MISSING, "missing or malformed parameters");
    }
    return AddToAmount(accountId, *currencyType, *delta);
}

ApiResult AccountService::Consume(const std::string& accountId, const Json& body) {
    auto consumeWhere = JsonInput::Int64(body, "consumeWhere");
    auto currencyType = JsonInput::Int64(body, "currencyType");
    auto delta = JsonInput::Int64(body, "delta");
    // Experience is never spent, so a spend names a real currency.
    if (!consumeWhere || !currencyType || !delta || !IsCurrency(*currencyType) || *delta < 0) {
        return ApiResult::Failure(ServerResult::PARAMETER_MISSING, "missing or malformed parameters");
    }
    // Negating cannot overflow because delta was checked to be zero or more: 30 becomes -30, and
    // even the largest value has a negative counterpart.
    return AddToAmount(accountId, *currencyType, -*delta);
}

bool AccountService::IsCurrency(std::int64_t currencyType) const {
    const auto& codes = _config.currencyCodes;
    return std::find(codes.begin(), codes.end(), currencyType) != codes.end();
}

// Uses the same split as AddToAmount, with type 0 read from accounts and other types from
// currencies. An unknown account or type gives 0, not an error.
std::int64_t AccountService::ReportedAmount(const std::string& accountId, std::int64_t currencyType) {
    return _db.Read([&]() -> std::int64_t {
        if (currencyType == 0) {
            auto& query = _db.Prepare("SELECT exp FROM accounts WHERE id = ?1");
            query.Bind(1, accountId);
            return query.ScalarInt64().value_or(0);
        }
        auto& query = _db.Prepare("SELECT amount FROM currencies WHERE account_id = ?1 AND currency_type = ?2");
        query.Bind(1, accountId).Bind(2, currencyType);
        return query.ScalarInt64().value_or(0);
    });
}

ApiResult AccountService::Timestamp() const {
    return ApiResult::Success(Json{{"timestamp", _config.NowMs()}});
}

ApiResult AccountService::InitialInfo() const {
    return ApiResult::Success(_config.initialInfo);
}

} // namespace PetalServer
