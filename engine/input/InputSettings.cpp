/*
 * Guards the shared tap and hold times: a setter stores only a usable value and reports whether it
 * did.
 */
#include "engine/input/InputSettings.h"

#include "engine/events/ProcessReset.h"

#include <cmath>

namespace engine {
namespace {

const int g_settingsReset = ProcessReset::Register([] { InputSettings::Reset(); });

bool Valid(double seconds) {
    // The finite test also turns away NaN and infinity, which no elapsed time could be usefully
    // compared with.
    return std::isfinite(seconds) && seconds > 0.0;
}

} // namespace

bool InputSettings::SetTapTime(double seconds) {
    if (!Valid(seconds))
        return false;
    _tapTime = seconds;
    return true;
}

bool InputSettings::SetHoldTime(double seconds) {
    if (!Valid(seconds))
        return false;
    _holdTime = seconds;
    return true;
}

void InputSettings::Reset() {
    _tapTime = DefaultTapTime;
    _holdTime = DefaultHoldTime;
}

} // namespace engine
