/*
 * Keeps one pooled sprite object on show and exchanges it for another by name. A load asks the
 * pool to fill an item and passes along a completion that makes the exchange; the exchange gives
 * the old object back before it pops the new one. The pool is looked up again at each step, and
 * without one no load starts and nothing new is shown.
 */
#include "game/objects/SpriteChangeable.h"

#include "game/objects/SpriteObject.h"

#include "engine/core/GameObject.h"
#include "vantor/ObjectPool/ObjectPool.h"

#include <utility>

using Vantor::ObjectPool::ObjectPool;

std::function<void(bool)> SpriteChangeable::ShowWhenLoaded(const std::string& name, std::function<void()> cbFinish) {
    // Held by handle because this component may be destroyed before the pool answers; the answer
    // then does nothing.
    engine::Handle<SpriteChangeable> self(this);
    return [self, name, cbFinish = std::move(cbFinish)](bool success) {
        SpriteChangeable* changeable = self.Get();
        if (!success || changeable == nullptr)
            return;
        changeable->SetSpriteObject(name);
        if (cbFinish)
            cbFinish();
    };
}

void SpriteChangeable::LoadSpriteObject(const std::string& name, const std::string& key,
                                        std::function<void()> cbFinish) {
    if (ObjectPool* pool = ObjectPool::Instance())
        pool->LoadPoolItemWithAddresable(name, key, 1, true, ShowWhenLoaded(name, std::move(cbFinish)));
}

void SpriteChangeable::LoadSpriteObject(const std::string& name, const engine::AssetReference& reference,
                                        std::function<void()> cbFinish) {
    if (ObjectPool* pool = ObjectPool::Instance())
        pool->LoadPoolItemWithAddresable(name, reference, 1, true, ShowWhenLoaded(name, std::move(cbFinish)));
}

void SpriteChangeable::SetSpriteObject(const std::string& name) {
    ReleaseSpriteObject();
    ObjectPool* pool = ObjectPool::Instance();
    engine::GameObject* object = pool != nullptr ? pool->Pop(name) : nullptr;
    if (object == nullptr)
        return;
    SpriteObject* shown = object->GetComponent<SpriteObject>();
    if (shown == nullptr) {
        // An object without a SpriteObject goes back under the name it was popped from. The place
        // stays empty, since the previous object has already been returned.
        pool->Push(name, object, false);
        return;
    }
    _spriteObject = engine::Handle<SpriteObject>(shown);
}

void SpriteChangeable::ReleaseSpriteObject() {
    SpriteObject* shown = _spriteObject.Get();
    // Cleared before End, whose callback can run other code: a nested release then finds nothing
    // to give back.
    _spriteObject = {};
    if (shown == nullptr)
        return;
    shown->End();
    if (ObjectPool* pool = ObjectPool::Instance())
        pool->Push(shown->gameObject().Name(), &shown->gameObject(), false);
}
