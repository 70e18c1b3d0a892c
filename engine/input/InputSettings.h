#pragma once

namespace engine {

// Engine-wide input timings. A tap is a press released within TapTime seconds (0.2 by default); a hold is a press
// kept for HoldTime seconds (0.4 by default). Both are measured on unscaled time, so a frozen game still reads taps.
// Values that are not positive and finite are refused (the old value stays).
class InputSettings {
public:
    static constexpr double DefaultTapTime = 0.2;
    static constexpr double DefaultHoldTime = 0.4;

    static double TapTime() { return _tapTime; }
    static double HoldTime() { return _holdTime; }
    static bool SetTapTime(double seconds);
    static bool SetHoldTime(double seconds);
    static void Reset();

private:
    static inline double _tapTime = DefaultTapTime;
    static inline double _holdTime = DefaultHoldTime;
};

} // namespace engine
