#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/events/Event.h"
#include "engine/ui/Toggle.h"
#include "vantor/UI/UIBaseSwitch.h"

#include <functional>
#include <vector>

namespace Vantor::UI {

// Wraps a toggle: drives a set of switches from its state and reports changes with an identifier (a panel's tab
// number or option).
class UIToggleSwitch : public engine::Component {
public:
    using ValueChanged = std::function<void(int id, bool isOn)>;

    engine::Handle<engine::Toggle> toggle;
    std::vector<engine::Handle<UIBaseSwitch>> uiSwitches;

    // Takes the toggle on the same object when none is set and listens to its changes.
    void Awake() override;
    void OnDestroy() override;

    int ID() const { return _id; }
    bool IsOn() const;

    // A state other than the toggle's calls the callback once, already inside this call.
    void Initialize(int id, bool isOn, ValueChanged cbValueChanged);
    void SetToggle(bool isOn);
    void OnValueChanged(bool isOn);
    void UpdateImage(bool isOn);
    // Enables or disables the toggle component (this component's own switch is engine::Component::SetEnabled).
    void SetEnabled(bool enabled);
    void SetInteractable(bool interactable);

private:
    int _id = 0;
    ValueChanged _cbValueChanged;
    engine::Handle<engine::Toggle> _listened;
    engine::EventToken _token = 0;
};

} // namespace Vantor::UI
