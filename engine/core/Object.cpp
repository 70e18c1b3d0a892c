/*
 * Gives every object a running id and a life record, and screens destroy requests before passing
 * them to the virtual hooks.
 */
#include "engine/core/Object.h"

namespace engine {
namespace {
uint32_t g_nextInstanceId = 1;
}

Object::Object() : _instanceId(g_nextInstanceId++), _life(std::make_shared<ObjectLife>()) { _life->object = this; }

Object::~Object() {
    _life->object = nullptr;
    SceneChanges::StructureChanged();
}

void Object::MarkDestroyed() {
    _destroyed = true;
    _pendingDestroy = true;
    _life->object = nullptr;
    SceneChanges::StructureChanged();
}

void Object::Destroy(Object* object) {
    if (object && object->IsAlive())
        object->RequestDestroy();
}

void Object::DestroyImmediate(Object* object) {
    // A pending object still passes, so queued destroys can finish here.
    if (object && !object->IsDestroyed())
        object->DestroyNow();
}

} // namespace engine
