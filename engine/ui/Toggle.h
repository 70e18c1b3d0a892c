#pragma once

#include "engine/core/Handle.h"
#include "engine/events/Event.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/IPointerClickHandler.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/ToggleGroup.h"

namespace engine {

// An on/off control. A click flips it (in a group that allows no switching off, a click on the toggle that is on
// changes nothing). `onValueChanged` is raised only when the state really changes (in a group, the toggle going off
// is told before the one coming on); the check graphic is shown only while on.
class Toggle : public Selectable, public IPointerClickHandler {
public:
    Event<bool> onValueChanged;

    bool isOn() const { return _isOn; }
    void SetIsOn(bool on);
    void SetIsOnWithoutNotify(bool on);
    ToggleGroup* group() const { return _group.Get(); }
    // Joins `group` (none: leaves its group). Joining while on turns the group's other toggles off.
    void SetGroup(ToggleGroup* group);
    Graphic* graphic() const { return _graphic.Get(); }
    void SetGraphic(Graphic* graphic);

    void OnPointerClick(PointerEventData& eventData) override;

    void OnDestroy() override;

private:
    friend class ToggleGroup;
    void Set(bool on, bool notify);
    void ShowGraphic();

    bool _isOn = false;
    Handle<ToggleGroup> _group;
    Handle<Graphic> _graphic;
};

} // namespace engine
