/*
 * Resolves a path by trying each matching root in turn and descending one name at a time, giving
 * the first full match or null.
 */
#include "game/ui/UIObjectPath.h"

#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"

engine::GameObject* UIObjectPath::Find(std::string_view path) {
    const std::size_t slash = path.find('/');
    const std::string_view rootName = path.substr(0, slash);
    for (engine::Scene* scene : engine::SceneManager::LoadedScenes())
        for (engine::GameObject* object : scene->RootObjects()) {
            if (object->Name() != rootName)
                continue;
            engine::GameObject* found = object;
            // "PlayCanvas/Main/ItemMenu" leaves "Main/ItemMenu", then "ItemMenu", then nothing; a
            // bare root name skips the descent.
            std::string_view rest = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
            while (found != nullptr && !rest.empty()) {
                const std::size_t next = rest.find('/');
                const std::string_view name = rest.substr(0, next);
                engine::GameObject* child = nullptr;
                // The first child of that name is followed, without going back to a later
                // namesake.
                for (engine::GameObject* candidate : found->Children())
                    if (candidate->Name() == name) {
                        child = candidate;
                        break;
                    }
                found = child;
                rest = next == std::string_view::npos ? std::string_view() : rest.substr(next + 1);
            }
            // A dead end falls through to the next root, as roots may share a name.
            if (found != nullptr)
                return found;
        }
    return nullptr;
}
