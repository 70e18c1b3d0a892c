/*
 * Manages the tree of game objects: creation, attaching components, activity, reparenting, moves
 * between scenes and destruction. A scene owns its objects and an object owns its components,
 * while parent and child links are plain pointers. Activity flows from parent to child through
 * UpdateActiveInHierarchy, which fires the component hooks. Hooks may change the tree or the
 * component list, so the loops that call them walk copies and check the state again.
 */
#include "engine/core/GameObject.h"

#include "engine/core/ObjectRegistry.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"

#include <algorithm>

namespace engine {

GameObject::GameObject(std::string name) : _transform(*this) { SetName(std::move(name)); }

GameObject::~GameObject() {
    // Components go before the object's own members, each still seeing its object.
    while (!_components.empty()) {
        // Taken off the list before it is deleted, so its destructor does not find itself among
        // the object's components.
        std::unique_ptr<Component> last = std::move(_components.back());
        _components.pop_back();
        last.reset();
    }
}

GameObject* GameObject::Create(std::string name, GameObject* parent) {
    std::unique_ptr<GameObject> owned(new GameObject(std::move(name)));
    GameObject* raw = owned.get();
    // A child starts in its parent's scene; without a parent that has one, the active scene takes
    // the object.
    Scene* scene = parent && parent->_scene ? parent->_scene : &SceneManager::ActiveScene();
    scene->Adopt(std::move(owned));
    if (parent) {
        raw->_parent = parent;
        parent->_children.push_back(raw);
        // Under an inactive parent the object starts inactive. It has no components yet, so no
        // hooks are due.
        raw->_activeInHierarchy = parent->_activeInHierarchy;
    }
    SceneChanges::StructureChanged();
    return raw;
}

void GameObject::AttachComponent(std::unique_ptr<Component> component) {
    Component* raw = component.get();
    // Set before registration and Awake, because gameObject() and transform() dereference this
    // pointer.
    raw->_gameObject = this;
    raw->_objectActive = _activeInHierarchy;
    _components.push_back(std::move(component));
    SceneChanges::StructureChanged();
    ObjectRegistry::Register(raw);
    // During a batch no hook runs here; the component is handed to the registry's batch instead.
    if (ObjectRegistry::IsBatching()) {
        ObjectRegistry::AddToBatch(raw);
        return;
    }
    if (!_activeInHierarchy)
        return;
    raw->CallAwake();
    // Awake may have destroyed or disabled the component or deactivated the object, so all three
    // are checked afresh.
    if (raw->IsAlive() && raw->_enabled && _activeInHierarchy)
        raw->CallEnable();
}

void GameObject::SetActive(bool active) {
    if (_activeSelf == active || IsDestroyed())
        return;
    _activeSelf = active;
    UpdateActiveInHierarchy();
}

void GameObject::UpdateActiveInHierarchy() {
    // Reads the parent's stored flag, so a parent must be updated before its children. An object
    // that is active itself under an inactive parent gives false.
    bool now = _activeSelf && (!_parent || _parent->_activeInHierarchy);
    // An unchanged result ends the walk here, since the children depend on this object only
    // through this flag.
    if (now == _activeInHierarchy)
        return;
    _activeInHierarchy = now;
    SceneChanges::StructureChanged();
    std::vector<Component*> components;
    components.reserve(_components.size());
    for (auto& c : _components) {
        c->_objectActive = now;
        components.push_back(c.get());
    }
    if (now) {
        if (!ObjectRegistry::IsBatching()) {
            for (Component* c : components) {
                // An earlier component's hook may have switched the object off again; the rest
                // must then not be woken.
                if (!c->IsAlive() || !_activeInHierarchy)
                    continue;
                if (!c->_awoken)
                    c->CallAwake();
                if (c->IsAlive() && c->_enabled && _activeInHierarchy)
                    c->CallEnable();
            }
        } else {
            for (Component* c : components)
                if (!c->_awoken)
                    ObjectRegistry::AddToBatch(c);
                else if (c->_enabled)
                    c->CallEnable();
        }
    } else {
        for (Component* c : components) {
            if (c->IsDestroyed())
                continue;
            c->CallDisable();
            // An object that goes inactive ends the routines of all its components.
            c->StopAllRoutines();
        }
    }
    // Copied because the hooks of a child may reparent or destroy objects and so change the list.
    auto children = _children;
    for (GameObject* child : children)
        child->UpdateActiveInHierarchy();
}

bool GameObject::IsChildOf(const GameObject* ancestor) const {
    // Starts at the parent, so an object does not count as its own child.
    for (const GameObject* o = _parent; o; o = o->_parent)
        if (o == ancestor)
            return true;
    return false;
}

void GameObject::DetachFromParent() {
    if (_parent) {
        std::erase(_parent->_children, this);
        _parent = nullptr;
        SceneChanges::StructureChanged();
    }
}

void GameObject::SetParent(GameObject* parent, bool worldPositionStays) {
    // A parent that is this object or one of its descendants would close a loop, and the upward
    // walk in IsChildOf might then never end.
    if (parent == _parent || parent == this || (parent && parent->IsChildOf(this)) || IsDestroyed())
        return;
    // Read while the old parent still applies, to be put back under the new one.
    Vector3 world = _transform.Position();
    float worldRotation = _transform.RotationZ();
    DetachFromParent();
    if (parent) {
        // An object follows its parent into the parent's scene, with all its descendants.
        if (parent->_scene != _scene) {
            // The list grows while it is walked, so the outer loop goes by index; parents come
            // before their children.
            std::vector<GameObject*> subtree{this};
            for (size_t i = 0; i < subtree.size(); ++i)
                for (GameObject* c : subtree[i]->_children)
                    subtree.push_back(c);
            for (GameObject* o : subtree)
                if (auto owned = o->_scene->Release(o))
                    parent->_scene->Adopt(std::move(owned));
        }
        _parent = parent;
        parent->_children.push_back(this);
        SceneChanges::StructureChanged();
    }
    if (worldPositionStays) {
        _transform.SetPosition(world);
        _transform.SetRotationZ(worldRotation);
    }
    // Comes last, so hooks fired by the new parent's activity already see the final parent and
    // position.
    UpdateActiveInHierarchy();
}

GameObject* GameObject::Find(std::string_view name) {
    for (Scene* scene : SceneManager::LoadedScenes())
        for (GameObject* o : scene->AllObjects())
            if (o->IsAlive() && o->_activeInHierarchy && o->Name() == name)
                return o;
    return nullptr;
}

void GameObject::DontDestroyOnLoad(GameObject* object) {
    if (!object || object->IsDestroyed())
        return;
    Scene& persistent = SceneManager::PersistentScene();
    // Only a root may move, or the object would stay linked to a parent in another scene; its
    // world position is kept.
    if (object->_parent)
        object->SetParent(nullptr, true);
    if (object->_scene == &persistent)
        return;
    std::vector<GameObject*> subtree{object};
    for (size_t i = 0; i < subtree.size(); ++i)
        for (GameObject* c : subtree[i]->_children)
            subtree.push_back(c);
    // Only ownership passes from scene to scene; the links inside the subtree stay as they are.
    for (GameObject* o : subtree)
        if (auto owned = o->_scene->Release(o))
            persistent.Adopt(std::move(owned));
}

void GameObject::RequestDestroy() {
    MarkPendingDestroy();
    ObjectRegistry::QueueDestroy(this);
}

void GameObject::DestroyNow() {
    if (IsDestroyed() || _destroying)
        return;
    // Set before any hook, so a nested call returns at once. It also tells Component::DestroyNow
    // to leave the component in the list, to go with the object.
    _destroying = true;
    MarkPendingDestroy();
    // Children first, so that no child outlives its parent's hooks.
    auto children = _children;
    for (GameObject* child : children)
        child->DestroyNow();
    std::vector<Component*> components;
    for (auto& c : _components)
        components.push_back(c.get());
    for (Component* c : components)
        c->DestroyNow();
    // Detached only after the hooks, so OnDestroy can still reach the parent.
    DetachFromParent();
    MarkDestroyed();
    // The scene gives up ownership and the registry takes the object over, so it is not deleted
    // inside its own method.
    if (_scene)
        if (auto owned = _scene->Release(this))
            ObjectRegistry::Bury(std::move(owned));
}

} // namespace engine
