#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/json/JsonRecord.h"
#include "engine/routine/Task.h"
#include "vantor/Managed/CollectHow.h"
#include "vantor/Managed/ConsumeWhere.h"
#include "vantor/Managed/CurrencyCode.h"
#include "vantor/Managed/Item.h"
#include "vantor/Network/Answers/ChangeNickAns.h"
#include "vantor/Network/Answers/CheckNickAns.h"
#include "vantor/Network/Answers/DeleteMailAns.h"
#include "vantor/Network/Answers/GetFriendListAns.h"
#include "vantor/Network/Answers/GetFriendMultipleStorageAns.h"
#include "vantor/Network/Answers/GetMailBoxAns.h"
#include "vantor/Network/Answers/GetMultipleStorageAns.h"
#include "vantor/Network/Answers/GetStorageAns.h"
#include "vantor/Network/Answers/GetTimestampAns.h"
#include "vantor/Network/Answers/InitialInfoAns.h"
#include "vantor/Network/Answers/LoginAns.h"
#include "vantor/Network/Answers/ReadMailAns.h"
#include "vantor/Network/Answers/RecommendFriendListAns.h"
#include "vantor/Network/Answers/ResponseFriendRequestAns.h"
#include "vantor/Network/Answers/SearchFriendListAns.h"
#include "vantor/Network/Answers/SendFriendRequestAns.h"
#include "vantor/Network/Answers/SendMailAns.h"
#include "vantor/Network/Answers/SetMultipleStorageAns.h"
#include "vantor/Network/Answers/SetStorageAns.h"
#include "vantor/Network/Answers/SignUpAns.h"
#include "vantor/Network/Answers/UnfriendAns.h"
#include "vantor/Network/Answers/UseCouponAns.h"
#include "vantor/Network/BaseAns.h"
#include "vantor/Network/ServerResult.h"

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Vantor::Network {

// The game's REST client: one connector for the whole run, kept across scene loads (a copy that a later scene brings
// destroys its own object). It picks the server's base address from the settings it was given, carries the session's
// bearer token, and turns every answer into its typed record. Requests complete on the main thread with the record,
// or with none when nothing usable came back; nothing is thrown to the caller and nothing is retried. Requests end
// in the web layer's time-out at the latest.
//
// Safety: the token, the platform credential and the login and sign-up bodies never reach the log; a base address
// that is not https is refused unless it names this machine (127.0.0.0/8, ::1, localhost).
class APIConnector : public engine::Component {
public:
    static constexpr std::string_view TypeName = "Vantor.Network.APIConnector";
    // The live server's API root as shipped; the address actually used always comes from the settings.
    static constexpr std::string_view DefaultApiRoot = "https://api.petaltown.invalid/api/v1";

    // The server's data categories, one per storage of the player. On the wire a category is always sent as its
    // name, never as its number; the numbering is the server's own and differs from the storage container's bits.
    enum class StorageType {
        Animal = 1,
        AreaProduct = 2,
        Consumables = 3,
        Contents = 4,
        Currency = 5,
        DeliveryOrder = 6,
        Facility = 7,
        Preferences = 8,
        Staff = 9,
        Store = 10,
        User = 11,
        Visitor = 12,
        World = 13,
        Social = 14,
    };

    // The category's name as the server expects it. A value outside the list gives its number as text, as the
    // enumeration's own text would, so a stray value shows up in the request instead of vanishing.
    static std::string StorageTypeName(StorageType type) {
        switch (type) {
        case StorageType::Animal:
            return "Animal";
        case StorageType::AreaProduct:
            return "AreaProduct";
        case StorageType::Consumables:
            return "Consumables";
        case StorageType::Contents:
            return "Contents";
        case StorageType::Currency:
            return "Currency";
        case StorageType::DeliveryOrder:
            return "DeliveryOrder";
        case StorageType::Facility:
            return "Facility";
        case StorageType::Preferences:
            return "Preferences";
        case StorageType::Staff:
            return "Staff";
        case StorageType::Store:
            return "Store";
        case StorageType::User:
            return "User";
        case StorageType::Visitor:
            return "Visitor";
        case StorageType::World:
            return "World";
        case StorageType::Social:
            return "Social";
        }
        return std::to_string(static_cast<int>(type));
    }

    // The kind of a mail.
    enum class MailType : std::int32_t {
        // Its items are collected after the player watches a rewarded advert.
        AdGift = 1,
        // Its items are collected at once.
        AdBox = 2,
        // A message, possibly with items; every mail the game itself sends is one.
        Notice = 3,
    };

    // One attachment of a mail being sent. The amount keeps all 64 bits of the item's amount.
    struct MailItem {
        std::int64_t amount = 0;
        // The item's Managed::Code number.
        std::int32_t code = 0;
        std::int32_t id = 0;

        // The item's code and id as they are; the whole amount.
        static MailItem FromItem(const Managed::Item& item) {
            return MailItem{item.amount, static_cast<std::int32_t>(item.code), static_cast<std::int32_t>(item.id)};
        }

        ENGINE_RECORD(MailItem, amount, code, id)
    };

    // The body of the multiple update: category names and, at the same index, each storage's record as JSON text.
    struct MultipleStorage {
        std::vector<std::string> type;
        std::vector<std::string> data;

        ENGINE_RECORD(MultipleStorage, type, data)
    };

    // The body of the mail read and delete requests.
    struct ReadMailReq {
        // The mail's MailType number.
        std::int32_t type = 0;
        std::string mailId;

        ENGINE_RECORD(ReadMailReq, type, mailId)
    };

    // Query parameters in the order they are added.
    using QueryParams = std::vector<std::pair<std::string, std::string>>;

    APIConnector() = default;

    // The one live connector, or none before the first one woke.
    static APIConnector* Instance() { return _instance.Get(); }

    void Awake() override;
    void OnDestroy() override;

    // The system settings' `developOnly`, `liveServerURL` and `developServerURL`. The game passes them once its
    // settings are loaded; until then both addresses are empty and every request is refused.
    void SetSettings(bool developOnly, std::string liveServerURL, std::string developServerURL);

    bool IsLiveServer() const { return !_developOnly; }
    // The base address every path is appended to.
    const std::string& GetUrl() const { return IsLiveServer() ? _liveServerURL : _developServerURL; }

    void SetAccessToken(std::string token) { _accessToken = std::move(token); }
    // Forgets the session's token: on account withdrawal, and when the server says the session moved elsewhere.
    void ClearAccessToken() { _accessToken.clear(); }
    bool HasAccessToken() const { return !_accessToken.empty(); }

    // The transport. Both complete with the answer body (also the body of an error status), or empty text when the
    // request was refused, failed to start or brought nothing back.
    engine::Task<std::string> Post(std::string path, std::string jsonData);
    engine::Task<std::string> Get(std::string path, std::optional<QueryParams> param = std::nullopt);

    // Whether a base address may be used: https, or any scheme's loopback host.
    static bool IsAllowedBaseUrl(std::string_view url);

    // --- Account and clock ---
    // Both send the platform login's credential after the other keys; a success sets the token.
    engine::Task<std::optional<LoginAns>> LoginReq(std::string uuid, std::string deviceType, std::string deviceId,
                                                   std::string osType, std::string credential);
    engine::Task<std::optional<SignUpAns>> SignUpReq(std::string uuid, std::string nickname, std::string deviceType,
                                                     std::string deviceId, std::string osType, std::string credential);
    engine::Task<std::optional<CheckNickAns>> CheckNickReq(std::string nickname);
    engine::Task<std::optional<ChangeNickAns>> ChangeNickReq(std::string nickname);
    engine::Task<std::optional<GetTimestampAns>> GetTimestampReq();
    engine::Task<std::optional<InitialInfoAns>> GetInitialInfoReq();

    // --- Player data ---
    // Fire-and-forget: they return at once, the request runs on under this connector and its answer is dropped.
    void UpdatePreference(std::string langCode);
    void CurrencyCollect(Managed::CollectHow collectHow, Managed::CurrencyCode currency, std::int64_t delta);
    void ExpCollect(Managed::CollectHow collectHow, std::int64_t delta);
    void CurrencyConsume(Managed::ConsumeWhere consumeWhere, Managed::CurrencyCode currency, std::int64_t delta);

    engine::Task<std::optional<GetMultipleStorageAns>> GetMultipleStorageData(std::vector<StorageType> type);
    engine::Task<std::optional<GetFriendMultipleStorageAns>> GetFriendMultipleStorageData(std::vector<StorageType> type,
                                                                                          std::string friendUUID);
    // `data` holds one JSON text per entry of `type`, at the same index.
    engine::Task<std::optional<SetMultipleStorageAns>> SetMultipleStorageData(std::vector<StorageType> type,
                                                                              std::vector<std::string> data);
    // The same, naming for each category (by name) the server revision its document was based on, written after the
    // two arrays as "revisions"; the server stores nothing when any of them is stale (STALE_REVISION).
    engine::Task<std::optional<SetMultipleStorageAns>>
    SetMultipleStorageData(std::vector<StorageType> type, std::vector<std::string> data,
                           std::map<std::string, std::int64_t> revisions);
    engine::Task<std::optional<GetStorageAns>> GetStorageData(StorageType type);
    engine::Task<std::optional<SetStorageAns>> SetStorageData(StorageType type, std::string data);
    engine::Task<std::optional<UseCouponAns>> UseCouponReq(std::string couponCode, std::string storeCode);

    // --- Friends ---
    engine::Task<std::optional<GetFriendListAns>> GetFriendList();
    engine::Task<std::optional<GetFriendListAns>> GetFriendRequestList();
    engine::Task<std::optional<SearchFriendListAns>> SearchFriendList(std::string str);
    engine::Task<std::optional<RecommendFriendListAns>> GetRecommmendFriendCandidates();
    engine::Task<std::optional<SendFriendRequestAns>> SendFriendRequest(std::string otherUUID);
    engine::Task<std::optional<ResponseFriendRequestAns>> ResponseFriendRequest(std::string otherUUID, bool accept);
    engine::Task<std::optional<UnfriendAns>> Unfriend(std::string otherUUID);

    // --- Mail ---
    engine::Task<std::optional<GetMailBoxAns>> GetMailBox();
    engine::Task<std::optional<ReadMailAns>> ReadMail(MailType type, std::string mailId);
    engine::Task<std::optional<DeleteMailAns>> DeleteMail(MailType type, std::string mailId);
    engine::Task<std::optional<SendMailAns>> SendMail(MailType type, std::string receiverUID, std::string message,
                                                      std::vector<MailItem> items);

private:
    // How a POST appears in the log: with its body, or (login and sign-up) by its path alone.
    enum class BodyLog { Shown, Withheld };

    // One exchange with everything it needs copied in, so that it never looks back at the connector while it waits.
    static engine::Task<std::string> Transfer(std::string baseUrl, std::string path, std::string query,
                                              std::optional<std::string> body, BodyLog bodyLog, std::string token);
    template <class T>
    engine::Task<std::optional<T>> PostAnswer(std::string path, std::string body, BodyLog bodyLog = BodyLog::Shown);
    template <class T>
    engine::Task<std::optional<T>> GetAnswer(std::string path, std::optional<QueryParams> param = std::nullopt);
    template <class T> static std::optional<T> ReadAnswer(const std::string& path, const std::string& text);
    // The session rules every answer goes through: code 12 to a request that carried the current token clears it.
    void OnAnswer(std::int32_t code, const std::string& sentToken);
    void FireAndForget(std::string path, std::string body);
    static std::string BuildQuery(const std::optional<QueryParams>& param);

    static void RegisterReset();

    static inline engine::Handle<APIConnector> _instance;

    bool _developOnly = false;
    std::string _liveServerURL;
    std::string _developServerURL;
    std::string _accessToken;
};

} // namespace Vantor::Network
