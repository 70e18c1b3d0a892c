#pragma once

#include "engine/assets/AssetHandle.h"
#include "engine/assets/AssetReference.h"
#include "engine/assets/ObjectTemplate.h"
#include "engine/routine/Task.h"
#include "vantor/ObjectPool/PooledObject.h"

#include <functional>
#include <string>
#include <string_view>

namespace Vantor::ObjectPool {

// A pool whose template comes from the asset catalogue: registered at once, loaded once the template has arrived.
// It holds the template's load handle until it is released.
class AddressablePooledObject : public PooledObject {
public:
    static constexpr std::string_view TypeName = "Vantor.ObjectPool.AddressablePooledObject";

    using PooledObject::Initialze;
    // Each only starts the load routine with the same arguments; `cbFinish` gets whether the template arrived.
    void Initialze(std::string poolName, std::string addressableKey, int preloadNumber,
                   std::function<void(bool)> cbFinish);
    void Initialze(std::string poolName, engine::AssetReference reference, int preloadNumber,
                   std::function<void(bool)> cbFinish);

    // Releases the template's handle when loaded, then does what every pool does.
    void Release() override;
    void OnDestroy() override;

    // The template load has ended without a template; the pool stays unloaded until it is removed.
    bool IsLoadFailed() const { return _isLoadFailed; }
    const engine::AssetHandle<engine::ObjectTemplate>& GoHandle() const { return _goHandle; }

private:
    engine::Routine LoadAddresabeObjectRoutine(std::string poolName, std::string addressableKey, int preloadNumber,
                                               std::function<void(bool)> cbFinish);
    engine::Routine LoadAddresabeObjectRoutine(std::string poolName, engine::AssetReference reference,
                                               int preloadNumber, std::function<void(bool)> cbFinish);
    engine::Routine WaitAndInitialize(std::string poolName, std::string failedLine, int preloadNumber,
                                      std::function<void(bool)> cbFinish);

    engine::AssetHandle<engine::ObjectTemplate> _goHandle;
    bool _isLoadFailed = false;
};

} // namespace Vantor::ObjectPool
