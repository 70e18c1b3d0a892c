#pragma once

#include <chrono>
#include <cstdint>

namespace engine {

// The frame loop's clocks. Game time is scaled by the time scale (0 freezes everything that waits on it); unscaled
// time runs on regardless. Both are kept in whole nanoseconds so that fixed-delta runs add up exactly.
class Time {
public:
    using Nanoseconds = std::chrono::nanoseconds;

    static uint64_t FrameCount() { return _frameCount; }
    static float DeltaTime() { return _deltaTime; }
    static float UnscaledDeltaTime() { return _unscaledDeltaTime; }
    static double TimeSeconds() { return static_cast<double>(_timeNs) * 1e-9; }
    static double UnscaledTimeSeconds() { return static_cast<double>(_unscaledTimeNs) * 1e-9; }
    static int64_t TimeNs() { return _timeNs; }
    static int64_t UnscaledTimeNs() { return _unscaledTimeNs; }

    static float TimeScale() { return _timeScale; }
    // Negative scales are refused (kept at the old value).
    static void SetTimeScale(float scale);

    static float FixedDeltaTime() { return _fixedDeltaTime; }
    static void SetFixedDeltaTime(float seconds);

    // Advances the clocks by one frame of the given unscaled length (called by the runtime only).
    static void AdvanceFrame(Nanoseconds unscaledDelta);
    // Back to frame 0, time 0, scale 1.
    static void Reset();

    static int64_t ToNanoseconds(double seconds);

private:
    static inline uint64_t _frameCount = 0;
    static inline float _deltaTime = 0.0f;
    static inline float _unscaledDeltaTime = 0.0f;
    static inline int64_t _timeNs = 0;
    static inline int64_t _unscaledTimeNs = 0;
    static inline float _timeScale = 1.0f;
    static inline float _fixedDeltaTime = 0.02f;
};

} // namespace engine
