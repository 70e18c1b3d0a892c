/*
 * Builds SDL events by hand and pushes them onto SDL's queue, addressed to the given window by its
 * id. The public methods choose the event's kind and values, and the helpers above them fill in
 * the shared fields and end in Push, which stamps the time. Nothing is handled here: events wait
 * in the order of the calls, so a press must be sent before its release.
 */
#include "engine/sdl/SyntheticEvents.h"

#include "engine/sdl/Window.h"

#include <SDL.h>

#include <cstring>

namespace engine {
namespace {

// All fingers share one made-up device, so fingerId alone tells them apart.
constexpr SDL_TouchID kTouchDevice = 1;

// A window without an SDL window gives 0, which is no window's id in SDL.
Uint32 WindowId(const Window& window) {
    return window.sdlWindow() ? SDL_GetWindowID(window.sdlWindow()) : 0;
}

// SDL copies the event into its queue, so callers can pass a local one.
void Push(SDL_Event& event) {
    event.common.timestamp = SDL_GetTicks();
    SDL_PushEvent(&event);
}

// Sends the key press only; no release follows it.
void Key(const Window& window, SDL_Keycode key, SDL_Scancode scancode, bool repeat) {
    SDL_Event event{};
    event.type = SDL_KEYDOWN;
    event.key.windowID = WindowId(window);
    event.key.state = SDL_PRESSED;
    event.key.repeat = repeat ? 1 : 0;
    event.key.keysym.sym = key;
    event.key.keysym.scancode = scancode;
    Push(event);
}

// Copies at most size - 1 bytes, never cutting a UTF-8 character.
void CopyText(char* destination, std::size_t size, const char* utf8) {
    std::size_t length = std::strlen(utf8);
    if (length > size - 1) {
        length = size - 1;
        // Looks at the first byte left out: a continuation byte there means the cut falls inside a
        // character. With 32 bytes of room, 30 letters and a three-byte character, length goes
        // from 31 back to 30, and the whole character is dropped.
        while (length > 0 && (static_cast<unsigned char>(utf8[length]) & 0xC0) == 0x80)
            --length;
    }
    std::memcpy(destination, utf8, length);
    destination[length] = '\0';
}

// Positions are cut to whole points, so 10.9 becomes 10. The click count is 1 for every press, so
// two quick presses do not read as a double click.
void Button(const Window& window, float x, float y, bool down, Uint32 which) {
    SDL_Event event{};
    event.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    event.button.windowID = WindowId(window);
    event.button.which = which;
    event.button.button = SDL_BUTTON_LEFT;
    event.button.state = down ? SDL_PRESSED : SDL_RELEASED;
    event.button.clicks = 1;
    event.button.x = static_cast<Sint32>(x);
    event.button.y = static_cast<Sint32>(y);
    Push(event);
}

void WindowEvent(const Window& window, SDL_WindowEventID id) {
    SDL_Event event{};
    event.type = SDL_WINDOWEVENT;
    event.window.windowID = WindowId(window);
    event.window.event = static_cast<Uint8>(id);
    Push(event);
}

} // namespace

void SyntheticEvents::MouseButton(const Window& window, float x, float y, bool down) {
    Button(window, x, y, down, 0);
}

void SyntheticEvents::MouseButtonFromTouch(const Window& window, float x, float y, bool down) {
    Button(window, x, y, down, SDL_TOUCH_MOUSEID);
}

// Sets the position only; the relative motion and the mask of held buttons are not filled in.
void SyntheticEvents::MouseMotion(const Window& window, float x, float y) {
    SDL_Event event{};
    event.type = SDL_MOUSEMOTION;
    event.motion.windowID = WindowId(window);
    event.motion.which = 0;
    event.motion.x = static_cast<Sint32>(x);
    event.motion.y = static_cast<Sint32>(y);
    Push(event);
}

// A gesture needs the same fingerId from Down through Move to Up. No mouse event is added; to
// imitate a system that sends both, call MouseButtonFromTouch as well.
void SyntheticEvents::Finger(const Window& window, std::int64_t fingerId, float fractionX, float fractionY,
                             FingerPhase phase) {
    SDL_Event event{};
    event.type = phase == FingerPhase::Down   ? SDL_FINGERDOWN
                 : phase == FingerPhase::Move ? SDL_FINGERMOTION
                                              : SDL_FINGERUP;
    event.tfinger.touchId = kTouchDevice;
    event.tfinger.fingerId = fingerId;
    event.tfinger.x = fractionX;
    event.tfinger.y = fractionY;
    event.tfinger.pressure = phase == FingerPhase::Up ? 0.0f : 1.0f;
    event.tfinger.windowID = WindowId(window);
    Push(event);
}

void SyntheticEvents::EscapeKey(const Window& window, bool repeat) {
    Key(window, SDLK_ESCAPE, SDL_SCANCODE_ESCAPE, repeat);
}

void SyntheticEvents::BackKey(const Window& window) {
    Key(window, SDLK_AC_BACK, SDL_SCANCODE_AC_BACK, false);
}

void SyntheticEvents::Focus(const Window& window, bool gained) {
    WindowEvent(window, gained ? SDL_WINDOWEVENT_FOCUS_GAINED : SDL_WINDOWEVENT_FOCUS_LOST);
}

// Pushes the window's own close event, not SDL_QUIT.
void SyntheticEvents::CloseRequest(const Window& window) {
    WindowEvent(window, SDL_WINDOWEVENT_CLOSE);
}

void SyntheticEvents::TextInput(const Window& window, const char* utf8) {
    SDL_Event event{};
    event.type = SDL_TEXTINPUT;
    event.text.windowID = WindowId(window);
    CopyText(event.text.text, sizeof event.text.text, utf8);
    Push(event);
}

void SyntheticEvents::TextEditing(const Window& window, const char* utf8) {
    SDL_Event event{};
    event.type = SDL_TEXTEDITING;
    event.edit.windowID = WindowId(window);
    CopyText(event.edit.text, sizeof event.edit.text, utf8);
    event.edit.start = 0;
    event.edit.length = 0;
    Push(event);
}

void SyntheticEvents::BackspaceKey(const Window& window) {
    Key(window, SDLK_BACKSPACE, SDL_SCANCODE_BACKSPACE, false);
}

void SyntheticEvents::EnterKey(const Window& window) {
    Key(window, SDLK_RETURN, SDL_SCANCODE_RETURN, false);
}

} // namespace engine
