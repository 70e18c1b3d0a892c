#pragma once

#include "engine/core/ObjectRegistry.h"

#include <algorithm>
#include <vector>

namespace engine {

// The components of one class in the order they were made, kept by the class itself, so that a search run every
// frame over that class (the widget layout, the touch test over canvases, the physics queries) walks a few entries
// instead of casting every component of the scene. A component registers the moment AddComponent makes it, so this
// order is the registry's and Find answers exactly as FindObjectsOfType<T> does. A class keeps its list with a
// member `InstanceList<Class>::Member _instance{this};`.
template <class T> class InstanceList {
public:
    class Member {
    public:
        explicit Member(T* owner) : _owner(owner) { Items().push_back(owner); }
        ~Member() {
            std::vector<T*>& items = Items();
            if (auto it = std::find(items.begin(), items.end(), _owner); it != items.end())
                items.erase(it);
        }
        Member(const Member&) = delete;
        Member& operator=(const Member&) = delete;

    private:
        T* _owner;
    };

    // Every live one on an object active in the hierarchy (or on any object with includeInactive), in order.
    static std::vector<T*> Find(bool includeInactive = false) {
        std::vector<T*> out;
        for (T* item : Items())
            if (IsFindable(item, includeInactive))
                out.push_back(item);
        return out;
    }

    // Every one made and not yet freed, destroyed ones included, in order.
    static const std::vector<T*>& All() { return Items(); }

private:
    // Never freed: components still alive when the process ends leave it after every static has gone.
    static std::vector<T*>& Items() {
        static auto* items = new std::vector<T*>();
        return *items;
    }
};

} // namespace engine
