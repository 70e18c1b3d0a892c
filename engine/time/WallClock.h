#pragma once

#include "engine/time/TimeSpan.h"

#include <chrono>
#include <cstdint>
#include <functional>

namespace engine {

// The device clock. Everything that reads "now" from the device goes through here, so tests can fix or move the
// time with SetSource; ProcessReset restores the system clock.
class WallClock {
public:
    using TimePoint = std::chrono::system_clock::time_point;
    using Source = std::function<TimePoint()>;

    static TimePoint Now();
    static int64_t NowUnixSeconds();
    static int64_t NowUnixMilliseconds();

    // An empty source means the system clock again.
    static void SetSource(Source source);
    static void ResetSource();

    // The local time zone's offset from UTC at that instant (daylight saving included), from the C library.
    static TimeSpan LocalOffset(TimePoint point);
};

} // namespace engine
