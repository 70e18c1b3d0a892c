/*
 * Finds tutorial buttons by name through one table shared by the whole process. Find tries the
 * table first and then a search by object path, so a button can be reached without being
 * registered.
 */
#include "game/ui/tutorial/UITutorialTargets.h"

#include "game/ui/UIObjectPath.h"

#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/events/ProcessReset.h"

#include <map>

namespace {

// Created on first use and emptied by the process reset, whose hook the second static registers
// just once. std::less<> lets find take a string_view without building a string.
std::map<std::string, engine::Handle<engine::Button>, std::less<>>& Registered() {
    static std::map<std::string, engine::Handle<engine::Button>, std::less<>> registered;
    static const int resetId = engine::ProcessReset::Register([] { registered.clear(); });
    static_cast<void>(resetId);
    return registered;
}

} // namespace

void UITutorialTargets::Register(std::string_view name, engine::Button* button) {
    Registered()[std::string(name)] = button;
}

void UITutorialTargets::Unregister(std::string_view name, const engine::Button* button) {
    auto& registered = Registered();
    if (auto it = registered.find(name); it != registered.end() && it->second.Get() == button)
        registered.erase(it);
}

engine::Button* UITutorialTargets::Find(std::string_view name) {
    if (name.empty())
        return nullptr;
    auto& registered = Registered();
    if (auto it = registered.find(name); it != registered.end()) {
        if (engine::Button* button = it->second.Get())
            return button;
        // The handle no longer leads to a button, so the entry is dropped and the name is tried as
        // a path.
        registered.erase(it);
    }
    engine::GameObject* object = UIObjectPath::Find(name);
    return object != nullptr ? object->GetComponent<engine::Button>() : nullptr;
}
