/*
 * Routes SDL events either to the input system as pointers and the back key, or to the focused
 * input field as text and editing keys. Window positions go through the mapping first, so it must
 * be current before events are handled. The finger map ties each touch and finger pair to a small
 * pointer id from its press to its lift or cancellation. SyncTextInput follows the focus
 * separately from event handling.
 */
#include "engine/sdl/InputBridge.h"

#include "engine/input/InputSystem.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/InputField.h"

#include <SDL.h>

#include <set>

namespace engine {

// With `create` false an unknown finger gives -1 and the map stays as it is. Otherwise the lowest
// gap is filled: with 0 and 2 in use, the new finger gets 1.
int InputBridge::PointerIdFor(int64_t touchId, int64_t fingerId, bool create) {
    const auto key = std::make_pair(touchId, fingerId);
    if (auto it = _fingerIds.find(key); it != _fingerIds.end())
        return it->second;
    if (!create)
        return -1;
    std::set<int> used;
    for (const auto& [k, id] : _fingerIds)
        used.insert(id);
    int id = 0;
    while (used.count(id))
        ++id;
    _fingerIds.emplace(key, id);
    return id;
}

bool InputBridge::HandleEvent(const SDL_Event& event) {
    switch (event.type) {
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
        // Other buttons are reported as not handled, so the caller may still use them.
        if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT)
            return false;
        const Vector2 at =
            _mapping.WindowToScreen(static_cast<float>(event.button.x), static_cast<float>(event.button.y));
        if (event.type == SDL_MOUSEBUTTONDOWN)
            InputSystem::InjectMouseDown(at);
        else
            InputSystem::InjectMouseUp(at);
        return true;
    }
    case SDL_MOUSEMOTION: {
        if (event.motion.which == SDL_TOUCH_MOUSEID)
            return false;
        InputSystem::InjectMouseMove(
            _mapping.WindowToScreen(static_cast<float>(event.motion.x), static_cast<float>(event.motion.y)));
        return true;
    }
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
        if (event.tfinger.touchId == SDL_MOUSE_TOUCHID)
            return false;
        // Finger positions come as fractions of the window.
        const Vector2 at = _mapping.WindowToScreen(event.tfinger.x * static_cast<float>(_mapping.windowWidth),
                                                   event.tfinger.y * static_cast<float>(_mapping.windowHeight));
        const int64_t touchId = event.tfinger.touchId;
        const int64_t fingerId = event.tfinger.fingerId;
        if (event.type == SDL_FINGERDOWN) {
            InputSystem::InjectPointerDown(PointerIdFor(touchId, fingerId, true), at);
            return true;
        }
        const int id = PointerIdFor(touchId, fingerId, false);
        // A finger can be unknown here after CancelAllFingers. Its later moves and lift are
        // swallowed, so a canceled touch cannot come back as a tap.
        if (id < 0)
            return true;
        if (event.type == SDL_FINGERMOTION) {
            InputSystem::InjectPointerMove(id, at);
        } else {
            // The id is released only after the lift has been passed on; the next finger down may
            // then reuse it.
            InputSystem::InjectPointerUp(id, at);
            _fingerIds.erase(std::make_pair(touchId, fingerId));
        }
        return true;
    }
    case SDL_TEXTINPUT:
        // Without a focused field the text is dropped, yet the event still counts as handled.
        if (InputField* field = EventSystem::FocusedInputField())
            field->InsertText(event.text.text);
        return true;
    case SDL_TEXTEDITING:
        if (InputField* field = EventSystem::FocusedInputField())
            field->SetComposition(event.edit.text);
        return true;
    case SDL_KEYDOWN:
        // Keys other than Backspace and Enter fall through to the back key test below, so Escape
        // works while a field is focused.
        if (InputField* field = EventSystem::FocusedInputField()) {
            const SDL_Keycode key = event.key.keysym.sym;
            // Repeats are let through here, so holding the key goes on deleting; Enter below
            // submits once per press.
            if (key == SDLK_BACKSPACE) {
                // While an input method composes, the key edits its composition, which comes as editing events.
                if (field->composition().empty())
                    field->Backspace();
                return true;
            }
            if (key == SDLK_RETURN || key == SDLK_KP_ENTER) {
                // During a composition Enter belongs to the input method, so it is consumed
                // without submitting.
                if (event.key.repeat == 0 && field->composition().empty())
                    field->Submit();
                return true;
            }
        }
        if (event.key.keysym.sym != SDLK_ESCAPE && event.key.keysym.sym != SDLK_AC_BACK)
            return false;
        // Holding the key down is one press.
        if (event.key.repeat == 0)
            InputSystem::InjectEscape();
        return true;
    default:
        return false;
    }
}

bool InputBridge::IsTextInputActive() {
    return SDL_IsTextInputActive() == SDL_TRUE;
}

void InputBridge::SyncTextInput() {
    const bool wanted = EventSystem::FocusedInputField() != nullptr;
    // Acting only on a difference avoids starting or stopping text input again on every call.
    if (wanted == IsTextInputActive())
        return;
    if (wanted)
        SDL_StartTextInput();
    else
        SDL_StopTextInput();
}

void InputBridge::CancelAllFingers() {
    for (const auto& [key, id] : _fingerIds)
        InputSystem::InjectPointerCancel(id);
    // Emptying the map frees the ids, so the next finger down starts again from 0.
    _fingerIds.clear();
}

} // namespace engine
