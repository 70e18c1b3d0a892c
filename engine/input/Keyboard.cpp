/*
 * Stamps a queued escape press with the frame of the update that takes it; the query compares that
 * stamp with the current frame.
 */
#include "engine/input/Keyboard.h"

#include "engine/events/ProcessReset.h"
#include "engine/time/Time.h"

namespace engine {
namespace {

const int g_keyboardReset = ProcessReset::Register([] { Keyboard::Reset(); });

} // namespace

bool Keyboard::EscapePressedThisFrame() {
    // The flag keeps the initial `_escapeFrame` of 0 from matching frame 0.
    return _present && _hasEscapeFrame && _escapeFrame == Time::FrameCount();
}

void Keyboard::Update(uint64_t frame) {
    if (!_escapeQueued)
        return;
    _escapeQueued = false;
    _hasEscapeFrame = true;
    _escapeFrame = frame;
}

void Keyboard::Reset() {
    _present = true;
    _escapeQueued = false;
    _hasEscapeFrame = false;
    _escapeFrame = 0;
}

} // namespace engine
