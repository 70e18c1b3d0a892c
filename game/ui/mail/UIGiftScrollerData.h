#pragma once

#include "vantor/Managed/Item.h"
#include "vantor/Network/APIConnector.h"

#include <string>
#include <vector>

// One gift of the mailbox as its list shows it.
struct UIGiftScrollerData {
    std::string text;
    std::vector<Managed::Item> reward;
    Vantor::Network::APIConnector::MailType mailType = Vantor::Network::APIConnector::MailType::Notice;
    std::string giftID;
    // The text of the time left.
    std::string expirateDate;
};
