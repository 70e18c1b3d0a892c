/*
 * Routes clicks and setters through Set, which checks the group's rule before switching off and
 * tells the group after switching on. Membership is held on both sides, a handle here and a raw
 * pointer in the group, so SetGroup and OnDestroy must update both.
 */
#include "engine/ui/Toggle.h"

#include "engine/ui/Graphic.h"
#include "engine/ui/ToggleGroup.h"

namespace engine {

void Toggle::SetIsOn(bool on) {
    Set(on, true);
}

void Toggle::SetIsOnWithoutNotify(bool on) {
    Set(on, false);
}

void Toggle::Set(bool on, bool notify) {
    if (_isOn == on)
        return;
    ToggleGroup* group = _group.Get();
    // A group that must keep one toggle on keeps its last one on.
    if (!on && group && !group->allowSwitchOff()) {
        bool otherOn = false;
        for (Toggle* t : group->Toggles())
            otherOn = otherOn || (t != this && t->_isOn);
        if (!otherOn)
            return;
    }
    // The state is set before the group is told, so handlers of toggles going off already see this
    // one on.
    _isOn = on;
    ShowGraphic();
    if (on && group)
        group->NotifyToggleOn(this, notify);
    if (notify)
        onValueChanged.Invoke(_isOn);
}

void Toggle::SetGroup(ToggleGroup* group) {
    if (_group.Get() == group)
        return;
    if (ToggleGroup* old = _group.Get())
        old->UnregisterToggle(this);
    _group = group;
    if (group) {
        group->RegisterToggle(this);
        // The other toggles going off raise their events, but this one raises none, as its own
        // state has not changed.
        if (_isOn)
            group->NotifyToggleOn(this);
    }
}

void Toggle::SetGraphic(Graphic* graphic) {
    _graphic = graphic;
    ShowGraphic();
}

void Toggle::ShowGraphic() {
    if (Graphic* g = _graphic.Get())
        g->CrossFadeAlpha(_isOn ? 1.0f : 0.0f, 0.0f, true);
}

void Toggle::OnPointerClick(PointerEventData&) {
    if (!isActiveAndEnabled() || !IsInteractable())
        return;
    SetIsOn(!_isOn);
}

void Toggle::OnDestroy() {
    if (ToggleGroup* group = _group.Get())
        group->UnregisterToggle(this);
    _group.Reset();
}

} // namespace engine
