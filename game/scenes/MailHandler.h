#pragma once

#include "game/scenes/ManagerStandIn.h"

#include "engine/events/Event.h"

#include <string_view>

// The mailbox, standing in until mail is built: it polls nothing, so its count event is never raised yet.
class MailHandler : public ManagerStandIn<MailHandler> {
public:
    static constexpr std::string_view ClassName = "MailHandler";

    // The number of gifts and of unread messages, after each mailbox answer.
    static inline engine::Event<int, int> OnUpdateRecieveMail;
};
