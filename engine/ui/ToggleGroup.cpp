/*
 * Keeps a list of raw toggle pointers and switches toggles off directly, writing `_isOn` as a
 * friend instead of calling Toggle::Set. Toggle::Set calls NotifyToggleOn once the new one is on,
 * and Start turns one on if the group needs it.
 */
#include "engine/ui/ToggleGroup.h"

#include "engine/ui/Toggle.h"

#include <algorithm>

namespace engine {

void ToggleGroup::RegisterToggle(Toggle* toggle) {
    if (toggle && std::find(_toggles.begin(), _toggles.end(), toggle) == _toggles.end())
        _toggles.push_back(toggle);
}

void ToggleGroup::UnregisterToggle(Toggle* toggle) {
    std::erase(_toggles, toggle);
}

void ToggleGroup::NotifyToggleOn(Toggle* toggle, bool sendCallback) {
    // A copy: a change handler may regroup toggles.
    const std::vector<Toggle*> toggles = _toggles;
    for (Toggle* t : toggles)
        if (t != toggle && t->isOn()) {
            t->_isOn = false;
            t->ShowGraphic();
            if (sendCallback)
                t->onValueChanged.Invoke(false);
        }
}

bool ToggleGroup::AnyTogglesOn() const {
    return std::any_of(_toggles.begin(), _toggles.end(), [](Toggle* t) { return t->isOn(); });
}

std::vector<Toggle*> ToggleGroup::ActiveToggles() const {
    std::vector<Toggle*> out;
    for (Toggle* t : _toggles)
        if (t->isOn())
            out.push_back(t);
    return out;
}

void ToggleGroup::SetAllTogglesOff(bool sendCallback) {
    const std::vector<Toggle*> toggles = _toggles;
    for (Toggle* t : toggles)
        if (t->isOn()) {
            // Writing the flag directly bypasses the rule in Toggle::Set that keeps the last
            // toggle on, so this works even without `allowSwitchOff`.
            t->_isOn = false;
            t->ShowGraphic();
            if (sendCallback)
                t->onValueChanged.Invoke(false);
        }
}

void ToggleGroup::EnsureValidState() {
    // The first toggle in registration order is chosen, and its change event is raised.
    if (!_allowSwitchOff && !AnyTogglesOn() && !_toggles.empty())
        _toggles.front()->SetIsOn(true);
}

void ToggleGroup::Start() {
    EnsureValidState();
}

void ToggleGroup::OnDestroy() {
    const std::vector<Toggle*> toggles = _toggles;
    // The list is emptied and each handle reset, so toggles that outlive the group do not call
    // back into it.
    _toggles.clear();
    for (Toggle* t : toggles)
        t->_group.Reset();
}

} // namespace engine
