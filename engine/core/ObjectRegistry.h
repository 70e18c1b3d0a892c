#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

#include <cstddef>
#include <cstdint>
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
    // Changes whenever a component leaves the books or they close their holes, so a list drawn from them can tell
    // it is stale; components that join are only ever added at the end of Components().
    static std::uint64_t Departures();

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

namespace detail {

// Every registered component of type T, in update order, kept between searches: a search by type is asked for many
// times a frame (the main camera above all), and casting every component each time costs more than the frame's own
// work. A component's type does not change while it is registered, so the list only takes in the components that
// joined since, and is drawn afresh once one left.
// T may be an interface a component implements, so each entry keeps the component beside it.
template <class T> struct Registered {
    Component* component;
    T* as;
};

template <class T> const std::vector<Registered<T>>& RegisteredOfType() {
    static std::uint64_t departures = UINT64_MAX;
    static std::size_t scanned = 0;
    // Never destroyed: scenes torn down at exit still search while the statics go.
    static auto* found = new std::vector<Registered<T>>();
    const std::vector<Component*>& all = ObjectRegistry::Components();
    if (departures != ObjectRegistry::Departures()) {
        found->clear();
        scanned = 0;
        departures = ObjectRegistry::Departures();
    }
    // Only the newcomers since the last search are cast.
    for (; scanned < all.size(); ++scanned)
        if (auto* t = dynamic_cast<T*>(all[scanned]))
            found->push_back({all[scanned], t});
    return *found;
}

} // namespace detail

// The first live component of type T on an object active in the hierarchy (or on any object with includeInactive).
template <class T> T* FindObjectOfType(bool includeInactive = false) {
    for (const auto& entry : detail::RegisteredOfType<T>())
        if (IsFindable(entry.component, includeInactive))
            return entry.as;
    return nullptr;
}

template <class T> std::vector<T*> FindObjectsOfType(bool includeInactive = false) {
    std::vector<T*> out;
    for (const auto& entry : detail::RegisteredOfType<T>())
        if (IsFindable(entry.component, includeInactive))
            out.push_back(entry.as);
    return out;
}

} // namespace engine
