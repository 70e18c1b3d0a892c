#pragma once

#include "vantor/Managed/Item.h"

#include <string>
#include <vector>

// One message of the mailbox as its list and the message popup show it.
struct UIMessageScrollerData {
    bool isRead = false;
    std::vector<Managed::Item> reward;
    std::string Content;
    std::string senderNickname;
    std::string senderID;
    // The sprite key of the sender's icon.
    std::string senderIcon;
    std::string id;
    // The text of the time left.
    std::string expirateDate;
};
