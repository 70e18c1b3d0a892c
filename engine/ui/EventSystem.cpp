/*
 * Turns the input system's touches and mouse into pointer events on widgets. Process runs at most
 * once per frame and feeds each pointer through Press, Move and Release, which raycast, pick the
 * handling object with HandlerOf and call its components through Execute. What a pointer pressed,
 * drags and hovers is kept between frames in a PointerState, one per finger id plus one for the
 * mouse, inside the single State that S() returns. Hover is tracked apart from the press, as a
 * difference between two parent chains.
 */
#include "engine/ui/EventSystem.h"

#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/events/ProcessReset.h"
#include "engine/input/InputSystem.h"
#include "engine/time/Time.h"
#include "engine/ui/IBeginDragHandler.h"
#include "engine/ui/IDragHandler.h"
#include "engine/ui/IEndDragHandler.h"
#include "engine/ui/IPointerClickHandler.h"
#include "engine/ui/IPointerDownHandler.h"
#include "engine/ui/IPointerEnterHandler.h"
#include "engine/ui/IPointerExitHandler.h"
#include "engine/ui/IPointerUpHandler.h"
#include "engine/ui/InputField.h"
#include "engine/ui/UIRaycaster.h"

#include <algorithm>
#include <map>
#include <set>
#include <vector>

namespace engine {

namespace {

// What is remembered about one pointer between frames. Widgets are held by Handle and looked up
// again at each use, because a handler may destroy any of them between two events.
struct PointerState {
    PointerEventData data;
    Handle<GameObject> press;
    Handle<GameObject> drag;
    Handle<GameObject> hovered;
    bool down = false;
    bool seen = false;
};

struct State {
    std::map<int, PointerState> pointers;
    // The button state at the last Process; comparing it with the current one is how a mouse press
    // or release is detected.
    bool previousMouseDown = false;
    float dragThreshold = 10.0f;
    Handle<InputField> focused;
    bool installed = false;
    // The frame routed last: the frame loop and a caller may both ask, and a frame's pointers are routed once.
    uint64_t routedFrame = ~uint64_t{0};
};

// The reset hook is registered on the first access, so state that was never touched needs no
// reset.
State& S() {
    static State state;
    static const int resetId = ProcessReset::Register([] { EventSystem::Reset(); });
    (void)resetId;
    return state;
}

// Disabled components do not count, so HandlerOf passes over an object whose only handler is
// disabled and goes on to its parent.
template <class I> bool HasHandler(const GameObject& object) {
    for (const auto& c : object.Components())
        if (c->IsAlive() && c->enabled() && dynamic_cast<I*>(c.get()))
            return true;
    return false;
}

// The nearest object from `object` up that handles the event.
template <class I> GameObject* HandlerOf(GameObject* object) {
    for (GameObject* o = object; o; o = o->Parent())
        if (o->activeInHierarchy() && HasHandler<I>(*o))
            return o;
    return nullptr;
}

// Calls the event on every handling component of `object`; false when it has none.
template <class I, class F> bool Execute(GameObject* object, F call) {
    if (!object || !object->IsAlive() || !object->activeInHierarchy())
        return false;
    // The targets are collected before the first call, since a handler may add or remove
    // components and upset a loop over the live list. Each one is checked again just before its
    // call, so a component that an earlier handler destroyed or disabled is skipped.
    std::vector<Handle<Component>> targets;
    for (const auto& c : object->Components())
        if (c->IsAlive() && c->enabled() && dynamic_cast<I*>(c.get()))
            targets.emplace_back(c.get());
    for (auto& h : targets)
        if (Component* c = h.Get(); c && c->IsAlive() && c->enabled())
            call(*dynamic_cast<I*>(c));
    return !targets.empty();
}

// The object and its parents, innermost first; empty for null, which lets UpdateHover treat "over
// nothing" like any other target.
std::vector<GameObject*> Chain(GameObject* object) {
    std::vector<GameObject*> out;
    for (GameObject* o = object; o; o = o->Parent())
        out.push_back(o);
    return out;
}

// Moves the hover from the previous object to `now`. Parents common to both chains get no event:
// going from one child of a panel to its sibling exits the first and enters the second, while the
// panel stays entered. Exits run from the inside out and enters from the outside in.
void UpdateHover(PointerState& p, GameObject* now) {
    GameObject* before = p.hovered.Get();
    if (before == now)
        return;
    const auto oldChain = Chain(before);
    const auto newChain = Chain(now);
    for (GameObject* o : oldChain)
        if (std::find(newChain.begin(), newChain.end(), o) == newChain.end())
            Execute<IPointerExitHandler>(o, [&](IPointerExitHandler& h) { h.OnPointerExit(p.data); });
    for (auto it = newChain.rbegin(); it != newChain.rend(); ++it)
        if (std::find(oldChain.begin(), oldChain.end(), *it) == oldChain.end())
            Execute<IPointerEnterHandler>(*it, [&](IPointerEnterHandler& h) { h.OnPointerEnter(p.data); });
    p.hovered = now;
}

// Refreshes the raw pointers in the event data from the handles. Call it after changing the press
// or drag target and before delivering an event, so that handlers don't read stale objects.
void Fill(PointerState& p, GameObject* hit) {
    p.data.pointerCurrentRaycast = hit;
    p.data.pointerPress = p.press.Get();
    p.data.pointerDrag = p.drag.Get();
}

void Press(PointerState& p, Vector2 position) {
    GameObject* hit = UIRaycaster::RaycastTop(position);
    p.down = true;
    p.data.position = position;
    p.data.pressPosition = position;
    p.data.delta = {};
    p.data.dragging = false;
    p.data.eligibleForClick = true;
    p.data.pressTime = Time::UnscaledTimeSeconds();
    // A finger has no hover before it touches, so this is where its enter events come from, ahead
    // of the down event.
    UpdateHover(p, hit);

    // A press outside the focused text field ends its edit.
    if (InputField* field = S().focused.Get()) {
        GameObject& fieldObject = field->gameObject();
        // A press on a child of the field, such as its text, counts as inside and keeps the edit
        // going.
        if (!hit || !(hit == &fieldObject || hit->IsChildOf(&fieldObject)))
            field->DeactivateInputField();
    }

    GameObject* press = HandlerOf<IPointerDownHandler>(hit);
    GameObject* click = HandlerOf<IPointerClickHandler>(hit);
    // Without a down handler, the click handler takes the press.
    if (!press)
        press = click;
    p.press = press;
    p.drag = HandlerOf<IDragHandler>(hit);
    Fill(p, hit);
    Execute<IPointerDownHandler>(press, [&](IPointerDownHandler& h) { h.OnPointerDown(p.data); });
}

void Move(PointerState& p, Vector2 position) {
    p.data.delta = position - p.data.position;
    p.data.position = position;
    if (!p.down)
        return;
    GameObject* drag = p.drag.Get();
    if (!drag)
        return;
    // With the threshold at 10, a press at (100, 100) that moves to (106, 108) has gone exactly 10
    // pixels and starts the drag. The distance is taken from the press position, so slow movement
    // adds up over frames.
    if (!p.data.dragging && Vector2::Distance(position, p.data.pressPosition) >= S().dragThreshold) {
        p.data.dragging = true;
        Fill(p, p.data.pointerCurrentRaycast);
        // Drag handlers that only move (no begin handler) still drag.
        GameObject* begin = HandlerOf<IBeginDragHandler>(drag);
        if (begin == drag)
            Execute<IBeginDragHandler>(drag, [&](IBeginDragHandler& h) { h.OnBeginDrag(p.data); });
        GameObject* press = p.press.Get();
        if (press && press != drag) {
            Execute<IPointerUpHandler>(press, [&](IPointerUpHandler& h) { h.OnPointerUp(p.data); });
            // The press is forgotten once its up event is sent, so Release does not send a second
            // one.
            p.press = nullptr;
        }
        // Starting a drag rules out the click even when the same object took both the press and
        // the drag.
        p.data.eligibleForClick = false;
    }
    // The drag target is looked up again because the begin handler may have destroyed it. The move
    // that starts a drag also delivers its first OnDrag.
    if (p.data.dragging && p.drag.Get() && (p.data.delta.x != 0.0f || p.data.delta.y != 0.0f)) {
        Fill(p, p.data.pointerCurrentRaycast);
        Execute<IDragHandler>(p.drag.Get(), [&](IDragHandler& h) { h.OnDrag(p.data); });
    }
}

void Release(PointerState& p, Vector2 position, bool canceled, bool hoverEnds) {
    // A last movement is routed first, so a pointer that crosses the threshold in its final frame
    // ends as a drag and not as a click.
    if (position.x != p.data.position.x || position.y != p.data.position.y)
        Move(p, position);
    GameObject* hit = canceled ? nullptr : UIRaycaster::RaycastTop(position);
    GameObject* press = p.press.Get();
    Fill(p, hit);
    Execute<IPointerUpHandler>(press, [&](IPointerUpHandler& h) { h.OnPointerUp(p.data); });
    // The click needs the pointer to be let go over something whose nearest click handler is the
    // pressed object. Sliding from a button's label to its icon still clicks; sliding off the
    // button does not.
    if (!canceled && press && p.data.eligibleForClick && HandlerOf<IPointerClickHandler>(hit) == press) {
        ++p.data.clickCount;
        Execute<IPointerClickHandler>(press, [&](IPointerClickHandler& h) { h.OnPointerClick(p.data); });
    }
    if (p.data.dragging)
        Execute<IEndDragHandler>(p.drag.Get(), [&](IEndDragHandler& h) { h.OnEndDrag(p.data); });
    // The state is cleared only after the handlers have run, so OnEndDrag still sees `dragging`
    // and the drag target.
    p.down = false;
    p.data.dragging = false;
    p.data.eligibleForClick = false;
    p.press = nullptr;
    p.drag = nullptr;
    p.data.pointerPress = nullptr;
    p.data.pointerDrag = nullptr;
    // A lifted finger is over nothing any more, while the mouse goes on hovering whatever lies
    // under it.
    UpdateHover(p, hoverEnds ? nullptr : hit);
}

} // namespace

void EventSystem::Install() {
    S().installed = true;
    InputSystem::SetPointerOverUIQuery([](int pointerId) { return IsPointerOverGameObject(pointerId); });
}

bool EventSystem::IsPointerOverGameObject(int pointerId) {
    if (pointerId == InputSystem::MousePointerId)
        return UIRaycaster::IsOverUI(InputSystem::MousePosition());
    // An id with no current touch is over nothing, so the answer is false.
    const Touch* touch = InputSystem::FindTouch(pointerId);
    return touch && UIRaycaster::IsOverUI(touch->position);
}

// Without an id, the first touch decides while there is one, and the mouse otherwise.
bool EventSystem::IsPointerOverGameObject() {
    if (InputSystem::TouchCount() > 0)
        return IsPointerOverGameObject(InputSystem::GetTouch(0)->fingerId);
    return IsPointerOverGameObject(InputSystem::MousePointerId);
}

void EventSystem::Process() {
    State& s = S();
    if (s.routedFrame == Time::FrameCount())
        return;
    s.routedFrame = Time::FrameCount();
    if (!s.installed)
        Install();
    // Marks every pointer as absent; the touch loop marks the present ones again, and those left
    // over are dropped below.
    for (auto& [id, p] : s.pointers)
        p.seen = false;

    for (const Touch& touch : InputSystem::Touches()) {
        PointerState& p = s.pointers[touch.fingerId];
        p.seen = true;
        p.data.pointerId = touch.fingerId;
        switch (touch.phase) {
        case TouchPhase::Began:
            p.data.position = touch.position;
            Press(p, touch.position);
            break;
        case TouchPhase::Moved:
        case TouchPhase::Stationary:
            // A finger first met in mid-touch, its Began never routed here, is pressed where it is
            // now.
            if (!p.down)
                Press(p, touch.position);
            else
                Move(p, touch.position);
            break;
        case TouchPhase::Ended:
        case TouchPhase::Canceled:
            if (p.down)
                Release(p, touch.position, touch.phase == TouchPhase::Canceled, true);
            break;
        }
    }
    // A finger that vanished from the list without an end (a reset of the input) is let go without a click.
    for (auto it = s.pointers.begin(); it != s.pointers.end();) {
        // The mouse is never in the touch list, so its entry is exempt from the removal.
        if (it->first != InputSystem::MousePointerId && !it->second.seen) {
            if (it->second.down)
                Release(it->second, it->second.data.position, true, true);
            it = s.pointers.erase(it);
        } else {
            ++it;
        }
    }

    const bool mouseDown = InputSystem::IsMouseButtonDown();
    const Vector2 mousePosition = InputSystem::MousePosition();
    PointerState& mouse = s.pointers[InputSystem::MousePointerId];
    mouse.data.pointerId = InputSystem::MousePointerId;
    if (mouseDown && !s.previousMouseDown) {
        mouse.data.position = mousePosition;
        Press(mouse, mousePosition);
    } else if (!mouseDown && s.previousMouseDown) {
        Release(mouse, mousePosition, false, false);
    } else {
        const bool moved = mousePosition.x != mouse.data.position.x || mousePosition.y != mouse.data.position.y;
        if (moved) {
            Move(mouse, mousePosition);
            // Hover follows the mouse only while the button is up; while it is held, the hover
            // stays where the press put it until Release.
            if (!mouse.down)
                UpdateHover(mouse, UIRaycaster::RaycastTop(mousePosition));
        }
    }
    s.previousMouseDown = mouseDown;
}

float EventSystem::DragThreshold() {
    return S().dragThreshold;
}

void EventSystem::SetDragThreshold(float pixels) {
    // Negative values become 0, with which the first Move of a held pointer starts the drag.
    S().dragThreshold = pixels < 0.0f ? 0.0f : pixels;
}

InputField* EventSystem::FocusedInputField() {
    return S().focused.Get();
}

void EventSystem::SetFocusedInputField(InputField* field) {
    State& s = S();
    InputField* old = s.focused.Get();
    // The new focus is stored before the old field is deactivated, so code run by the deactivation
    // already sees the new field.
    s.focused = field;
    if (old && old != field && old->isFocused())
        old->DeactivateInputField();
}

// Pointers are dropped silently, with no up, exit or end-drag events. Clearing `installed` makes
// the next Process hook the query up again.
void EventSystem::Reset() {
    State& s = S();
    s.pointers.clear();
    s.previousMouseDown = false;
    s.dragThreshold = 10.0f;
    s.focused = nullptr;
    s.installed = false;
}

} // namespace engine
