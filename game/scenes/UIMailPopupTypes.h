#pragma once

#include "engine/json/JsonRecord.h"
#include "vantor/Managed/Identity.h"
#include "vantor/Managed/Item.h"
#include "vantor/Network/APIConnector.h"

#include <cstdint>
#include <string>
#include <vector>

// The mailbox as the server lists it; the mail popup of the interface derives from this. The field names are the
// wire's keys.
struct UIMailPopupTypes {
    struct Sender {
        std::string id;
        std::string nickname;
        // The sender's profile icon.
        Managed::Identity userIcon;
        ENGINE_RECORD(Sender, id, nickname, userIcon)
    };

    struct MailFormat {
        std::string id;
        // Unix milliseconds, UTC.
        std::int64_t createdAt = 0;
        bool isRead = false;
        std::string message;
        Sender sender;
        Vantor::Network::APIConnector::MailType type = Vantor::Network::APIConnector::MailType::Notice;
        std::vector<Managed::Item> items;
        ENGINE_RECORD(MailFormat, id, createdAt, isRead, message, sender, type, items)
    };

    struct MailInfo {
        std::vector<MailFormat> gift;
        std::vector<MailFormat> message;
        ENGINE_RECORD(MailInfo, gift, message)
    };
};
