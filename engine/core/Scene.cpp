/*
 * Owns a scene's game objects: Adopt takes one in, Release hands one back, and both signal a
 * structure change. RootObjects rebuilds its cached list only when the structure stamp differs
 * from the one it was built at. Teardown destroys the roots, then frees what was destroyed.
 */
#include "engine/core/Scene.h"

#include "engine/core/GameObject.h"
#include "engine/core/ObjectRegistry.h"
#include "engine/core/SceneChanges.h"

#include <algorithm>

namespace engine {

Scene::Scene(std::string name, int buildIndex) : _name(std::move(name)), _buildIndex(buildIndex) {}

Scene::~Scene() {
    DestroyAll();
    ObjectRegistry::ReleaseDestroyed();
}

std::vector<GameObject*> Scene::RootObjects() const {
    if (_rootsStamp != SceneChanges::Structure()) {
        _roots.clear();
        for (auto& o : _objects)
            if (!o->Parent() && !o->IsDestroyed())
                _roots.push_back(o.get());
        _rootsStamp = SceneChanges::Structure();
    }
    return _roots;
}

std::vector<GameObject*> Scene::AllObjects() const {
    std::vector<GameObject*> all;
    all.reserve(_objects.size());
    for (auto& o : _objects)
        if (!o->IsDestroyed())
            all.push_back(o.get());
    return all;
}

void Scene::Adopt(std::unique_ptr<GameObject> object) {
    object->_scene = this;
    _objects.push_back(std::move(object));
    SceneChanges::StructureChanged();
}

std::unique_ptr<GameObject> Scene::Release(GameObject* object) {
    auto it = std::find_if(_objects.begin(), _objects.end(), [object](auto& p) { return p.get() == object; });
    if (it == _objects.end())
        return nullptr;
    // Taken out before the erase, which would otherwise delete the object.
    std::unique_ptr<GameObject> owned = std::move(*it);
    _objects.erase(it);
    SceneChanges::StructureChanged();
    return owned;
}

void Scene::DestroyAll() {
    _loaded = false;
    // RootObjects returns a copy, so a cache rebuild set off by a destroy hook cannot disturb this
    // loop.
    for (GameObject* root : RootObjects())
        Object::DestroyImmediate(root);
}

} // namespace engine
