#include "engine/core/Scene.h"

#include "engine/core/GameObject.h"
#include "engine/core/ObjectRegistry.h"

#include <algorithm>

namespace engine {

Scene::Scene(std::string name, int buildIndex) : _name(std::move(name)), _buildIndex(buildIndex) {}

Scene::~Scene() {
    DestroyAll();
    ObjectRegistry::ReleaseDestroyed();
}

std::vector<GameObject*> Scene::RootObjects() const {
    std::vector<GameObject*> roots;
    for (auto& o : _objects)
        if (!o->Parent() && !o->IsDestroyed())
            roots.push_back(o.get());
    return roots;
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
}

std::unique_ptr<GameObject> Scene::Release(GameObject* object) {
    auto it = std::find_if(_objects.begin(), _objects.end(), [object](auto& p) { return p.get() == object; });
    if (it == _objects.end())
        return nullptr;
    std::unique_ptr<GameObject> owned = std::move(*it);
    _objects.erase(it);
    return owned;
}

void Scene::DestroyAll() {
    _loaded = false;
    for (GameObject* root : RootObjects())
        Object::DestroyImmediate(root);
}

} // namespace engine
