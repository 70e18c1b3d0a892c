/*
 * Collects injected pointer, mouse and Escape events in a queue and turns them, once per frame,
 * into touch and mouse state that actions read by path. The Inject calls only queue; Update first
 * ages the touches of the previous frame, then applies the queue in order, and last runs the
 * registered actions, so they all see the same finished state. A press and its release never land
 * in one update: the release goes back into the queue for the next, which lets even the shortest
 * press be seen. Everything lives in one InputData object that Reset returns to its start values.
 */
#include "engine/input/InputSystem.h"

#include "engine/events/ProcessReset.h"
#include "engine/input/InputAction.h"
#include "engine/input/Keyboard.h"
#include "engine/time/Time.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <deque>
#include <limits>

namespace engine {
namespace {

enum class EventKind { Down, Move, Up, Cancel, MouseDown, MouseMove, MouseUp, Escape };

struct PointerEvent {
    EventKind kind;
    int pointerId;
    Vector2 position;
};

// Slots with a remembered position and a control path, 0 to 9. Further fingers are still tracked
// in the touch list.
constexpr int kSlots = 10;

struct InputData {
    std::vector<Touch> touches;
    std::deque<PointerEvent> queue;
    bool hasPrimary = false;
    int primaryFinger = 0;
    // The remembered positions outlive their touches, so position controls keep their last value
    // after a finger lifts.
    Vector2 lastPrimaryPosition{};
    TouchPhase primaryPhase = TouchPhase::Ended;
    std::array<Vector2, kSlots> lastSlotPositions{};
    bool mouseDown = false;
    bool mouseBeganThisUpdate = false;
    Vector2 mousePosition{};
    Vector2 pointerPosition{};
    std::function<bool(int)> pointerOverUI;
    std::vector<InputAction*> actions;
    // No real frame has this number, so the first Update runs even in frame 0.
    uint64_t lastFrame = std::numeric_limits<uint64_t>::max();
};

// Created on first use, which lets other static objects call the input system during their own
// construction.
InputData& Data() {
    static InputData data;
    return data;
}

const int g_inputReset = ProcessReset::Register([] { InputSystem::Reset(); });

Touch* Find(InputData& d, int fingerId) {
    for (Touch& t : d.touches)
        if (t.fingerId == fingerId)
            return &t;
    return nullptr;
}

// The lowest slot no listed touch has: with 0 and 2 taken it gives 1. A touch that ended in this
// update still occupies its slot until the next.
int FreeSlot(const InputData& d) {
    for (int slot = 0;; ++slot) {
        const bool used =
            std::any_of(d.touches.begin(), d.touches.end(), [slot](const Touch& t) { return t.slot == slot; });
        if (!used)
            return slot;
    }
}

bool IsDown(const Touch& t) {
    return t.phase != TouchPhase::Ended && t.phase != TouchPhase::Canceled;
}

// Has to run after each change to a touch, because the path controls read these copies for slot
// positions and the primary finger, not the touch itself.
void RememberPosition(InputData& d, const Touch& t) {
    if (t.slot < kSlots)
        d.lastSlotPositions[static_cast<size_t>(t.slot)] = t.position;
    if (d.hasPrimary && d.primaryFinger == t.fingerId) {
        d.lastPrimaryPosition = t.position;
        d.primaryPhase = t.phase;
        d.pointerPosition = t.position;
    }
}

void MoveTouch(InputData& d, Touch& t, Vector2 position) {
    // The delta adds up over an update: moves from x 10 to 14 and then 20 leave 10. Update clears
    // it beforehand.
    t.deltaPosition += position - t.position;
    t.position = position;
    // Began is kept, so a move in the same update does not hide that the finger has just landed.
    if (t.phase != TouchPhase::Began)
        t.phase = TouchPhase::Moved;
    RememberPosition(d, t);
}

// Applies one event; false when it has to wait for the next update (the finger or button began in this one).
bool Apply(InputData& d, const PointerEvent& e, int64_t nowNs, uint64_t frame) {
    switch (e.kind) {
    case EventKind::Down: {
        if (Touch* t = Find(d, e.pointerId)) {
            if (!IsDown(*t))
                return false; // it ended in this update; it goes down again in the next
            // A second down without an up counts as a move.
            MoveTouch(d, *t, e.position);
            return true;
        }
        Touch t;
        t.fingerId = e.pointerId;
        t.slot = FreeSlot(d);
        t.position = e.position;
        t.phase = TouchPhase::Began;
        t.startTime = static_cast<double>(nowNs) * 1e-9;
        // A finger becomes primary only when no other is down. If the first of two fingers lifts,
        // the one that remains is not promoted, and neither is a third that joins it.
        const bool anyDown = std::any_of(d.touches.begin(), d.touches.end(), IsDown);
        if (!d.hasPrimary && !anyDown) {
            d.hasPrimary = true;
            d.primaryFinger = e.pointerId;
        }
        d.touches.push_back(t);
        std::sort(d.touches.begin(), d.touches.end(), [](const Touch& a, const Touch& b) { return a.slot < b.slot; });
        // Looked up again because the list holds a copy and the sort may have moved it.
        RememberPosition(d, *Find(d, e.pointerId));
        return true;
    }
    case EventKind::Move: {
        Touch* t = Find(d, e.pointerId);
        if (t && IsDown(*t))
            MoveTouch(d, *t, e.position);
        // Moves of unknown or lifted fingers are used up without effect; waiting would not help
        // them.
        return true;
    }
    case EventKind::Up:
    case EventKind::Cancel: {
        Touch* t = Find(d, e.pointerId);
        if (!t || !IsDown(*t))
            return true;
        // Ending the touch now would overwrite Began before any action had seen the press.
        if (t->phase == TouchPhase::Began)
            return false;
        // A cancel event carries no position, so the touch keeps its last one.
        if (e.kind == EventKind::Up) {
            t->deltaPosition += e.position - t->position;
            t->position = e.position;
        }
        t->phase = e.kind == EventKind::Up ? TouchPhase::Ended : TouchPhase::Canceled;
        RememberPosition(d, *t);
        return true;
    }
    case EventKind::MouseDown:
        if (d.mouseDown) {
            d.mousePosition = d.pointerPosition = e.position;
            return true;
        }
        d.mouseDown = true;
        d.mouseBeganThisUpdate = true;
        d.mousePosition = d.pointerPosition = e.position;
        return true;
    case EventKind::MouseMove:
        d.mousePosition = d.pointerPosition = e.position;
        return true;
    case EventKind::MouseUp:
        if (!d.mouseDown) {
            d.mousePosition = d.pointerPosition = e.position;
            return true;
        }
        // The same delay as for a finger: a click within one frame is seen as down in this update
        // and released in the next.
        if (d.mouseBeganThisUpdate)
            return false;
        d.mouseDown = false;
        d.mousePosition = d.pointerPosition = e.position;
        return true;
    case EventKind::Escape:
        Keyboard::QueueEscape();
        Keyboard::Update(frame);
        return true;
    }
    return true;
}

void Queue(EventKind kind, int pointerId, Vector2 position) {
    Data().queue.push_back(PointerEvent{kind, pointerId, position});
}

// Parses "touch<N>" into N.
bool ParseTouchSlot(std::string_view part, int& slot) {
    constexpr std::string_view prefix = "touch";
    if (part.substr(0, prefix.size()) != prefix || part.size() == prefix.size())
        return false;
    const char* begin = part.data() + prefix.size();
    const char* end = part.data() + part.size();
    auto [ptr, ec] = std::from_chars(begin, end, slot);
    // The whole rest must be a number from 0 to 9: "touch1" gives 1, while "touch1x" and "touch10"
    // are refused.
    return ec == std::errc() && ptr == end && slot >= 0 && slot < kSlots;
}

} // namespace

void InputSystem::Update() {
    InputData& d = Data();
    const uint64_t frame = Time::FrameCount();
    // A second call in the same frame does nothing, so queued events wait for the next frame.
    if (d.lastFrame == frame)
        return;
    d.lastFrame = frame;
    const int64_t nowNs = Time::UnscaledTimeNs();

    // Touches that ended last frame leave the list; the others stand still until an event moves them.
    std::erase_if(d.touches, [](const Touch& t) { return !IsDown(t); });
    // Must follow the removal above. The primary finger stays known through the update in which it
    // ended, so that its cancellation can still be read.
    if (d.hasPrimary && !Find(d, d.primaryFinger))
        d.hasPrimary = false;
    for (Touch& t : d.touches) {
        t.phase = TouchPhase::Stationary;
        t.deltaPosition = {};
    }
    if (d.hasPrimary)
        d.primaryPhase = TouchPhase::Stationary;
    d.mouseBeganThisUpdate = false;

    // Events in the order they came; those of a finger (or the mouse) that began in this update wait, with every
    // later event of the same pointer, for the next one.
    std::deque<PointerEvent> pending = std::move(d.queue);
    d.queue.clear();
    // Pointers with a waiting event. For down, up, down of one finger in a single frame, the first
    // update applies the down, the second the up, and the third the new down.
    std::vector<int> held;
    const auto pointerOf = [](const PointerEvent& e) {
        return e.kind == EventKind::MouseDown || e.kind == EventKind::MouseMove || e.kind == EventKind::MouseUp
                   ? MousePointerId
                   : e.pointerId;
    };
    for (const PointerEvent& e : pending) {
        const int pointer = pointerOf(e);
        // Escape is queued with id 0, which can also be a finger's id, so it is exempt from
        // waiting behind that finger.
        const bool isHeld = e.kind != EventKind::Escape && std::find(held.begin(), held.end(), pointer) != held.end();
        if (isHeld || !Apply(d, e, nowNs, frame)) {
            d.queue.push_back(e);
            if (!isHeld)
                held.push_back(pointer);
        }
    }

    // Actions may enable or disable others from their handlers: walk a copy and skip the ones gone meanwhile.
    const std::vector<InputAction*> actions = d.actions;
    for (InputAction* action : actions)
        if (std::find(d.actions.begin(), d.actions.end(), action) != d.actions.end())
            action->Process(frame, nowNs);
}

// The finger calls ignore the mouse's id, so mouse state changes only through the mouse calls.
// Nothing takes effect before Update.
void InputSystem::InjectPointerDown(int pointerId, Vector2 position) {
    if (pointerId != MousePointerId)
        Queue(EventKind::Down, pointerId, position);
}

void InputSystem::InjectPointerMove(int pointerId, Vector2 position) {
    if (pointerId != MousePointerId)
        Queue(EventKind::Move, pointerId, position);
}

void InputSystem::InjectPointerUp(int pointerId, Vector2 position) {
    if (pointerId != MousePointerId)
        Queue(EventKind::Up, pointerId, position);
}

void InputSystem::InjectPointerCancel(int pointerId) {
    if (pointerId != MousePointerId)
        Queue(EventKind::Cancel, pointerId, {});
}

void InputSystem::InjectMouseDown(Vector2 position) {
    Queue(EventKind::MouseDown, MousePointerId, position);
}

void InputSystem::InjectMouseMove(Vector2 position) {
    Queue(EventKind::MouseMove, MousePointerId, position);
}

void InputSystem::InjectMouseUp(Vector2 position) {
    Queue(EventKind::MouseUp, MousePointerId, position);
}

void InputSystem::InjectEscape() {
    Queue(EventKind::Escape, 0, {});
}

// In slot order, including touches that ended in this update. Update and Reset change the list
// behind the reference.
const std::vector<Touch>& InputSystem::Touches() {
    return Data().touches;
}

int InputSystem::TouchCount() {
    return static_cast<int>(Data().touches.size());
}

// Takes a position in the list, not a finger id; null when out of range. The pointer should not be
// kept beyond the frame, as Update rearranges the list.
const Touch* InputSystem::GetTouch(int index) {
    const auto& touches = Data().touches;
    if (index < 0 || index >= static_cast<int>(touches.size()))
        return nullptr;
    return &touches[static_cast<size_t>(index)];
}

const Touch* InputSystem::FindTouch(int fingerId) {
    return Find(Data(), fingerId);
}

bool InputSystem::IsMouseButtonDown() {
    return Data().mouseDown;
}

Vector2 InputSystem::MousePosition() {
    return Data().mousePosition;
}

void InputSystem::SetPointerOverUIQuery(std::function<bool(int)> query) {
    Data().pointerOverUI = std::move(query);
}

// Without a query installed, no pointer counts as over the UI.
bool InputSystem::IsPointerOverUI(int pointerId) {
    const auto& query = Data().pointerOverUI;
    return query ? query(pointerId) : false;
}

// Asks about the primary finger while there is one, and otherwise about the mouse.
bool InputSystem::IsPointerOverUI() {
    const InputData& d = Data();
    return IsPointerOverUI(d.hasPrimary ? d.primaryFinger : MousePointerId);
}

// Tries a real read, so the accepted paths are defined in ReadControl alone.
bool InputSystem::IsKnownPath(std::string_view path) {
    return ReadControl(path).known;
}

InputSystem::ControlState InputSystem::ReadControl(std::string_view path) {
    InputData& d = Data();
    ControlState state;
    if (path == "mouse/leftButton") {
        state.known = true;
        state.pressed = d.mouseDown;
        return state;
    }
    if (path == "pointer/position") {
        state.known = state.isVector = true;
        state.vector = d.pointerPosition;
        return state;
    }
    if (path == "touchscreen/press") {
        state.known = true;
        // Stays pressed while at least one finger is down, even if fingers take turns.
        state.pressed = std::any_of(d.touches.begin(), d.touches.end(), IsDown);
        return state;
    }
    // Both paths read the same contact; what makes a tap is decided by the action's interaction.
    // The canceled flag shows only in the update that canceled the touch.
    if (path == "touchscreen/primaryTouch/press" || path == "touchscreen/primaryTouch/tap") {
        state.known = true;
        state.pressed = d.hasPrimary && d.primaryPhase != TouchPhase::Ended && d.primaryPhase != TouchPhase::Canceled;
        state.canceled = d.hasPrimary && d.primaryPhase == TouchPhase::Canceled;
        return state;
    }
    if (path == "touchscreen/primaryTouch/position") {
        state.known = state.isVector = true;
        state.vector = d.lastPrimaryPosition;
        return state;
    }
    constexpr std::string_view prefix = "touchscreen/";
    // For "touchscreen/touch1/position" the rest is "touch1/position", which splits into slot 1
    // and the control "position". Anything that does not fit leaves the state unknown.
    if (path.substr(0, prefix.size()) == prefix) {
        std::string_view rest = path.substr(prefix.size());
        const size_t slash = rest.find('/');
        int slot = 0;
        if (slash != std::string_view::npos && ParseTouchSlot(rest.substr(0, slash), slot)) {
            const std::string_view control = rest.substr(slash + 1);
            const Touch* touch = nullptr;
            for (const Touch& t : d.touches)
                if (t.slot == slot)
                    touch = &t;
            if (control == "position") {
                state.known = state.isVector = true;
                // Read from the remembered positions, so it works with no finger in the slot and
                // does not jump to zero on release.
                state.vector = d.lastSlotPositions[static_cast<size_t>(slot)];
            } else if (control == "press") {
                state.known = true;
                state.pressed = touch && IsDown(*touch);
                state.canceled = touch && touch->phase == TouchPhase::Canceled;
            }
        }
    }
    return state;
}

// Null and repeated entries are ignored. The list does not own the actions, and its order is the
// order in which they are processed.
void InputSystem::RegisterAction(InputAction* action) {
    auto& actions = Data().actions;
    if (action && std::find(actions.begin(), actions.end(), action) == actions.end())
        actions.push_back(action);
}

// May be called from a handler during Update, which walks a copy and checks this list before each
// action.
void InputSystem::UnregisterAction(InputAction* action) {
    std::erase(Data().actions, action);
}

void InputSystem::Reset() {
    InputData& d = Data();
    d.touches.clear();
    d.queue.clear();
    d.hasPrimary = false;
    d.primaryFinger = 0;
    d.lastPrimaryPosition = {};
    d.primaryPhase = TouchPhase::Ended;
    d.lastSlotPositions = {};
    d.mouseDown = false;
    d.mouseBeganThisUpdate = false;
    d.mousePosition = {};
    d.pointerPosition = {};
    d.pointerOverUI = nullptr;
    // Only the list is emptied; the actions themselves are not told.
    d.actions.clear();
    // Lets Update run again even within the frame it last handled.
    d.lastFrame = std::numeric_limits<uint64_t>::max();
}

} // namespace engine
