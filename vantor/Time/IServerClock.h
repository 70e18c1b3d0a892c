#pragma once

#include "engine/routine/Task.h"

#include <cstdint>
#include <optional>

namespace Vantor::TimeUtility {

// What the game clock needs of the server session: whether one exists, and the server-time request. The network
// layer plugs its connector in through TimeManager::SetServerClock.
class IServerClock {
public:
    // The parts of the server-time answer the clock reads.
    struct TimestampAnswer {
        int code = 0;
        // The answer's `data.timestamp`, Unix milliseconds in UTC; none when the answer carried no data.
        std::optional<int64_t> timestampMs;
    };

    virtual ~IServerClock() = default;

    // True while a server session exists (the application data manager's IsServerLogined).
    virtual bool IsServerLogined() const = 0;

    // Sends the server-time request; completes on the main thread with the answer, or with none when the transport
    // brought nothing back. Must not throw.
    virtual engine::Task<std::optional<TimestampAnswer>> GetTimestampReq() = 0;
};

} // namespace Vantor::TimeUtility
