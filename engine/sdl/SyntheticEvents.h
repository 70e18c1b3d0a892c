#pragma once

#include <cstdint>

namespace engine {

class Window;

// Puts made-up device events into the window's event queue, as the system would, so that tools and tests can drive
// the window without SDL of their own. They take effect at the window's next PumpEvents. Positions are window
// points from the upper left; finger positions are fractions of the window, as touch screens report them.
class SyntheticEvents {
public:
    enum class FingerPhase { Down, Move, Up };

    static void MouseButton(const Window& window, float x, float y, bool down);
    static void MouseMotion(const Window& window, float x, float y);
    // The mouse event the system adds for a touch (it comes besides the touch itself).
    static void MouseButtonFromTouch(const Window& window, float x, float y, bool down);
    static void Finger(const Window& window, std::int64_t fingerId, float fractionX, float fractionY,
                       FingerPhase phase);
    // Escape, or the device's back key; `repeat` is the system's auto-repeat of a held key.
    static void EscapeKey(const Window& window, bool repeat = false);
    static void BackKey(const Window& window);
    // Text an input method committed, and the composition it shows meanwhile (UTF-8; SDL keeps at most 31 bytes
    // per event, longer texts are cut at a character boundary).
    static void TextInput(const Window& window, const char* utf8);
    static void TextEditing(const Window& window, const char* utf8);
    static void BackspaceKey(const Window& window);
    static void EnterKey(const Window& window);
    static void Focus(const Window& window, bool gained);
    static void CloseRequest(const Window& window);
};

} // namespace engine
