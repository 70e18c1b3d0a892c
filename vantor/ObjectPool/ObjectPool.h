#pragma once

#include "engine/assets/AssetReference.h"
#include "engine/assets/ObjectTemplate.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/routine/Task.h"
#include "vantor/ObjectPool/AddressablePooledObject.h"
#include "vantor/ObjectPool/PooledObject.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace engine {
class GameObject;
class Transform;
} // namespace engine

namespace Vantor::ObjectPool {

// The one pool registry of a scene, on the pool root: named pools as its children, made from a template, from a
// template among the content's resources, or from the asset catalogue. Items are taken and given back, never
// destroyed during play.
class ObjectPool : public engine::Component {
public:
    static constexpr std::string_view TypeName = "Vantor.ObjectPool.ObjectPool";
    using Template = std::shared_ptr<const engine::ObjectTemplate>;

    // The registry, or none.
    static ObjectPool* Instance();

    void Awake() override;
    void OnDestroy() override;

    PooledObject* GetPool(const std::string& poolName) const;
    bool IsLoaded(const std::string& poolName) const;
    // Every registered pool is loaded; true when none is registered.
    bool IsLoadedAll() const;

    void LoadPoolItem(const std::string& poolName, Template objectTemplate, int preloadNumber, bool isAdditional);
    void LoadPoolItem(const std::string& poolName, const engine::ObjectTemplate& objectTemplate, int preloadNumber,
                      bool isAdditional);
    // The template is read from content/resources/<templatePath>.json (the extension may be given).
    void LoadPoolItemFromResources(const std::string& poolName, const std::string& templatePath, int preloadNumber,
                                   bool isAdditional);
    Template LoadTemplateFromResources(const std::string& templatePath, int preloadNumber);
    void LoadPoolItemWithAddresable(const std::string& poolName, const std::string& addressableKey, int preloadNumber,
                                    bool isAdditional, std::function<void(bool)> cbFinish);
    void LoadPoolItemWithAddresable(const std::string& poolName, const engine::AssetReference& reference,
                                    int preloadNumber, bool isAdditional, std::function<void(bool)> cbFinish);

    PooledObject* CreatePool(const std::string& poolName, Template objectTemplate, int preloadNumber);
    AddressablePooledObject* CreateAddressablePool(const std::string& poolName, const std::string& addressableKey,
                                                   int preloadNumber, std::function<void(bool)> cbFinish);
    AddressablePooledObject* CreateAddressablePool(const std::string& poolName, const engine::AssetReference& reference,
                                                   int preloadNumber, std::function<void(bool)> cbFinish);

    engine::GameObject* Pop(const std::string& poolName);
    bool Push(const std::string& poolName, engine::GameObject* item, bool setParent);
    bool Remove(const std::string& poolName);
    void Clear();

    // Waits until the pool is loaded, then calls back with true; with false when its catalogue load fails or the
    // pool goes first.
    engine::Routine WaitForLoadRoutine(engine::Handle<PooledObject> pool, std::function<void(bool)> cbFinish);

private:
    engine::GameObject* MakePoolObject(const std::string& poolName);
    void AddAfterLoad(PooledObject* pool, int preloadNumber, std::function<void(bool)> cbFinish);

    static inline engine::Handle<ObjectPool> _instance;

    engine::Transform* _transform = nullptr;
    std::map<std::string, engine::Handle<PooledObject>> _dicPool;
};

} // namespace Vantor::ObjectPool
