#pragma once

#include "engine/core/Vector2.h"
#include "engine/input/Touch.h"

#include <functional>
#include <string_view>
#include <vector>

namespace engine {

class InputAction;

// The process-wide input state: the touch list with its phases, the mouse, the pointer-over-interface query and the
// enabled actions. Pointer events are reported at any time (by the window, or by tests through the Inject calls)
// and take effect at the next `Update`, which the frame loop calls once at the beginning of every frame; it moves
// the touch list into the new frame, updates the keyboard and then every enabled action. A finger that goes down
// and up before one update sees its begin in one frame and its end in the next, so no phase is lost.
class InputSystem {
public:
    // The pointer id of the mouse in the pointer-over-interface query.
    static constexpr int MousePointerId = -1;

    static void Update();

    // Fingers, by pointer id (any id but MousePointerId). A down for a finger already down counts as a move; moves
    // and ups of a finger that is not down are ignored.
    static void InjectPointerDown(int pointerId, Vector2 position);
    static void InjectPointerMove(int pointerId, Vector2 position);
    static void InjectPointerUp(int pointerId, Vector2 position);
    // The system took the touch away (a call came in): it ends as canceled, and a tap interaction does not perform.
    static void InjectPointerCancel(int pointerId);
    // The mouse's left button and pointer position.
    static void InjectMouseDown(Vector2 position);
    static void InjectMouseMove(Vector2 position);
    static void InjectMouseUp(Vector2 position);
    static void InjectEscape();

    // The touches of this frame in slot order, ended and canceled ones included for the frame they end in.
    static const std::vector<Touch>& Touches();
    static int TouchCount();
    // The touch at `index` of the list; none past its end.
    static const Touch* GetTouch(int index);
    static const Touch* FindTouch(int fingerId);
    static bool IsMouseButtonDown();
    static Vector2 MousePosition();

    // Whether the pointer is over an element of the user interface, answered by the interface layer's query (no
    // query: never). Without an id: the first finger's, or the mouse's when no finger is down.
    static void SetPointerOverUIQuery(std::function<bool(int pointerId)> query);
    static bool IsPointerOverUI(int pointerId);
    static bool IsPointerOverUI();

    // The state of one control path this frame (see InputBinding); `known` is false for a path no device has.
    struct ControlState {
        bool known = false;
        bool pressed = false;
        bool canceled = false;
        bool isVector = false;
        Vector2 vector{};
    };
    static ControlState ReadControl(std::string_view path);
    static bool IsKnownPath(std::string_view path);

    // Actions register while enabled.
    static void RegisterAction(InputAction* action);
    static void UnregisterAction(InputAction* action);

    static void Reset();
};

} // namespace engine
