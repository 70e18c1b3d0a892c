/*
 * Talks to the game server over HTTP with JSON bodies and typed answers. A request method builds a
 * path with a query or body, PostAnswer or GetAnswer sends it through Transfer with the current
 * access token, ReadAnswer turns the text into a record, and OnAnswer applies the session rule to
 * its code. A successful login or sign-up stores the token that later requests carry. One instance
 * is kept across scene loads. Since requests are coroutines, they reach the connector after a wait
 * only through a handle, because it may be gone by then.
 */
#include "vantor/Network/APIConnector.h"

#include "engine/core/GameObject.h"
#include "engine/events/ProcessReset.h"
#include "engine/json/Json.h"
#include "engine/log/Log.h"
#include "engine/routine/RoutineScheduler.h"
#include "engine/routine/Waits.h"
#include "engine/web/WebRequest.h"

#include <arpa/inet.h>
#include <netinet/in.h>

#include <algorithm>
#include <cctype>
#include <exception>
#include <functional>

namespace Vantor::Network {
namespace {

// Answers carry their code as a plain integer, so the enum values are converted once here for the
// comparisons below.
constexpr std::int32_t ResultSuccess = static_cast<std::int32_t>(ServerResult::SUCCESS);
constexpr std::int32_t ResultDuplicatedSession = static_cast<std::int32_t>(ServerResult::DUPLICATED_SESSION);

std::string Lower(std::string_view text) {
    std::string out(text);
    std::transform(out.begin(), out.end(), out.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return out;
}

bool IsLoopbackHost(const std::string& host) {
    if (Lower(host) == "localhost")
        return true;
    in_addr v4{};
    if (inet_pton(AF_INET, host.c_str(), &v4) == 1)
        return (ntohl(v4.s_addr) >> 24) == 127;
    in6_addr v6{};
    if (inet_pton(AF_INET6, host.c_str(), &v6) == 1)
        return IN6_IS_ADDR_LOOPBACK(&v6);
    return false;
}

// A compact JSON object with the keys in the order given.
std::string WriteBody(std::initializer_list<std::pair<const char*, engine::JsonValue>> fields) {
    engine::JsonValue body = engine::JsonValue::object();
    for (const auto& [key, value] : fields)
        body[key] = value;
    return engine::JsonWriter::Write(body);
}

// Joins the storage names with commas and no spaces, in the caller's order and with duplicates
// kept; an empty list gives an empty string.
std::string JoinNames(const std::vector<APIConnector::StorageType>& types) {
    std::string joined;
    for (APIConnector::StorageType type : types) {
        if (!joined.empty())
            joined += ',';
        joined += APIConnector::StorageTypeName(type);
    }
    return joined;
}

std::vector<std::string> Names(const std::vector<APIConnector::StorageType>& types) {
    std::vector<std::string> names;
    names.reserve(types.size());
    for (APIConnector::StorageType type : types)
        names.push_back(APIConnector::StorageTypeName(type));
    return names;
}

} // namespace

// The flag outlives every connector, so the reset is registered once per process however many
// connectors wake. The callback touches only the static handle, not a particular object.
void APIConnector::RegisterReset() {
    static bool registered = false;
    if (registered)
        return;
    registered = true;
    engine::ProcessReset::Register([] { _instance.Reset(); });
}

void APIConnector::Awake() {
    APIConnector* current = _instance.Get();
    // A second connector destroys its own object and returns before changing the shared handle, so
    // the first one stays in charge along with its token.
    if (current && current != this && current->IsAlive()) {
        engine::Object::Destroy(&gameObject());
        return;
    }
    RegisterReset();
    _instance = this;
    engine::GameObject::DontDestroyOnLoad(&gameObject());
}

void APIConnector::OnDestroy() {
    // A duplicate destroyed by Awake also passes through here, and without this check it would
    // clear the handle of the connector that is still in use.
    if (_instance.Get() == this)
        _instance.Reset();
}

void APIConnector::SetSettings(bool developOnly, std::string liveServerURL, std::string developServerURL) {
    _developOnly = developOnly;
    _liveServerURL = std::move(liveServerURL);
    _developServerURL = std::move(developServerURL);
}

// Accepts any https address with a plausible host part, and http only for this machine. Transfer
// checks this before each request, because the address receives the token and the login
// credential. Text without "://", or with another scheme, is refused.
bool APIConnector::IsAllowedBaseUrl(std::string_view url) {
    const std::size_t schemeEnd = url.find("://");
    if (schemeEnd == std::string_view::npos)
        return false;
    const std::string scheme = Lower(url.substr(0, schemeEnd));
    if (scheme != "https" && scheme != "http")
        return false;
    std::string_view authority = url.substr(schemeEnd + 3);
    authority = authority.substr(0, authority.find_first_of("/?#"));
    // No user part: it has no use here, and it is the usual way to make an address read as another host.
    if (authority.empty() || authority.find('@') != std::string_view::npos)
        return false;
    if (scheme == "https")
        return true;

    std::string host;
    // An IPv6 literal holds colons itself, so its brackets mark the host instead of the first
    // colon. In "[::1]:8080" the closing bracket is at 4, the host is "::1" and the rest is
    // ":8080"; anything other than a port after the bracket is refused.
    if (authority.front() == '[') {
        const std::size_t close = authority.find(']');
        if (close == std::string_view::npos)
            return false;
        const std::string_view rest = authority.substr(close + 1);
        if (!rest.empty() && rest.front() != ':')
            return false;
        host = std::string(authority.substr(1, close - 1));
    } else {
        host = std::string(authority.substr(0, authority.find(':')));
    }
    return IsLoopbackHost(host);
}

// Builds the part after the path, such as "?nickname=abc&status=x". Keys and values are escaped
// separately, so a '&' or '=' typed by a player can't split a pair. No parameters, or an empty
// set, give an empty string and the path is sent bare.
std::string APIConnector::BuildQuery(const std::optional<QueryParams>& param) {
    std::string query;
    if (!param)
        return query;
    for (const auto& [key, value] : *param) {
        query += query.empty() ? '?' : '&';
        query += engine::WebRequest::EscapeURL(key);
        query += '=';
        query += engine::WebRequest::EscapeURL(value);
    }
    return query;
}

// Returns the server's raw text. Unlike the typed requests it does not run ReadAnswer or OnAnswer,
// so a duplicated-session code in the text leaves the token in place.
engine::Task<std::string> APIConnector::Post(std::string path, std::string jsonData) {
    return Transfer(GetUrl(), std::move(path), {}, std::move(jsonData), BodyLog::Shown, _accessToken);
}

engine::Task<std::string> APIConnector::Get(std::string path, std::optional<QueryParams> param) {
    return Transfer(GetUrl(), std::move(path), BuildQuery(param), std::nullopt, BodyLog::Shown, _accessToken);
}

// The one place where requests are sent. Everything it needs, token and address included, comes in
// by value, so the coroutine does not touch the connector while it waits. A refused address or an
// exception gives an empty string, which ReadAnswer treats as no answer.
engine::Task<std::string> APIConnector::Transfer(std::string baseUrl, std::string path, std::string query,
                                                 std::optional<std::string> body, BodyLog bodyLog, std::string token) {
    // The presence of a body selects POST, not its content: an empty string is still posted, and
    // only nullopt makes a GET.
    const bool isPost = body.has_value();
    if (!IsAllowedBaseUrl(baseUrl)) {
        engine::Log::Error("Refused: the server address is not https and not this machine; request " + path +
                           " not sent");
        co_return std::string();
    }
    const std::string address = baseUrl + path + query;
    try {
        // Logged before the body is moved into the request below. Withheld drops the body from the
        // line, while a GET is logged with its full query, so secrets do not belong in query
        // parameters.
        if (isPost)
            engine::Log::Info(bodyLog == BodyLog::Shown ? "URL " + path + "data " + *body : "URL " + path);
        else
            engine::Log::Info(address);

        engine::WebRequest request =
            isPost ? engine::WebRequest::Post(address, std::move(*body)) : engine::WebRequest::Get(address);
        request.SetRequestHeader("Content-Type", "application/json");
        // Before login the token is empty and the header is left out altogether.
        if (!token.empty())
            request.SetRequestHeader("Authorization", "Bearer " + token);
        request.Send();

        // The condition refers to the local request; both live in the coroutine's frame, so the
        // reference holds while the routine is suspended.
        engine::WaitUntil done{[&request] { return request.IsDone(); }};
        co_await done;

        // A failed request is logged but its text is still returned, so a JSON error body, if
        // there is one, can reach the caller with its code.
        if (request.Result() != engine::WebRequest::ResultKind::Success)
            engine::Log::Error("Failed: " + request.Error());
        co_return request.Text();
    } catch (const std::exception& e) {
        engine::Log::Error(std::string(isPost ? "Post failed: " : "Get failed: ") + e.what());
    } catch (...) {
        engine::Log::Error(isPost ? "Post failed: unknown error" : "Get failed: unknown error");
    }
    co_return std::string();
}

// Turns answer text into a T, or nullopt when it is empty, nested too deeply, malformed, not an
// object or does not fit the record. Empty text returns without a log line of its own, as Transfer
// has already logged its refusals and exceptions.
template <class T> std::optional<T> APIConnector::ReadAnswer(const std::string& path, const std::string& text) {
    if (text.empty())
        return std::nullopt;
    // The text is never quoted into the log: a broken login answer may hold most of a token.
    const auto refuse = [&path]() -> std::optional<T> {
        engine::Log::Error("Answer of " + path + " is not a JSON object; ignored");
        return std::nullopt;
    };
    // Depth is measured on the raw text first, so an answer nested beyond the limit does not reach
    // the parser.
    if (engine::Json::NestingDepth(text) > engine::Json::kMaxDepth)
        return refuse();
    engine::JsonValue parsed;
    try {
        // The final false makes a syntax error come back as a discarded value, tested below; the
        // catch covers whatever else parsing may throw.
        parsed = engine::JsonValue::parse(text.begin(), text.end(), nullptr, false);
    } catch (const std::exception&) {
        return refuse();
    }
    if (parsed.is_discarded() || !parsed.is_object())
        return refuse();
    engine::JsonResult<T> read = engine::Json::FromJsonValue<T>(parsed);
    if (!read.ok())
        return refuse();
    return std::move(read.value);
}

// Drops the token when the server reports a duplicated session for the token still in use. If a
// request left with token A and a login has since stored B, the late answer to A leaves B alone.
// With no token held there is nothing to clear.
void APIConnector::OnAnswer(std::int32_t code, const std::string& sentToken) {
    // A stale answer to an older session's token must not end the session that replaced it.
    if (code == ResultDuplicatedSession && !_accessToken.empty() && _accessToken == sentToken)
        ClearAccessToken();
}

// Sends a POST and reads its answer as a T, which needs a `code` member for the session rule.
// After the wait only locals and the handle are used, since the connector may have been destroyed
// meanwhile.
template <class T>
engine::Task<std::optional<T>> APIConnector::PostAnswer(std::string path, std::string body, BodyLog bodyLog) {
    engine::Handle<APIConnector> self(this);
    // One copy of the token serves both for sending and for the later comparison, so OnAnswer
    // judges the token that really went out.
    const std::string sentToken = _accessToken;
    engine::Task<std::string> post = Transfer(GetUrl(), path, {}, std::move(body), bodyLog, sentToken);
    const std::string text = co_await post;
    std::optional<T> answer = ReadAnswer<T>(path, text);
    // A vanished connector only skips the session rule; the caller still gets the answer.
    if (APIConnector* connector = self.Get(); answer && connector)
        connector->OnAnswer(answer->code, sentToken);
    co_return answer;
}

// The GET counterpart of PostAnswer, with the same handle and token copy; the parameters become an
// escaped query, and the full address is logged.
template <class T>
engine::Task<std::optional<T>> APIConnector::GetAnswer(std::string path, std::optional<QueryParams> param) {
    engine::Handle<APIConnector> self(this);
    const std::string sentToken = _accessToken;
    engine::Task<std::string> get =
        Transfer(GetUrl(), path, BuildQuery(param), std::nullopt, BodyLog::Shown, sentToken);
    const std::string text = co_await get;
    std::optional<T> answer = ReadAnswer<T>(path, text);
    if (APIConnector* connector = self.Get(); answer && connector)
        connector->OnAnswer(answer->code, sentToken);
    co_return answer;
}

void APIConnector::FireAndForget(std::string path, std::string body) {
    // The answer is read only for the session rules; a lost report stays lost, its loss logged by the transport.
    engine::Task<std::optional<BaseAns>> report = PostAnswer<BaseAns>(std::move(path), std::move(body));
    // The scheduler takes over the task, so the calling method returns without waiting and has no
    // result to hand back.
    engine::RoutineScheduler::Spawn<std::optional<BaseAns>>(std::move(report), {}, this);
}

// --- Account and clock ---

engine::Task<std::optional<LoginAns>> APIConnector::LoginReq(std::string uuid, std::string deviceType,
                                                             std::string deviceId, std::string osType,
                                                             std::string credential) {
    // Taken before the wait, because the token is stored on the connector after it.
    engine::Handle<APIConnector> self(this);
    std::string body = WriteBody({{"uuid", uuid},
                                  {"deviceType", deviceType},
                                  {"deviceId", deviceId},
                                  {"osType", osType},
                                  {"credential", credential}});
    // The body holds the credential, so only the path is logged.
    engine::Task<std::optional<LoginAns>> post =
        PostAnswer<LoginAns>("/auth/login", std::move(body), BodyLog::Withheld);
    std::optional<LoginAns> answer = co_await post;
    // Set before the caller sees the answer, so its next request already carries the token.
    if (APIConnector* connector = self.Get(); answer && connector && answer->code == ResultSuccess)
        connector->_accessToken = answer->data ? answer->data->accessToken : std::string();
    co_return answer;
}

// Works as LoginReq does, with the nickname added: the body stays out of the log, and a successful
// answer stores the new token before the caller sees it, so no separate login is needed to get
// one.
engine::Task<std::optional<SignUpAns>> APIConnector::SignUpReq(std::string uuid, std::string nickname,
                                                               std::string deviceType, std::string deviceId,
                                                               std::string osType, std::string credential) {
    engine::Handle<APIConnector> self(this);
    std::string body = WriteBody({{"uuid", uuid},
                                  {"nickname", nickname},
                                  {"deviceType", deviceType},
                                  {"deviceId", deviceId},
                                  {"osType", osType},
                                  {"credential", credential}});
    engine::Task<std::optional<SignUpAns>> post =
        PostAnswer<SignUpAns>("/auth/signup", std::move(body), BodyLog::Withheld);
    std::optional<SignUpAns> answer = co_await post;
    if (APIConnector* connector = self.Get(); answer && connector && answer->code == ResultSuccess)
        connector->_accessToken = answer->data ? answer->data->accessToken : std::string();
    co_return answer;
}

engine::Task<std::optional<CheckNickAns>> APIConnector::CheckNickReq(std::string nickname) {
    return GetAnswer<CheckNickAns>("/auth/check", QueryParams{{"nickname", std::move(nickname)}});
}

engine::Task<std::optional<ChangeNickAns>> APIConnector::ChangeNickReq(std::string nickname) {
    return PostAnswer<ChangeNickAns>("/auth/change_nick", WriteBody({{"nickname", nickname}}));
}

engine::Task<std::optional<GetTimestampAns>> APIConnector::GetTimestampReq() {
    return GetAnswer<GetTimestampAns>("/auth/timestamp");
}

// Follows the steps of GetAnswer written out, because the raw text is wanted for the log and
// GetAnswer returns only the record.
engine::Task<std::optional<InitialInfoAns>> APIConnector::GetInitialInfoReq() {
    const std::string path = "/game/data/info/init";
    engine::Handle<APIConnector> self(this);
    const std::string sentToken = _accessToken;
    engine::Task<std::string> get = Transfer(GetUrl(), path, {}, std::nullopt, BodyLog::Shown, sentToken);
    const std::string text = co_await get;
    // Logged ahead of the parsing, so an answer that ReadAnswer refuses can still be inspected.
    engine::Log::Info(text);
    std::optional<InitialInfoAns> answer = ReadAnswer<InitialInfoAns>(path, text);
    if (APIConnector* connector = self.Get(); answer && connector)
        connector->OnAnswer(answer->code, sentToken);
    co_return answer;
}

// --- Player data ---

void APIConnector::UpdatePreference(std::string langCode) {
    FireAndForget("/game/data/preference", WriteBody({{"langCode", langCode}}));
}

// Reports a gain by enum numbers, which must therefore keep their values: 50 coins from a harvest
// are sent as collectHow 23, currencyType 1, delta 50.
void APIConnector::CurrencyCollect(Managed::CollectHow collectHow, Managed::CurrencyCode currency, std::int64_t delta) {
    FireAndForget("/game/flow/collect", WriteBody({{"collectHow", static_cast<std::int32_t>(collectHow)},
                                                   {"currencyType", static_cast<std::int32_t>(currency)},
                                                   {"delta", delta}}));
}

void APIConnector::ExpCollect(Managed::CollectHow collectHow, std::int64_t delta) {
    // Currency number 0 (None) is how the server tells experience from a currency.
    FireAndForget(
        "/game/flow/collect",
        WriteBody({{"collectHow", static_cast<std::int32_t>(collectHow)}, {"currencyType", 0}, {"delta", delta}}));
}

// Reports a spend. The delta goes out exactly as given; its sign is not changed here, the separate
// path and the consumeWhere key mark it as a spend.
void APIConnector::CurrencyConsume(Managed::ConsumeWhere consumeWhere, Managed::CurrencyCode currency,
                                   std::int64_t delta) {
    FireAndForget("/game/flow/consume", WriteBody({{"consumeWhere", static_cast<std::int32_t>(consumeWhere)},
                                                   {"currencyType", static_cast<std::int32_t>(currency)},
                                                   {"delta", delta}}));
}

// Fetches several storages in one request, their names joined into a single query value.
engine::Task<std::optional<GetMultipleStorageAns>> APIConnector::GetMultipleStorageData(std::vector<StorageType> type) {
    return GetAnswer<GetMultipleStorageAns>("/game/data/multiple/fetch", QueryParams{{"categories", JoinNames(type)}});
}

// Uses the same path as the player's own fetch; the added uuid names whose data is wanted.
engine::Task<std::optional<GetFriendMultipleStorageAns>>
APIConnector::GetFriendMultipleStorageData(std::vector<StorageType> type, std::string friendUUID) {
    return GetAnswer<GetFriendMultipleStorageAns>(
        "/game/data/multiple/fetch", QueryParams{{"categories", JoinNames(type)}, {"uuid", std::move(friendUUID)}});
}

// Names and data travel as two separate arrays in the caller's order, so data[i] has to belong to
// type[i].
engine::Task<std::optional<SetMultipleStorageAns>> APIConnector::SetMultipleStorageData(std::vector<StorageType> type,
                                                                                        std::vector<std::string> data) {
    MultipleStorage body;
    body.type = Names(type);
    body.data = std::move(data);
    return PostAnswer<SetMultipleStorageAns>("/game/data/multiple/update", engine::Json::ToJson(body));
}

engine::Task<std::optional<SetMultipleStorageAns>>
APIConnector::SetMultipleStorageData(std::vector<StorageType> type, std::vector<std::string> data,
                                     std::map<std::string, std::int64_t> revisions) {
    MultipleStorage record;
    record.type = Names(type);
    record.data = std::move(data);
    // The record is converted to a JSON tree rather than straight to text, so that the revisions
    // can be added beside its own fields.
    engine::JsonValue body = engine::Json::ToJsonValue(record);
    body["revisions"] = engine::Json::ToJsonValue(revisions);
    return PostAnswer<SetMultipleStorageAns>("/game/data/multiple/update", engine::Json::ToJson(body));
}

engine::Task<std::optional<GetStorageAns>> APIConnector::GetStorageData(StorageType type) {
    return GetAnswer<GetStorageAns>("/game/data/" + StorageTypeName(type) + "/info");
}

// Posts to the path GetStorageData reads from. The data becomes the body unchanged, so it must
// already be JSON text, as the content type Transfer sets declares.
engine::Task<std::optional<SetStorageAns>> APIConnector::SetStorageData(StorageType type, std::string data) {
    return PostAnswer<SetStorageAns>("/game/data/" + StorageTypeName(type) + "/info", std::move(data));
}

engine::Task<std::optional<UseCouponAns>> APIConnector::UseCouponReq(std::string couponCode, std::string storeCode) {
    return PostAnswer<UseCouponAns>("/game/billing/coupon/consume",
                                    WriteBody({{"couponCode", couponCode}, {"storeCode", storeCode}}));
}

// --- Friends ---

engine::Task<std::optional<GetFriendListAns>> APIConnector::GetFriendList() {
    return GetAnswer<GetFriendListAns>("/game/friend/list");
}

// Reads the same list path as GetFriendList, narrowed by the status parameter, and so shares its
// answer type.
engine::Task<std::optional<GetFriendListAns>> APIConnector::GetFriendRequestList() {
    return GetAnswer<GetFriendListAns>("/game/friend/list", QueryParams{{"status", "proposal"}});
}

engine::Task<std::optional<SearchFriendListAns>> APIConnector::SearchFriendList(std::string str) {
    return GetAnswer<SearchFriendListAns>("/game/friend/search", QueryParams{{"nickname", std::move(str)}});
}

engine::Task<std::optional<RecommendFriendListAns>> APIConnector::GetRecommmendFriendCandidates() {
    return GetAnswer<RecommendFriendListAns>("/game/friend/recommend/list");
}

engine::Task<std::optional<SendFriendRequestAns>> APIConnector::SendFriendRequest(std::string otherUUID) {
    return PostAnswer<SendFriendRequestAns>("/game/friend/request/send", WriteBody({{"otherUUID", otherUUID}}));
}

// Accepting and declining share one path; the JSON boolean tells them apart.
engine::Task<std::optional<ResponseFriendRequestAns>> APIConnector::ResponseFriendRequest(std::string otherUUID,
                                                                                          bool accept) {
    return PostAnswer<ResponseFriendRequestAns>("/game/friend/request/response",
                                                WriteBody({{"otherUUID", otherUUID}, {"accept", accept}}));
}

engine::Task<std::optional<UnfriendAns>> APIConnector::Unfriend(std::string otherUUID) {
    return PostAnswer<UnfriendAns>("/game/friend/unfriend", WriteBody({{"otherUUID", otherUUID}}));
}

// --- Mail ---

engine::Task<std::optional<GetMailBoxAns>> APIConnector::GetMailBox() {
    return GetAnswer<GetMailBoxAns>("/game/mailbox/list");
}

engine::Task<std::optional<ReadMailAns>> APIConnector::ReadMail(MailType type, std::string mailId) {
    ReadMailReq body{static_cast<std::int32_t>(type), std::move(mailId)};
    return PostAnswer<ReadMailAns>("/game/mailbox/read", engine::Json::ToJson(body));
}

// Reuses the request record of ReadMail, since a mail is named by the same type and id; only the
// path differs.
engine::Task<std::optional<DeleteMailAns>> APIConnector::DeleteMail(MailType type, std::string mailId) {
    ReadMailReq body{static_cast<std::int32_t>(type), std::move(mailId)};
    return PostAnswer<DeleteMailAns>("/game/mailbox/delete", engine::Json::ToJson(body));
}

engine::Task<std::optional<SendMailAns>> APIConnector::SendMail(MailType type, std::string receiverUID,
                                                                std::string message, std::vector<MailItem> items) {
    // The items are converted first, because WriteBody takes ready JSON values; they are nested as
    // an array, not as quoted text.
    engine::JsonValue itemArray = engine::Json::ToJsonValue(items);
    return PostAnswer<SendMailAns>("/game/mailbox/send", WriteBody({{"type", static_cast<std::int32_t>(type)},
                                                                    {"message", message},
                                                                    {"items", itemArray},
                                                                    {"recipient", receiverUID}}));
}

} // namespace Vantor::Network
