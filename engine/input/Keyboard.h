#pragma once

#include <cstdint>

namespace engine {

// The keyboard as the game reads it: only the escape key (the device's back key), checked apart from the input
// actions. A press reported between frames counts for the next input update's frame.
class Keyboard {
public:
    // Whether a keyboard (or a back key) exists; without one no escape press is ever seen. Present by default.
    static bool IsPresent() { return _present; }
    static void SetPresent(bool present) { _present = present; }

    static bool EscapePressedThisFrame();

    // Input system plumbing: a reported press, and the input update that takes it into a frame.
    static void QueueEscape() { _escapeQueued = true; }
    static void Update(uint64_t frame);
    static void Reset();

private:
    static inline bool _present = true;
    static inline bool _escapeQueued = false;
    static inline bool _hasEscapeFrame = false;
    static inline uint64_t _escapeFrame = 0;
};

} // namespace engine
