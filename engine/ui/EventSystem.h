#pragma once

#include "engine/core/Vector2.h"

namespace engine {

class GameObject;
class InputField;

// Routes the pointers of the input system (every finger and the mouse) to the widgets: down, up and click go to
// the topmost raycast target under the pointer, or to the nearest of its parents that handles that event (every
// handling component of that object is called, in component order); a pointer that moves past `DragThreshold`
// pixels while down begins a drag on the nearest drag handler, which then takes the moves and the end, and a press
// taken by another object is let go without a click. The frame loop runs Process once per frame, right after the
// input system's update. The event system also answers the input system's pointer-over-interface query, and holds
// the text field the keyboard types into.
class EventSystem {
public:
    static void Process();
    // Hooks the pointer-over-interface query into the input system (Process does it too).
    static void Install();
    // Whether that pointer (a finger's id, or InputSystem::MousePointerId) is over a raycast target now.
    static bool IsPointerOverGameObject(int pointerId);
    static bool IsPointerOverGameObject();

    static float DragThreshold();
    static void SetDragThreshold(float pixels);

    static InputField* FocusedInputField();
    static void SetFocusedInputField(InputField* field);

    // Forgets every pointer and the focus (process reset).
    static void Reset();
};

} // namespace engine
