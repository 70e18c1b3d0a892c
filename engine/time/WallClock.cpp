/*
 * Answers "now" from a replaceable source, falling back to the system clock when none is set. The
 * source lives in one mutex-guarded state shared by readers and setters, and the Unix-time helpers
 * go through Now(), so they follow a replaced clock too.
 */
#include "engine/time/WallClock.h"

#include "engine/events/ProcessReset.h"
#include "engine/time/DateTime.h"

#include <memory>
#include <mutex>

namespace engine {
namespace {

// The source is shared so that Now() only copies a pointer under the lock, not the function.
struct ClockState {
    std::mutex mutex;
    std::shared_ptr<const WallClock::Source> source;
    std::once_flag resetRegistered;
};

ClockState& State() {
    static ClockState state;
    return state;
}

} // namespace

WallClock::TimePoint WallClock::Now() {
    ClockState& s = State();
    std::shared_ptr<const Source> source;
    {
        std::lock_guard lock(s.mutex);
        source = s.source;
    }
    // Called outside the lock, so a source may itself call SetSource; the local pointer keeps it
    // alive meanwhile.
    return source ? (*source)() : std::chrono::system_clock::now();
}

int64_t WallClock::NowUnixSeconds() {
    // floor rounds down before 1970 as well: half a second before the epoch gives -1, not 0.
    return std::chrono::floor<std::chrono::seconds>(Now().time_since_epoch()).count();
}

int64_t WallClock::NowUnixMilliseconds() {
    return std::chrono::floor<std::chrono::milliseconds>(Now().time_since_epoch()).count();
}

void WallClock::SetSource(Source source) {
    ClockState& s = State();
    // Registered once, on the first SetSource, so repeated calls do not pile up reset callbacks.
    std::call_once(s.resetRegistered, [] { ProcessReset::Register([] { WallClock::ResetSource(); }); });
    std::shared_ptr<const Source> shared = source ? std::make_shared<const Source>(std::move(source)) : nullptr;
    std::lock_guard lock(s.mutex);
    s.source = std::move(shared);
}

void WallClock::ResetSource() {
    ClockState& s = State();
    std::lock_guard lock(s.mutex);
    s.source.reset();
}

TimeSpan WallClock::LocalOffset(TimePoint point) {
    DateTime utc = DateTime::FromTimePoint(point);
    return utc.ToLocalTime() - utc;
}

} // namespace engine
