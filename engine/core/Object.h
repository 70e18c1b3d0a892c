#pragma once

#include "engine/core/SceneChanges.h"

#include <cstdint>
#include <memory>
#include <string>

namespace engine {

// Shared between an object and every handle to it; cleared when the object is destroyed, so a handle can tell.
struct ObjectLife {
    class Object* object = nullptr;
};

// Base of everything that lives in a scene (game objects and their components): a name, a stable instance id, and a
// life record that weak handles watch.
class Object {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    uint32_t GetInstanceID() const { return _instanceId; }
    const std::string& Name() const { return _name; }
    void SetName(std::string name) { _name = std::move(name); }

    // True from the moment a destroy is requested (the object itself goes at the end of the frame).
    bool IsPendingDestroy() const { return _pendingDestroy; }
    // True once the destroy hooks have run; the memory stays valid until the end of the frame.
    bool IsDestroyed() const { return _destroyed; }
    // Alive: neither destroyed nor waiting to be.
    bool IsAlive() const { return !_pendingDestroy && !_destroyed; }

    const std::shared_ptr<ObjectLife>& Life() const { return _life; }

    // Requests the object's destruction at the end of the frame (a game object takes its children and components).
    static void Destroy(Object* object);
    // Destroys at once: the hooks run now; the memory is released at the end of the frame.
    static void DestroyImmediate(Object* object);

protected:
    virtual void RequestDestroy() = 0;
    virtual void DestroyNow() = 0;

    void MarkPendingDestroy() {
        _pendingDestroy = true;
        SceneChanges::StructureChanged();
    }
    void MarkDestroyed();

private:
    uint32_t _instanceId;
    std::string _name;
    bool _pendingDestroy = false;
    bool _destroyed = false;
    std::shared_ptr<ObjectLife> _life;
};

} // namespace engine
