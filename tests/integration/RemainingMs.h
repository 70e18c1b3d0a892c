#pragma once

#include <chrono>

// The milliseconds left until `deadline`, never below zero: the time-out of the next wait on a child process or a
// socket.
inline int RemainingMs(std::chrono::steady_clock::time_point deadline) {
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now()).count();
    return left > 0 ? static_cast<int>(left) : 0;
}
