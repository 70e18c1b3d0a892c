#pragma once

#include <chrono>

namespace engine {

struct WebRequestState;

// Runs every sent WebRequest on one curl multi handle from the main thread, with no threads of its own. The frame
// loop calls Poll once per frame; it never blocks. A process reset aborts whatever is in flight, closes the kept-alive
// connections and restores the default time-out.
class WebRequestManager {
public:
    static constexpr std::chrono::milliseconds BuiltInTimeout{15000};

    // Moves every transfer along and completes those that finished or ran out of time.
    static void Poll();

    // Requests sent and not yet completed.
    static int ActiveCount();

    // The time-out of requests that set none. Non-positive values are refused (the default stays).
    static bool SetDefaultTimeout(std::chrono::milliseconds timeout);
    static std::chrono::milliseconds DefaultTimeout();

    // Aborts every request in flight (on shutdown, and by the process reset).
    static void AbortAll();

private:
    friend class WebRequest;

    // Initialises curl once for the process; false when it cannot be used.
    static bool EnsureCurl();
    // Puts a configured transfer on the multi handle / takes it off again.
    static bool Start(WebRequestState& state);
    static void Stop(WebRequestState& state);
};

} // namespace engine
