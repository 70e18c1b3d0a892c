#pragma once

#include "engine/input/InputAction.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// A named group of actions enabled and disabled together.
class InputActionMap {
public:
    explicit InputActionMap(std::string name) : _name(std::move(name)) {}
    InputActionMap(const InputActionMap&) = delete;
    InputActionMap& operator=(const InputActionMap&) = delete;

    const std::string& Name() const { return _name; }

    // Adds an action; a second action of the same name is refused (logged) and none is returned.
    InputAction* AddAction(std::string name, InputActionType type, std::vector<InputBinding> bindings,
                           std::string interactions = {});
    // The action of exactly that name, or none.
    InputAction* FindAction(std::string_view name) const;
    const std::vector<std::unique_ptr<InputAction>>& Actions() const { return _actions; }

    void Enable();
    void Disable();
    bool IsEnabled() const { return _enabled; }

private:
    std::string _name;
    std::vector<std::unique_ptr<InputAction>> _actions;
    bool _enabled = false;
};

} // namespace engine
