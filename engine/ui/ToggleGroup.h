#pragma once

#include "engine/core/Component.h"

#include <vector>

namespace engine {

class Toggle;

// Keeps at most one of its toggles on (tabs). Unless `allowSwitchOff`, the one that is on cannot be switched off by
// a click, and when the group starts with none on, its first toggle is turned on.
class ToggleGroup : public Component {
public:
    bool allowSwitchOff() const { return _allowSwitchOff; }
    void SetAllowSwitchOff(bool allow) { _allowSwitchOff = allow; }

    void RegisterToggle(Toggle* toggle);
    void UnregisterToggle(Toggle* toggle);
    // `toggle` came on: every other toggle of the group goes off (each raising its own change).
    void NotifyToggleOn(Toggle* toggle, bool sendCallback = true);
    bool AnyTogglesOn() const;
    std::vector<Toggle*> ActiveToggles() const;
    const std::vector<Toggle*>& Toggles() const { return _toggles; }
    void SetAllTogglesOff(bool sendCallback = true);
    // With no switching off and none on, the first toggle comes on.
    void EnsureValidState();

    void Start() override;
    void OnDestroy() override;

private:
    bool _allowSwitchOff = false;
    std::vector<Toggle*> _toggles;
};

} // namespace engine
