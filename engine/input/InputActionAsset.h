#pragma once

#include "engine/input/InputActionMap.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// A named set of action maps, built from a JSON definition:
//   {"name": "...", "maps": [{"name": "...", "actions": [{"name": "...", "type": "Button" | "Value" | "PassThrough",
//    "interactions": "tap", "bindings": [{"path": "touchscreen/primaryTouch/tap", "interactions": ""}]}]}]}
// ("interactions" may be left out; see InputBinding for the paths).
class InputActionAsset {
public:
    explicit InputActionAsset(std::string name) : _name(std::move(name)) {}
    InputActionAsset(const InputActionAsset&) = delete;
    InputActionAsset& operator=(const InputActionAsset&) = delete;

    // None when the text is no such definition (the reason is logged). Unknown control paths are logged as
    // warnings and read as a control that never changes.
    static std::unique_ptr<InputActionAsset> FromJson(std::string_view json);

    // The game's touch controls: the asset "InputControl" with its one map "Play" and the actions "Primary
    // Contact", "PrimaryPosition", "SecondaryPosition", "Primary Tap" and "Primary Hold".
    static std::string_view PlayDefinition();

    const std::string& Name() const { return _name; }
    InputActionMap* AddActionMap(std::string name);
    InputActionMap* FindActionMap(std::string_view name) const;
    const std::vector<std::unique_ptr<InputActionMap>>& ActionMaps() const { return _maps; }

    void Enable();
    void Disable();

private:
    std::string _name;
    std::vector<std::unique_ptr<InputActionMap>> _maps;
};

} // namespace engine
