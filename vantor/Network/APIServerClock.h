#pragma once

#include "engine/routine/Task.h"
#include "vantor/Time/IServerClock.h"

#include <functional>
#include <optional>

namespace Vantor::Network {

// The game clock's view of the server: the time request goes through the live connector, and whether a server
// session exists is asked of the game (its application data manager's flag) through a callback. Without a callback,
// or without a connector, there is no session and no answer.
class APIServerClock : public TimeUtility::IServerClock {
public:
    using SessionCheck = std::function<bool()>;

    APIServerClock() = default;
    explicit APIServerClock(SessionCheck isServerLogined) : _isServerLogined(std::move(isServerLogined)) {}

    void SetSessionCheck(SessionCheck isServerLogined) { _isServerLogined = std::move(isServerLogined); }

    bool IsServerLogined() const override;
    engine::Task<std::optional<TimestampAnswer>> GetTimestampReq() override;

private:
    SessionCheck _isServerLogined;
};

} // namespace Vantor::Network
