#pragma once

#include "engine/sdl/ScreenMapping.h"

#include <cstdint>
#include <map>
#include <utility>

union SDL_Event;

namespace engine {

// Turns the window's mouse, touch and key events into the input system's pointers, touch list and back key. The
// mouse's left button is the mouse pointer; each finger gets the lowest free pointer id from 0 for as long as it is
// down. The mouse events the system makes up from touches are dropped (the fingers already came as touches), and so
// are touches made up from the mouse. Escape, and the device's back key where there is one, is the back key.
//
// Text reaches the focused input field only: while one is focused the system's text input runs (so an input method
// can compose Korean or Chinese), its committed text is inserted, its composition shown, and Backspace and Enter
// edit and submit; with none focused text input is off and those keys are left to others.
class InputBridge {
public:
    // How window points map to screen pixels; the window sets it whenever the window or the screen changes size.
    void SetMapping(const ScreenMapping& mapping) { _mapping = mapping; }
    const ScreenMapping& Mapping() const { return _mapping; }

    // True when the event was input and has been passed on.
    bool HandleEvent(const SDL_Event& event);

    // Starts or stops the system's text input to match whether an input field is focused; the window calls it
    // before it reads each frame's events.
    void SyncTextInput();
    // Whether the system's text input runs.
    static bool IsTextInputActive();

    // Every finger still down ends as canceled (the window lost focus mid-touch: the touch must not end as a tap).
    void CancelAllFingers();

    int FingersDown() const { return static_cast<int>(_fingerIds.size()); }

private:
    int PointerIdFor(int64_t touchId, int64_t fingerId, bool create);

    ScreenMapping _mapping;
    std::map<std::pair<int64_t, int64_t>, int> _fingerIds;
};

} // namespace engine
