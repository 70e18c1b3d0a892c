#pragma once

#include "engine/core/Vector2.h"
#include "engine/events/Event.h"
#include "engine/input/InputActionPhase.h"
#include "engine/input/InputActionType.h"
#include "engine/input/InputBinding.h"

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

// One named action of an action map: its kind, its bindings and its phase. While enabled, the input system
// updates it once per frame: a button goes through started, performed and canceled as its interaction decides
// (no interaction or "press": started and performed on press, canceled on release; "tap": started on press,
// performed on a release within InputSettings::TapTime, canceled once held longer; "hold": started on press,
// performed once held for InputSettings::HoldTime, canceled on release), and each phase raises its event.
class InputAction {
public:
    struct CallbackContext {
        const InputAction& action;
        InputActionPhase phase;
        // Unscaled seconds of the update that raised it, and of the press (or change) that began the interaction.
        double time;
        double startTime;

        Vector2 ReadVector2() const { return action.ReadVector2(); }
        float ReadFloat() const { return action.ReadFloat(); }
    };
    using ContextEvent = Event<const CallbackContext&>;

    InputAction(std::string name, InputActionType type, std::vector<InputBinding> bindings,
                std::string interactions = {});
    ~InputAction();
    InputAction(const InputAction&) = delete;
    InputAction& operator=(const InputAction&) = delete;

    const std::string& Name() const { return _name; }
    InputActionType Type() const { return _type; }
    const std::vector<InputBinding>& Bindings() const { return _bindings; }
    const std::string& Interactions() const { return _interactions; }

    void Enable();
    // Cancels a running interaction (raising canceled) and stops updating.
    void Disable();
    bool IsEnabled() const { return _enabled; }
    InputActionPhase Phase() const { return _phase; }

    ContextEvent& OnStarted() { return _started; }
    ContextEvent& OnPerformed() { return _performed; }
    ContextEvent& OnCanceled() { return _canceled; }

    // The current value: a position, or 1/0 for a button.
    Vector2 ReadVector2() const { return _vector; }
    float ReadFloat() const;
    bool IsPressed() const { return _pressed; }
    bool WasPressedThisFrame() const;
    bool WasReleasedThisFrame() const;
    bool WasPerformedThisFrame() const;

    // Called by the input system once per frame while enabled.
    void Process(uint64_t frame, int64_t nowNs);

private:
    enum class Interaction { Press, Tap, Hold };

    Interaction InteractionOf(size_t bindingIndex) const;
    void Raise(InputActionPhase phase, int64_t nowNs);
    void ProcessButton(uint64_t frame, int64_t nowNs);
    void ProcessValue(uint64_t frame, int64_t nowNs);

    std::string _name;
    InputActionType _type;
    std::vector<InputBinding> _bindings;
    std::string _interactions;

    bool _enabled = false;
    InputActionPhase _phase = InputActionPhase::Disabled;
    Interaction _interaction = Interaction::Press;
    bool _pressed = false;
    Vector2 _vector{};
    std::vector<Vector2> _bindingValues;
    bool _initialCheck = false;
    int64_t _startNs = 0;
    bool _hasPressFrame = false;
    uint64_t _pressFrame = 0;
    bool _hasReleaseFrame = false;
    uint64_t _releaseFrame = 0;
    bool _hasPerformFrame = false;
    uint64_t _performFrame = 0;

    ContextEvent _started;
    ContextEvent _performed;
    ContextEvent _canceled;
};

} // namespace engine
