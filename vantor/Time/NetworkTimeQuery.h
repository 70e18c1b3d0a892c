#pragma once

#include "engine/log/Log.h"
#include "engine/time/DateTime.h"

#include <atomic>
#include <memory>
#include <string>
#include <vector>

namespace Vantor::TimeUtility {

class NetworkTime;

// A network-time query running on its own thread, started by NetworkTime::BeginGetDateTime. The main thread polls
// IsDone (once a frame, say) and then collects the result with NetworkTime::EndGetDateTime. Dropping the query never
// blocks: the thread finishes on its own within its time-outs.
class NetworkTimeQuery {
public:
    NetworkTimeQuery() = default;

    // False for a default-constructed query, which names nothing.
    bool IsValid() const { return static_cast<bool>(_state); }
    bool IsDone() const { return _state && _state->done.load(std::memory_order_acquire); }

    // A log line of the query, held back until the result is collected.
    struct Line {
        engine::LogLevel level = engine::LogLevel::Info;
        std::string text;
    };

private:
    friend class NetworkTime;

    // Written by the query's thread before `done` is set, read by the main thread after.
    struct State {
        std::atomic<bool> done{false};
        bool ok = false;
        engine::DateTime utcTime;
        unsigned int lastServer = 0;
        // Kept until the result is collected, so that they are written on the collecting thread.
        std::vector<Line> lines;
        bool utc = false;
        bool collected = false;
    };

    explicit NetworkTimeQuery(std::shared_ptr<State> state) : _state(std::move(state)) {}

    std::shared_ptr<State> _state;
};

} // namespace Vantor::TimeUtility
