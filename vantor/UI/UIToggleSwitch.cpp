/*
 * Keeps a toggle, its dependent switches and one callback in step. User changes arrive through the
 * subscription made in Awake, while SetToggle pushes a state from code.
 */
#include "vantor/UI/UIToggleSwitch.h"

namespace Vantor::UI {

void UIToggleSwitch::Awake() {
    if (!toggle)
        toggle = GetComponent<engine::Toggle>();
    if (engine::Toggle* t = toggle.Get()) {
        // Remembered apart from the public toggle, which can be reassigned: the token must go back
        // to the toggle that issued it.
        _listened = t;
        _token = t->onValueChanged.Subscribe([this](bool on) { OnValueChanged(on); });
    }
}

void UIToggleSwitch::OnDestroy() {
    if (engine::Toggle* t = _listened.Get(); t && _token)
        t->onValueChanged.Unsubscribe(_token);
    _token = 0;
}

bool UIToggleSwitch::IsOn() const {
    engine::Toggle* t = toggle.Get();
    return t && t->isOn();
}

void UIToggleSwitch::Initialize(int id, bool isOn, ValueChanged cbValueChanged) {
    _id = id;
    // Stored before SetToggle, so a change raised there already reports the new id and callback.
    _cbValueChanged = std::move(cbValueChanged);
    SetToggle(isOn);
}

void UIToggleSwitch::SetToggle(bool isOn) {
    if (engine::Toggle* t = toggle.Get())
        t->SetIsOn(isOn);
    // An unchanged state raises no event, so the switches are updated here as well.
    UpdateImage(isOn);
}

void UIToggleSwitch::OnValueChanged(bool isOn) {
    UpdateImage(isOn);
    if (_cbValueChanged)
        _cbValueChanged(_id, isOn);
}

void UIToggleSwitch::UpdateImage(bool isOn) {
    for (auto& handle : uiSwitches)
        if (UIBaseSwitch* s = handle.Get())
            s->Switch(isOn);
}

void UIToggleSwitch::SetEnabled(bool enabled) {
    if (engine::Toggle* t = toggle.Get())
        t->SetEnabled(enabled);
}

void UIToggleSwitch::SetInteractable(bool interactable) {
    if (engine::Toggle* t = toggle.Get())
        t->SetInteractable(interactable);
}

} // namespace Vantor::UI
