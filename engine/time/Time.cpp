/*
 * Keeps a scaled and an unscaled clock, advanced together from one frame length, and derives each
 * frame's float deltas from the same integers. The setters silently keep the old value when given
 * one out of range or not finite.
 */
#include "engine/time/Time.h"

#include <cmath>

namespace engine {

void Time::SetTimeScale(float scale) {
    if (scale >= 0.0f && std::isfinite(scale))
        _timeScale = scale;
}

void Time::SetFixedDeltaTime(float seconds) {
    if (seconds > 0.0f && std::isfinite(seconds))
        _fixedDeltaTime = seconds;
}

int64_t Time::ToNanoseconds(double seconds) {
    // Positive infinity becomes a quarter of the int64 range, which leaves headroom when it is
    // added to a running time; negative infinity and NaN become 0.
    if (!std::isfinite(seconds))
        return seconds > 0 ? INT64_MAX / 4 : 0;
    return static_cast<int64_t>(std::llround(seconds * 1e9));
}

void Time::AdvanceFrame(Nanoseconds unscaledDelta) {
    int64_t unscaled = unscaledDelta.count() < 0 ? 0 : unscaledDelta.count();
    // Scale in double so a scale of exactly 1 keeps the sum exact.
    int64_t scaled = _timeScale == 1.0f ? unscaled : static_cast<int64_t>(std::llround(unscaled * double(_timeScale)));
    ++_frameCount;
    _unscaledTimeNs += unscaled;
    _timeNs += scaled;
    _unscaledDeltaTime = static_cast<float>(unscaled * 1e-9);
    _deltaTime = static_cast<float>(scaled * 1e-9);
}

void Time::Reset() {
    _frameCount = 0;
    _deltaTime = 0.0f;
    _unscaledDeltaTime = 0.0f;
    _timeNs = 0;
    _unscaledTimeNs = 0;
    _timeScale = 1.0f;
    _fixedDeltaTime = 0.02f;
}

} // namespace engine
