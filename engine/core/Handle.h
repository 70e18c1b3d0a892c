#pragma once

#include "engine/core/Object.h"

#include <memory>

namespace engine {

// A weak reference to a scene object: reports the object as absent once it has been destroyed, so a stored reference
// never dangles. Copyable; compares by the object it names.
template <class T> class Handle {
public:
    Handle() = default;
    Handle(std::nullptr_t) {}
    Handle(T* object) {
        if (object && !object->IsDestroyed())
            _life = object->Life();
    }

    T* Get() const {
        if (!_life || !_life->object)
            return nullptr;
        return static_cast<T*>(static_cast<Object*>(_life->object));
    }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    bool operator==(const Handle& other) const { return Get() == other.Get(); }
    bool operator==(const T* other) const { return Get() == other; }
    void Reset() { _life.reset(); }

private:
    std::shared_ptr<ObjectLife> _life;
};

} // namespace engine
