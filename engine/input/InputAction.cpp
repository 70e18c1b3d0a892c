/*
 * Turns the state of bound controls into started, performed and canceled events. Enable takes a
 * snapshot of the controls and registers the action; from then on Process reads the bindings again
 * and compares them with what was stored, and a difference drives the phase through Raise, which
 * fires the events. A button merges its bindings into one pressed flag timed by an interaction,
 * while the other types follow the binding that changed. Handlers run in the middle of these steps
 * and may disable the action, so _enabled is tested again before a further phase is raised.
 */
#include "engine/input/InputAction.h"

#include "engine/input/InputSettings.h"
#include "engine/input/InputSystem.h"
#include "engine/time/Time.h"

#include <string_view>

namespace engine {
namespace {

// The first interaction named in a comma-separated list ("tap", "hold(duration=1)" takes "hold").
std::string_view FirstInteraction(std::string_view list) {
    // Without a separator the position is npos and substr takes the whole text.
    const size_t end = list.find_first_of(",(");
    std::string_view first = list.substr(0, end);
    while (!first.empty() && first.front() == ' ')
        first.remove_prefix(1);
    while (!first.empty() && first.back() == ' ')
        first.remove_suffix(1);
    return first;
}

double ToSeconds(int64_t ns) {
    return static_cast<double>(ns) * 1e-9;
}

} // namespace

// _bindingValues is sized from the member, since the parameter has been moved from by then; this
// relies on _bindings being declared before it.
InputAction::InputAction(std::string name, InputActionType type, std::vector<InputBinding> bindings,
                         std::string interactions)
    : _name(std::move(name)), _type(type), _bindings(std::move(bindings)), _interactions(std::move(interactions)),
      _bindingValues(_bindings.size()) {}

// The input system holds a plain pointer to the action, so it has to be withdrawn here. No
// canceled event is raised.
InputAction::~InputAction() {
    InputSystem::UnregisterAction(this);
}

// The binding's own interaction goes before the action's. Unknown names, like an empty text, end
// as Press, and parameters in parentheses are ignored.
InputAction::Interaction InputAction::InteractionOf(size_t bindingIndex) const {
    std::string_view name =
        bindingIndex < _bindings.size() ? FirstInteraction(_bindings[bindingIndex].interactions) : std::string_view{};
    if (name.empty())
        name = FirstInteraction(_interactions);
    if (name == "tap")
        return Interaction::Tap;
    if (name == "hold")
        return Interaction::Hold;
    return Interaction::Press;
}

void InputAction::Enable() {
    if (_enabled)
        return;
    _enabled = true;
    _phase = InputActionPhase::Waiting;
    // A button held while the action is enabled is not a press; values are taken as they stand (initial check).
    bool pressed = false;
    for (size_t i = 0; i < _bindings.size(); ++i) {
        const auto state = InputSystem::ReadControl(_bindings[i].path);
        pressed = pressed || state.pressed;
        _bindingValues[i] = state.vector;
    }
    // With the held state stored as pressed, the next update sees no press edge. The later release
    // still stamps its frame but raises nothing, as the phase is only Waiting.
    _pressed = _type == InputActionType::Button && pressed;
    _initialCheck = _type == InputActionType::Value;
    InputSystem::RegisterAction(this);
}

void InputAction::Disable() {
    if (!_enabled)
        return;
    // Cleared before the cancel is raised, so handlers already see the action as disabled.
    _enabled = false;
    InputSystem::UnregisterAction(this);
    if (_phase == InputActionPhase::Started || _phase == InputActionPhase::Performed)
        Raise(InputActionPhase::Canceled, Time::UnscaledTimeNs());
    _phase = InputActionPhase::Disabled;
    _pressed = false;
}

float InputAction::ReadFloat() const {
    if (_type == InputActionType::Button)
        return _pressed ? 1.0f : 0.0f;
    return _vector.x;
}

bool InputAction::WasPressedThisFrame() const {
    // The flag is needed because the stored frame starts at 0 and would otherwise match frame 0.
    return _hasPressFrame && _pressFrame == Time::FrameCount();
}

bool InputAction::WasReleasedThisFrame() const {
    return _hasReleaseFrame && _releaseFrame == Time::FrameCount();
}

bool InputAction::WasPerformedThisFrame() const {
    return _hasPerformFrame && _performFrame == Time::FrameCount();
}

// The phase and the perform frame are stored before the event fires, so a handler that asks Phase
// or WasPerformedThisFrame gets the new answer.
void InputAction::Raise(InputActionPhase phase, int64_t nowNs) {
    _phase = phase;
    if (phase == InputActionPhase::Performed) {
        _hasPerformFrame = true;
        _performFrame = Time::FrameCount();
    }
    const CallbackContext context{*this, phase, ToSeconds(nowNs), ToSeconds(_startNs)};
    switch (phase) {
    case InputActionPhase::Started:
        _started.Invoke(context);
        break;
    case InputActionPhase::Performed:
        _performed.Invoke(context);
        break;
    case InputActionPhase::Canceled:
        _canceled.Invoke(context);
        break;
    default:
        break;
    }
}

void InputAction::Process(uint64_t frame, int64_t nowNs) {
    if (!_enabled)
        return;
    if (_type == InputActionType::Button)
        ProcessButton(frame, nowNs);
    else
        ProcessValue(frame, nowNs);
}

void InputAction::ProcessButton(uint64_t frame, int64_t nowNs) {
    bool pressed = false;
    bool canceledContact = false;
    size_t driver = 0;
    for (size_t i = 0; i < _bindings.size(); ++i) {
        const auto state = InputSystem::ReadControl(_bindings[i].path);
        // The first pressed binding in list order picks the interaction, which then stays for the
        // whole press. Bindings share one flag, so moving from one to another without a gap is no
        // new press.
        if (state.pressed && !pressed) {
            pressed = true;
            driver = i;
        }
        canceledContact = canceledContact || state.canceled;
    }
    const bool wasPressed = _pressed;
    _pressed = pressed;
    const int64_t tapNs = Time::ToNanoseconds(InputSettings::TapTime());
    const int64_t holdNs = Time::ToNanoseconds(InputSettings::HoldTime());

    if (pressed && !wasPressed) {
        _hasPressFrame = true;
        _pressFrame = frame;
        _startNs = nowNs;
        _interaction = InteractionOf(driver);
        Raise(InputActionPhase::Started, nowNs);
        // A started handler may have disabled the action; performed must not follow then.
        if (_enabled && _interaction == Interaction::Press)
            Raise(InputActionPhase::Performed, nowNs);
        // A hold time of one frame or less is reached on the press itself.
        if (_enabled && _interaction == Interaction::Hold && holdNs <= 0)
            Raise(InputActionPhase::Performed, nowNs);
        if (_phase == InputActionPhase::Canceled)
            _phase = InputActionPhase::Waiting;
        return;
    }
    if (!pressed && wasPressed) {
        _hasReleaseFrame = true;
        _releaseFrame = frame;
        const bool running = _phase == InputActionPhase::Started || _phase == InputActionPhase::Performed;
        if (running) {
            // With a tap time of 0.2 s, a release 0.15 s after the press performs and one after
            // 0.25 s cancels. A contact the system canceled is never a tap, however short.
            if (_interaction == Interaction::Tap && _phase == InputActionPhase::Started && !canceledContact &&
                nowNs - _startNs <= tapNs) {
                Raise(InputActionPhase::Performed, nowNs);
            } else {
                Raise(InputActionPhase::Canceled, nowNs);
            }
        }
        // This also ends the Canceled phase that a tap held too long keeps until its release.
        if (_enabled)
            _phase = InputActionPhase::Waiting;
        return;
    }
    // Only a tap or hold still undecided gets here, since a plain press has already performed. The
    // limits differ: exactly 0.2 s still counts as a tap, and exactly 0.4 s is already a hold.
    if (pressed && _phase == InputActionPhase::Started) {
        const int64_t held = nowNs - _startNs;
        if (_interaction == Interaction::Tap && held > tapNs)
            Raise(InputActionPhase::Canceled, nowNs);
        else if (_interaction == Interaction::Hold && held >= holdNs)
            Raise(InputActionPhase::Performed, nowNs);
    }
}

void InputAction::ProcessValue(uint64_t frame, int64_t nowNs) {
    (void)frame;
    bool changed = false;
    Vector2 value = _vector;
    for (size_t i = 0; i < _bindings.size(); ++i) {
        const auto state = InputSystem::ReadControl(_bindings[i].path);
        const Vector2 current = state.isVector ? state.vector : Vector2{state.pressed ? 1.0f : 0.0f, 0.0f};
        // Each binding is compared with its own last value, so a resting control does not override
        // the one that moves.
        if (!(current == _bindingValues[i])) {
            // The control that changed drives the action; the first one listed wins a tie.
            if (!changed)
                value = current;
            changed = true;
            _bindingValues[i] = current;
        }
    }
    // Enable stored the current values, so a control already away from zero would show no change.
    // The first update therefore reports the first stored value that is not zero.
    if (_initialCheck) {
        _initialCheck = false;
        if (!changed) {
            for (const Vector2& current : _bindingValues) {
                if (!(current == Vector2{})) {
                    value = current;
                    changed = true;
                    break;
                }
            }
        }
    }
    if (!changed)
        return;
    _vector = value;
    _pressed = false;
    const bool atDefault = value == Vector2{};
    if (_type == InputActionType::PassThrough) {
        _startNs = nowNs;
        Raise(InputActionPhase::Performed, nowNs);
        return;
    }
    // From rest, (0,0) to (3,4) raises started and performed in one update, (5,4) then only
    // performed, and a return to (0,0) canceled. _startNs keeps the time of the first change.
    if (_phase == InputActionPhase::Waiting) {
        if (atDefault)
            return;
        _startNs = nowNs;
        Raise(InputActionPhase::Started, nowNs);
    }
    if (!_enabled)
        return;
    if (atDefault) {
        Raise(InputActionPhase::Canceled, nowNs);
        if (_enabled)
            _phase = InputActionPhase::Waiting;
        return;
    }
    Raise(InputActionPhase::Performed, nowNs);
}

} // namespace engine
