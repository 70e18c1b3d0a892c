/*
 * Owns a group of uniquely named actions and passes Enable and Disable on to them in the order
 * they were added. The map remembers its own state, so an action added later can join in it.
 */
#include "engine/input/InputActionMap.h"

#include "engine/log/Format.h"
#include "engine/log/Log.h"

namespace engine {

InputAction* InputActionMap::AddAction(std::string name, InputActionType type, std::vector<InputBinding> bindings,
                                       std::string interactions) {
    if (FindAction(name)) {
        Log::Warning(Format("InputActionMap::AddAction: map {0} already has an action named {1}", _name, name));
        return nullptr;
    }
    _actions.push_back(
        std::make_unique<InputAction>(std::move(name), type, std::move(bindings), std::move(interactions)));
    // The pointer survives growth of the list, as the action itself lives on the heap.
    InputAction* action = _actions.back().get();
    // An action added to an enabled map starts at once.
    if (_enabled)
        action->Enable();
    return action;
}

InputAction* InputActionMap::FindAction(std::string_view name) const {
    for (const auto& action : _actions)
        if (action->Name() == name)
            return action.get();
    return nullptr;
}

void InputActionMap::Enable() {
    _enabled = true;
    for (const auto& action : _actions)
        action->Enable();
}

void InputActionMap::Disable() {
    _enabled = false;
    for (const auto& action : _actions)
        action->Disable();
}

} // namespace engine
