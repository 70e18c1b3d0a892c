#pragma once

#include "game/scenes/ManagerStandIn.h"

#include "engine/events/Event.h"

#include <string_view>

// The friends and visiting gifts, standing in until the social features are built: it polls nothing, so its count
// event is never raised yet.
class SocialHandler : public ManagerStandIn<SocialHandler> {
public:
    static constexpr std::string_view ClassName = "SocialHandler";

    // The number of pending friend requests, after each successful answer of the request list.
    static inline engine::Event<int> OnUpdateRequestFriend;
};
