#pragma once

#include "engine/core/Component.h"
#include "engine/routine/RoutineHandle.h"
#include "engine/routine/Task.h"

namespace Vantor::UI {

// An on/off display. It starts off; with `autoSwitching` it blinks while enabled, every `switchingInterval` seconds
// for `switchingDuration` seconds (0 or less: until stopped). The derived switches show the state.
class UIBaseSwitch : public engine::Component {
public:
    bool autoSwitching = false;
    float switchingDuration = 0.0f;
    float switchingInterval = 0.0f;

    bool IsOn() const { return _isOn; }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    void Initialize(bool on) { Switch(on); }
    virtual void Switch(bool on) { _isOn = on; }
    void PlaySwitchingAnimation(float duration, float interval);
    void StopSwitchingAnimation();
    bool IsSwitching() const { return _switchingRoutine.IsRunning(); }

protected:
    bool _isOn = false;

private:
    engine::Routine SwitchingRoutine(float duration, float interval);

    engine::RoutineHandle _switchingRoutine;
};

} // namespace Vantor::UI
