#include "game/ui/tutorial/UITutorialTargets.h"

#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/events/ProcessReset.h"

#include <map>

namespace {

std::map<std::string, engine::Handle<engine::Button>, std::less<>>& Registered() {
    static std::map<std::string, engine::Handle<engine::Button>, std::less<>> registered;
    static const int resetId = engine::ProcessReset::Register([] { registered.clear(); });
    static_cast<void>(resetId);
    return registered;
}

engine::GameObject* FindPath(std::string_view path) {
    const std::size_t slash = path.find('/');
    const std::string_view rootName = path.substr(0, slash);
    for (engine::Scene* scene : engine::SceneManager::LoadedScenes())
        for (engine::GameObject* object : scene->AllObjects()) {
            if (object->Parent() != nullptr || object->Name() != rootName)
                continue;
            engine::GameObject* found = object;
            std::string_view rest = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
            while (found != nullptr && !rest.empty()) {
                const std::size_t next = rest.find('/');
                const std::string_view name = rest.substr(0, next);
                engine::GameObject* child = nullptr;
                for (engine::GameObject* candidate : found->Children())
                    if (candidate->Name() == name) {
                        child = candidate;
                        break;
                    }
                found = child;
                rest = next == std::string_view::npos ? std::string_view() : rest.substr(next + 1);
            }
            if (found != nullptr)
                return found;
        }
    return nullptr;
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
        registered.erase(it);
    }
    engine::GameObject* object = FindPath(name);
    return object != nullptr ? object->GetComponent<engine::Button>() : nullptr;
}
