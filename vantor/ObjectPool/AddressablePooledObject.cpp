/*
 * Fills a pool from a template that arrives asynchronously. Both Initialze overloads start a
 * routine that puts a load handle in _goHandle and then joins WaitAndInitialize, which waits for
 * the handle and either passes the template to the base class or records the failure. The handle
 * stays held while the pool is loaded, and Release gives it back. Until the template arrives
 * IsLoaded is false, so the registry refuses to pop from the pool.
 */
#include "vantor/ObjectPool/AddressablePooledObject.h"

#include "engine/assets/Assets.h"
#include "engine/log/Format.h"
#include "engine/log/Log.h"
#include "engine/routine/Waits.h"

namespace Vantor::ObjectPool {

void AddressablePooledObject::Initialze(std::string poolName, std::string addressableKey, int preloadNumber,
                                        std::function<void(bool)> cbFinish) {
    StartRoutine(
        LoadAddresabeObjectRoutine(std::move(poolName), std::move(addressableKey), preloadNumber, std::move(cbFinish)));
}

void AddressablePooledObject::Initialze(std::string poolName, engine::AssetReference reference, int preloadNumber,
                                        std::function<void(bool)> cbFinish) {
    StartRoutine(
        LoadAddresabeObjectRoutine(std::move(poolName), std::move(reference), preloadNumber, std::move(cbFinish)));
}

engine::Routine AddressablePooledObject::LoadAddresabeObjectRoutine(std::string poolName, std::string addressableKey,
                                                                    int preloadNumber,
                                                                    std::function<void(bool)> cbFinish) {
    // Cleared before the load starts, since a waiter in ObjectPool takes a set flag as the end of
    // the load and would report failure at once.
    _isLoadFailed = false;
    _goHandle = engine::Assets::LoadAssetAsync<engine::ObjectTemplate>(addressableKey);
    // Formatted before poolName is moved into the next call; the text is logged only when the load
    // fails.
    std::string failedLine = engine::Format("{0}::{1}: Load Failed. name({2}), key({3})", TypeName,
                                            "LoadAddresabeObjectRoutine", poolName, addressableKey);
    engine::Routine rest =
        WaitAndInitialize(std::move(poolName), std::move(failedLine), preloadNumber, std::move(cbFinish));
    co_await rest;
}

engine::Routine AddressablePooledObject::LoadAddresabeObjectRoutine(std::string poolName,
                                                                    engine::AssetReference reference, int preloadNumber,
                                                                    std::function<void(bool)> cbFinish) {
    _isLoadFailed = false;
    if (reference.OperationHandle().IsValid()) {
        _goHandle = reference.TypedOperationHandle<engine::ObjectTemplate>();
        // The pool holds the shared load too, so each holder's release lets go of its own share only.
        engine::Assets::Hold(_goHandle);
        engine::Log::Warning(engine::Format("{0}::{1}: OperationHandle is aleady exist. name({2})", TypeName,
                                            "LoadAddresabeObjectRoutine", poolName));
    } else {
        _goHandle = reference.LoadAssetAsync<engine::ObjectTemplate>();
    }
    std::string failedLine =
        engine::Format("{0}::{1}: Load Failed. name({2})", TypeName, "LoadAddresabeObjectRoutine", poolName);
    engine::Routine rest =
        WaitAndInitialize(std::move(poolName), std::move(failedLine), preloadNumber, std::move(cbFinish));
    co_await rest;
}

engine::Routine AddressablePooledObject::WaitAndInitialize(std::string poolName, std::string failedLine,
                                                           int preloadNumber, std::function<void(bool)> cbFinish) {
    // The lambda gets its own copy of the handle, so the wait polls the load it began with and
    // does not read the component.
    engine::AssetHandle<engine::ObjectTemplate> handle = _goHandle;
    engine::WaitUntil wait{[handle] { return handle.IsDone(); }};
    co_await wait;

    std::shared_ptr<engine::ObjectTemplate> loaded = handle.Result();
    if (loaded) {
        // The base overload sets the template and makes the preloaded items before cbFinish runs,
        // so the callback can already pop.
        Initialze(std::move(poolName), std::shared_ptr<const engine::ObjectTemplate>(std::move(loaded)), preloadNumber);
        if (cbFinish)
            cbFinish(true);
        co_return;
    }
    engine::Log::Error(failedLine);
    _isLoadFailed = true;
    // Nothing arrived, so nothing is held: the handle goes now rather than with the pool.
    if (_goHandle.IsValid())
        engine::Assets::Release(_goHandle);
    if (cbFinish)
        cbFinish(false);
}

void AddressablePooledObject::Release() {
    // IsLoaded has to be read before the base call, which clears it. A second Release then skips
    // the handle: after ObjectPool::Remove has called Release, the call from OnDestroy does not
    // let the load go twice.
    if (IsLoaded() && _goHandle.IsValid())
        engine::Assets::Release(_goHandle);
    PooledObject::Release();
}

void AddressablePooledObject::OnDestroy() {
    // Deals with a loaded pool; one still loading is not IsLoaded, so its handle is left for the
    // check below.
    Release();
    // A load still on its way when the pool goes is let go as well.
    if (_goHandle.IsValid() && !_goHandle.IsDone())
        engine::Assets::Release(_goHandle);
}

} // namespace Vantor::ObjectPool
