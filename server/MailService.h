#pragma once

#include <nlohmann/json.hpp>

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "server/ApiResult.h"
#include "server/Database.h"
#include "server/MailItem.h"
#include "server/ServerConfig.h"

namespace PetalServer {

// The mailbox. Mail lives `mailLifetimeMs` (seven days) after it was created; older mail is neither listed nor read
// and is deleted the next time its owner's mailbox is touched. Players can send one kind of mail only: the visiting
// gift, a Notice carrying exactly the configured gift items, to an accepted friend, once per recipient and UTC day.
// Gift and advert-gift mail comes only from the operator command.
class MailService {
public:
    using Json = nlohmann::ordered_json;

    enum class MailType : int { AdGift = 1, AdBox = 2, Notice = 3 };

    MailService(Database& db, const ServerConfig& config);

    ApiResult List(const std::string& accountId);
    ApiResult Read(const std::string& accountId, const Json& body);
    ApiResult Delete(const std::string& accountId, const Json& body);
    ApiResult Send(const std::string& accountId, const Json& body);

    // What an operator may choose of a mail beyond its text and items: the sender's icon (else the configured
    // operator icon) and the time of sending in Unix milliseconds (else now).
    struct OperatorChoices {
        std::optional<std::pair<std::int32_t, std::int32_t>> senderIcon;
        std::optional<std::int64_t> createdAt;
    };

    // The operator's mail to the player whose id or, failing that, nickname is `recipient`. Success answers
    // {"mailId","recipientId","nickname"}; NOT_EXIST_USER when nobody matches.
    ApiResult SendOperatorMail(const std::string& recipient, MailType type, const std::string& message,
                               const std::vector<MailItem>& items, const OperatorChoices& choices = {});

private:
    struct Sender {
        std::string id;
        std::string nickname;
        std::int64_t iconCode = 0;
        std::int64_t iconId = 0;
    };

    void RemoveExpired(const std::string& accountId, std::int64_t now);
    std::string Insert(const std::string& recipientId, MailType type, const std::string& message,
                       const std::vector<MailItem>& items, const Sender& sender, std::int64_t now);
    std::optional<std::string> ReadMailId(const Json& body);
    // Runs `change` (a constant statement taking the mail id and the recipient) on a mail of the account's own.
    ApiResult ChangeOwnMail(const std::string& accountId, const Json& body, const char* change);

    Database& _db;
    const ServerConfig& _config;
};

} // namespace PetalServer
