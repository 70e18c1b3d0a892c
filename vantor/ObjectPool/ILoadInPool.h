#pragma once

namespace Vantor::ObjectPool {

// Answers the "LoadInPool" call the object pool makes to the components of every object it creates, once, after
// the object is placed under its pool and before it is deactivated.
class ILoadInPool {
public:
    virtual ~ILoadInPool() = default;
    virtual void LoadInPool() = 0;
};

} // namespace Vantor::ObjectPool
