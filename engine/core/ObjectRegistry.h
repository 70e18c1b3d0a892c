#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

#include <cstddef>
#include <memory>
#include <vector>

namespace engine {

// The engine's books of live components: the order in which they are updated, the starts still due, the destroys
// requested this frame and the memory of destroyed objects (released at the end of the frame, so pointers taken
// during a frame stay valid until it ends).
class ObjectRegistry {
public:
    enum class Phase { Update, LateUpdate, FixedUpdate };

    static void RunPendingStarts();
    static void RunPhase(Phase phase);

    // End of frame: carries out the requested destroys, then releases the memory of everything destroyed.
    static void ProcessDestroys();
    static void ReleaseDestroyed();

    static void BroadcastPause(bool paused);
    static void BroadcastFocus(bool focused);
    static void BroadcastQuit();

    static size_t ComponentCount();

    // Every live component in update order (for searches).
    static const std::vector<Component*>& Components();

    // While a batch is open, new components wait for it to close before their Awake and OnEnable, so a scene or a
    // template can be assembled completely first.
    static bool IsBatching();
    static void BeginBatch();
    static void EndBatch();

    // Internal to the core.
    static void Register(Component* component);
    static void Unregister(Component* component);
    // The component now takes part in more phases than when it was registered.
    static void PhasesChanged(Component* component);
    static void QueueStart(Component* component);
    static void QueueDestroy(Object* object);
    static void Bury(std::unique_ptr<Object> object);
    static void AddToBatch(Component* component);

    // Destroys everything and forgets all books (tests, shutdown).
    static void Clear();
};

// Whether a search by type may return this component: alive, and on an object active in the hierarchy unless
// inactive objects are included.
inline bool IsFindable(const Component* c, bool includeInactive) {
    return c && c->IsAlive() && (includeInactive || c->gameObject().activeInHierarchy());
}

// The first live component of type T on an object active in the hierarchy (or on any object with includeInactive).
template <class T> T* FindObjectOfType(bool includeInactive = false) {
    for (Component* c : ObjectRegistry::Components())
        if (IsFindable(c, includeInactive))
            if (auto* t = dynamic_cast<T*>(c))
                return t;
    return nullptr;
}

template <class T> std::vector<T*> FindObjectsOfType(bool includeInactive = false) {
    std::vector<T*> out;
    for (Component* c : ObjectRegistry::Components())
        if (IsFindable(c, includeInactive))
            if (auto* t = dynamic_cast<T*>(c))
                out.push_back(t);
    return out;
}

} // namespace engine
