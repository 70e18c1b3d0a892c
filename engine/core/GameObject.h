#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace engine {

class Component;
class Scene;

// An object of a scene: a name, a tag, a layer, whether it is active, its place in the hierarchy, a transform and its
// components. Objects are owned by their scene; refer to them by Handle<GameObject> where they may go away.
class GameObject final : public Object {
public:
    // Creates an object in the active scene (or under `parent`, in the parent's scene).
    static GameObject* Create(std::string name = "GameObject", GameObject* parent = nullptr);
    ~GameObject() override;

    Transform& transform() { return _transform; }
    const Transform& transform() const { return _transform; }

    const std::string& tag() const { return _tag; }
    void SetTag(std::string tag) {
        _tag = std::move(tag);
        SceneChanges::StructureChanged();
    }
    bool CompareTag(std::string_view tag) const { return _tag == tag; }
    int layer() const { return _layer; }
    void SetLayer(int layer) { _layer = layer; }

    bool activeSelf() const { return _activeSelf; }
    bool activeInHierarchy() const { return _activeInHierarchy; }
    void SetActive(bool active);

    GameObject* Parent() const { return _parent; }
    const std::vector<GameObject*>& Children() const { return _children; }
    // Moves the object under `parent` (none: to the root of its scene). With `worldPositionStays` the world
    // position is kept, otherwise the local one.
    void SetParent(GameObject* parent, bool worldPositionStays = true);
    bool IsChildOf(const GameObject* ancestor) const;

    Scene* GetScene() const { return _scene; }

    template <class T, class... A> T* AddComponent(A&&... args) {
        static_assert(std::is_base_of_v<Component, T>, "components derive from engine::Component");
        auto component = std::make_unique<T>(std::forward<A>(args)...);
        T* raw = component.get();
        raw->_phases |= Component::PhasesOf<T>();
        AttachComponent(std::move(component));
        return raw;
    }

    // The first live component of type T, in the order they were added.
    template <class T> T* GetComponent() const {
        for (auto& c : _components)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->IsPendingDestroy() && !c->IsDestroyed())
                return t;
        return nullptr;
    }
    template <class T> std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (auto& c : _components)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->IsPendingDestroy() && !c->IsDestroyed())
                out.push_back(t);
        return out;
    }
    // Searches this object, then its descendants depth-first.
    template <class T> T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !_activeInHierarchy)
            return nullptr;
        if (T* t = GetComponent<T>())
            return t;
        for (GameObject* child : _children)
            if (T* t = child->GetComponentInChildren<T>(includeInactive))
                return t;
        return nullptr;
    }
    template <class T> std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        CollectInChildren(out, includeInactive);
        return out;
    }
    template <class T> T* GetComponentInParent() const {
        for (const GameObject* o = this; o; o = o->_parent)
            if (T* t = o->GetComponent<T>())
                return t;
        return nullptr;
    }
    const std::vector<std::unique_ptr<Component>>& Components() const { return _components; }

    // The first active object with this name in the loaded scenes.
    static GameObject* Find(std::string_view name);
    // Keeps the object (moved to the root) across scene loads.
    static void DontDestroyOnLoad(GameObject* object);

protected:
    void RequestDestroy() override;
    void DestroyNow() override;

private:
    friend class Component;
    friend class ObjectRegistry;
    friend class Scene;
    friend class SceneManager;

    explicit GameObject(std::string name);
    void AttachComponent(std::unique_ptr<Component> component);
    void UpdateActiveInHierarchy();
    void DetachFromParent();
    template <class T> void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
        if (!includeInactive && !_activeInHierarchy)
            return;
        for (auto* t : GetComponents<T>())
            out.push_back(t);
        for (GameObject* child : _children)
            child->CollectInChildren(out, includeInactive);
    }

    Transform _transform;
    std::string _tag = "Untagged";
    int _layer = 0;
    bool _activeSelf = true;
    bool _activeInHierarchy = true;
    GameObject* _parent = nullptr;
    std::vector<GameObject*> _children;
    Scene* _scene = nullptr;
    bool _destroying = false;
    std::vector<std::unique_ptr<Component>> _components;
};

template <class T> T* Component::GetComponent() const { return _gameObject->GetComponent<T>(); }

inline bool Component::isActiveAndEnabled() const { return _enabled && _objectActive; }

namespace detail {
// True unless `&T::name` is exactly Component's own hook; when that cannot be told (the override is not public, the
// name is overloaded or ambiguous), the class counts as overriding, so a hook is never skipped.
#define ENGINE_OVERRIDES_HOOK(name)                                                                                    \
    template <class T> constexpr bool Overrides##name() {                                                             \
        if constexpr (requires { &T::name; })                                                                          \
            return !std::is_same_v<decltype(&T::name), void (Component::*)()>;                                         \
        else                                                                                                           \
            return true;                                                                                               \
    }
ENGINE_OVERRIDES_HOOK(Update)
ENGINE_OVERRIDES_HOOK(LateUpdate)
ENGINE_OVERRIDES_HOOK(FixedUpdate)
#undef ENGINE_OVERRIDES_HOOK
} // namespace detail

template <class T> constexpr uint8_t Component::PhasesOf() {
    return (detail::OverridesUpdate<T>() ? UpdatePhase : 0) | (detail::OverridesLateUpdate<T>() ? LateUpdatePhase : 0) |
           (detail::OverridesFixedUpdate<T>() ? FixedUpdatePhase : 0);
}

} // namespace engine
