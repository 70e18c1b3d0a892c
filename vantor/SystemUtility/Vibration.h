#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace Vantor::SystemUtility {

// Static access to the device's vibrator. This platform has none to drive: every request is logged and remembered
// (the last one can be read back), and nothing more happens.
class Vibration {
public:
    static constexpr std::string_view TypeName = "Vantor.SystemUtility.Vibration";

    // What the vibrator was last asked to do: "vibrate" (with a duration, a pattern or neither) or "cancel".
    struct Request {
        std::string method;
        std::int64_t milliseconds = -1;    // -1: no duration given
        std::vector<std::int64_t> pattern; // waits and vibrations alternating, starting with a wait
        int repeat = -1;                   // index to repeat the pattern from; -1: once
        bool hasPattern = false;
    };

    static void Vibrate();
    static void Vibrate(std::int64_t milliseconds);
    static void Vibrate(std::span<const std::int64_t> pattern, int repeat);
    static void Cancel();
    static bool HasVibrator() { return true; }
    static bool isAndroid() { return true; }

    // The last request since the process (or the last engine reset) began; method empty when there was none.
    static const Request& LastRequest();
    static int RequestCount();

private:
    static void Record(Request request, std::string_view operation, std::string_view description);
};

} // namespace Vantor::SystemUtility
