/*
 * Keeps named pools as child objects of one registry and routes the taking and returning of items
 * to them by name. The LoadPoolItem family looks a name up first: an unknown name gets a new pool,
 * a known one gets more items only when isAdditional is set. Pools made from a given template are
 * filled on return, while pools from the asset catalogue are registered at once and load later, so
 * Pop refuses them until then. The map keeps handles, so a lookup has to allow for a pool that has
 * been destroyed.
 */
#include "vantor/ObjectPool/ObjectPool.h"

#include "engine/assets/ObjectTemplates.h"
#include "engine/core/GameObject.h"
#include "engine/core/Paths.h"
#include "engine/events/ProcessReset.h"
#include "engine/log/Format.h"
#include "engine/log/Log.h"
#include "engine/routine/Waits.h"

#include <filesystem>
#include <vector>

namespace Vantor::ObjectPool {

ObjectPool* ObjectPool::Instance() {
    // A function-local static is initialised once, so the reset hook is registered on the first
    // call only.
    static const int resetId = engine::ProcessReset::Register([] { _instance.Reset(); });
    static_cast<void>(resetId);
    return _instance.Get();
}

void ObjectPool::Awake() {
    // A second registry destroys its own object and returns before touching _instance, so the
    // first one stays in charge.
    if (ObjectPool* existing = Instance(); existing && existing != this) {
        engine::Object::Destroy(&gameObject());
        return;
    }
    _instance = this;
    _transform = &transform();
    Clear();
}

void ObjectPool::OnDestroy() {
    // A duplicate turned away by Awake is destroyed too; without this test it would clear the
    // handle of the registry still in use.
    if (_instance.Get() == this)
        _instance.Reset();
}

PooledObject* ObjectPool::GetPool(const std::string& poolName) const {
    auto it = _dicPool.find(poolName);
    if (it == _dicPool.end())
        return nullptr;
    PooledObject* pool = it->second.Get();
    // A destroyed pool counts as unknown, so the load methods create a new one under the same name
    // and overwrite the stale entry.
    return pool && pool->IsAlive() ? pool : nullptr;
}

bool ObjectPool::IsLoaded(const std::string& poolName) const {
    PooledObject* pool = GetPool(poolName);
    return pool && pool->IsLoaded();
}

bool ObjectPool::IsLoadedAll() const {
    // A catalogue pool still loading makes this false, and so does one whose load failed, until it
    // is removed.
    for (const auto& [name, handle] : _dicPool) {
        PooledObject* pool = handle.Get();
        // A pool destroyed from outside is gone, not loading.
        if (pool && pool->IsAlive() && !pool->IsLoaded())
            return false;
    }
    return true;
}

engine::GameObject* ObjectPool::MakePoolObject(const std::string& poolName) {
    engine::GameObject* object = engine::GameObject::Create(poolName, &gameObject());
    object->SetParent(&gameObject(), false);
    return object;
}

PooledObject* ObjectPool::CreatePool(const std::string& poolName, Template objectTemplate, int preloadNumber) {
    PooledObject* pool = MakePoolObject(poolName)->AddComponent<PooledObject>();
    // A null template still leaves the name registered, with a pool that reports itself as not
    // loaded.
    _dicPool[poolName] = pool;
    pool->Initialze(poolName, std::move(objectTemplate), preloadNumber);
    return pool;
}

AddressablePooledObject* ObjectPool::CreateAddressablePool(const std::string& poolName,
                                                           const std::string& addressableKey, int preloadNumber,
                                                           std::function<void(bool)> cbFinish) {
    auto* pool = MakePoolObject(poolName)->AddComponent<AddressablePooledObject>();
    // Registered while the template is still on its way, so a second request for the name finds
    // this pool instead of starting another load.
    _dicPool[poolName] = pool;
    pool->Initialze(poolName, addressableKey, preloadNumber, std::move(cbFinish));
    return pool;
}

AddressablePooledObject* ObjectPool::CreateAddressablePool(const std::string& poolName,
                                                           const engine::AssetReference& reference, int preloadNumber,
                                                           std::function<void(bool)> cbFinish) {
    auto* pool = MakePoolObject(poolName)->AddComponent<AddressablePooledObject>();
    _dicPool[poolName] = pool;
    pool->Initialze(poolName, reference, preloadNumber, std::move(cbFinish));
    return pool;
}

void ObjectPool::LoadPoolItem(const std::string& poolName, Template objectTemplate, int preloadNumber,
                              bool isAdditional) {
    PooledObject* pool = GetPool(poolName);
    // The template is used only for a new pool; an existing one keeps its own.
    if (!pool)
        CreatePool(poolName, std::move(objectTemplate), preloadNumber);
    else if (isAdditional)
        pool->AddItems(preloadNumber);
}

void ObjectPool::LoadPoolItem(const std::string& poolName, const engine::ObjectTemplate& objectTemplate,
                              int preloadNumber, bool isAdditional) {
    // The template is copied into shared ownership, so the caller's object need not outlive the
    // call.
    LoadPoolItem(poolName, std::make_shared<const engine::ObjectTemplate>(objectTemplate), preloadNumber, isAdditional);
}

void ObjectPool::LoadPoolItemFromResources(const std::string& poolName, const std::string& templatePath,
                                           int preloadNumber, bool isAdditional) {
    LoadPoolItem(poolName, LoadTemplateFromResources(templatePath, preloadNumber), preloadNumber, isAdditional);
}

ObjectPool::Template ObjectPool::LoadTemplateFromResources(const std::string& templatePath, int /*preloadNumber*/) {
    engine::Log::Info(engine::Format("{0}::{1} - Load asset={2}", TypeName, "LoadTemplateFromResources", templatePath));
    // An absolute path on the right of this operator would drop the "resources" part, which is why
    // the check below turns away a leading slash. The extension is added only when there is none:
    // "ui/Coin" becomes resources/ui/Coin.json, and "ui/Coin.json" stays as it is.
    std::filesystem::path relative = std::filesystem::path("resources") / templatePath;
    if (!relative.has_extension())
        relative += ".json";
    std::optional<engine::ObjectTemplate> loaded;
    // Resource paths come from authored data: one that climbs out of the resources folder is refused.
    if (!templatePath.empty() && templatePath.find("..") == std::string::npos && templatePath.front() != '/')
        loaded = engine::ObjectTemplates::ReadFile(engine::Paths::Content(relative.string()));
    if (!loaded) {
        engine::Log::Error(
            engine::Format("{0}::{1} - Load asset fail={2}", TypeName, "LoadTemplateFromResources", templatePath));
        return nullptr;
    }
    return std::make_shared<const engine::ObjectTemplate>(std::move(*loaded));
}

void ObjectPool::AddAfterLoad(PooledObject* pool, int preloadNumber, std::function<void(bool)> cbFinish) {
    auto* addressable = dynamic_cast<AddressablePooledObject*>(pool);
    if (pool->IsLoaded()) {
        pool->AddItems(preloadNumber);
        if (cbFinish)
            cbFinish(true);
    } else if (addressable && addressable->IsLoadFailed()) {
        // A failed pool never loads: no items and no waiting.
        if (cbFinish)
            cbFinish(false);
    } else {
        // The pool may be destroyed during the wait, so the lambda keeps a handle and asks it
        // again before adding. If a pool loading with 5 items is asked for 3 more, its own load
        // makes the 5 first and this adds 3, leaving 8 idle if none was taken meanwhile.
        engine::Handle<PooledObject> handle(pool);
        auto onLoaded = [handle, preloadNumber, cbFinish](bool loaded) {
            if (loaded)
                if (PooledObject* ready = handle.Get())
                    ready->AddItems(preloadNumber);
            if (cbFinish)
                cbFinish(loaded);
        };
        StartRoutine(WaitForLoadRoutine(handle, onLoaded));
    }
}

void ObjectPool::LoadPoolItemWithAddresable(const std::string& poolName, const std::string& addressableKey,
                                            int preloadNumber, bool isAdditional, std::function<void(bool)> cbFinish) {
    PooledObject* pool = GetPool(poolName);
    if (!pool)
        CreateAddressablePool(poolName, addressableKey, preloadNumber, std::move(cbFinish));
    else if (isAdditional)
        AddAfterLoad(pool, preloadNumber, std::move(cbFinish));
    else if (cbFinish)
        cbFinish(true);
}

void ObjectPool::LoadPoolItemWithAddresable(const std::string& poolName, const engine::AssetReference& reference,
                                            int preloadNumber, bool isAdditional, std::function<void(bool)> cbFinish) {
    PooledObject* pool = GetPool(poolName);
    if (!pool)
        CreateAddressablePool(poolName, reference, preloadNumber, std::move(cbFinish));
    else if (isAdditional)
        AddAfterLoad(pool, preloadNumber, std::move(cbFinish));
    else if (cbFinish)
        cbFinish(true);
}

engine::Routine ObjectPool::WaitForLoadRoutine(engine::Handle<PooledObject> pool, std::function<void(bool)> cbFinish) {
    // The wait ends in four cases: the handle is empty, the pool is dead, it is loaded, or its
    // catalogue load failed.
    engine::WaitUntil wait{[pool] {
        PooledObject* current = pool.Get();
        if (!current || !current->IsAlive() || current->IsLoaded())
            return true;
        auto* addressable = dynamic_cast<AddressablePooledObject*>(current);
        return addressable && addressable->IsLoadFailed();
    }};
    co_await wait;
    // Looked up again, because the end of the wait does not tell which case occurred; only a live,
    // loaded pool gives true.
    PooledObject* current = pool.Get();
    bool loaded = current && current->IsAlive() && current->IsLoaded();
    if (cbFinish)
        cbFinish(loaded);
}

engine::GameObject* ObjectPool::Pop(const std::string& poolName) {
    PooledObject* pool = GetPool(poolName);
    // Refused here because PooledObject::Pop does not test IsLoaded itself.
    if (!pool || !pool->IsLoaded()) {
        engine::Log::Error(engine::Format("{0}::{1} - pool 없거나, 준비되지 않았음. poolName={2}, pool.IsLoaded={3}",
                                          TypeName, "Pop", poolName, pool ? pool->IsLoaded() : false));
        return nullptr;
    }
    return pool->Pop();
}

bool ObjectPool::Push(const std::string& poolName, engine::GameObject* item, bool setParent) {
    PooledObject* pool = GetPool(poolName);
    // Unlike Pop, this asks only for a live pool, not a loaded one.
    if (!pool) {
        engine::Log::Error(engine::Format("{0}::{1} - pool 없음. poolName={2}", TypeName, "Push", poolName));
        return false;
    }
    return pool->Push(item, setParent);
}

bool ObjectPool::Remove(const std::string& poolName) {
    auto it = _dicPool.find(poolName);
    if (it == _dicPool.end())
        return false;
    // The pointer is taken before erase, which invalidates the iterator. A pool that is already
    // gone still counts as removed, since its entry was dropped.
    PooledObject* pool = it->second.Get();
    _dicPool.erase(it);
    if (!pool)
        return true;
    pool->Release();
    engine::Object::Destroy(&pool->gameObject());
    return true;
}

void ObjectPool::Clear() {
    // Pools are released while the map still names them, so the map is emptied last.
    for (auto& [name, handle] : _dicPool)
        if (PooledObject* pool = handle.Get())
            pool->Release();
    // A copy, so destroying children cannot change the list being walked. It takes in every child
    // of the registry, registered or not; items parented elsewhere are not touched.
    std::vector<engine::GameObject*> children = gameObject().Children();
    for (engine::GameObject* child : children)
        engine::Object::Destroy(child);
    _dicPool.clear();
}

} // namespace Vantor::ObjectPool
