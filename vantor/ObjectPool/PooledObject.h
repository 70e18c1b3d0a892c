#pragma once

#include "engine/assets/ObjectTemplate.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"

#include <deque>
#include <memory>
#include <string>
#include <string_view>

namespace engine {
class GameObject;
class Transform;
} // namespace engine

namespace Vantor::ObjectPool {

// One named pool: the object bearing the pool's name, its idle items as children, and the template items are made
// from. Every item it makes is named after the pool.
class PooledObject : public engine::Component {
public:
    static constexpr std::string_view TypeName = "Vantor.ObjectPool.PooledObject";

    void Awake() override;

    // Sets the name and template, restarts the count of made items, marks the pool loaded and makes
    // `preloadNumber` items. A pool without a template stays unloaded and makes nothing.
    void Initialze(std::string poolName, std::shared_ptr<const engine::ObjectTemplate> objectTemplate,
                   int preloadNumber);
    // Makes `preloadNumber` items and appends them to the idle list in order.
    void AddItems(int preloadNumber);
    // A copy of the template under the pool at local position zero, told "LoadInPool", then deactivated; none
    // (logged) when the template makes nothing.
    engine::GameObject* CreateItem();
    // The idle item given back longest ago (one is made when none is idle), still inactive and under the pool.
    engine::GameObject* Pop();
    // Parks the item: under the pool when `setParent`, at local position zero, inactive, last in the idle list.
    bool Push(engine::GameObject* item, bool setParent);
    // Empties the idle list (the items stay children of the pool's object) and marks the pool not loaded.
    virtual void Release();

    // The template is present and the pool can hand out items.
    bool IsLoaded() const { return _isLoaded && _template != nullptr; }
    const std::string& PoolName() const { return _name; }
    int InstantiatedNum() const { return _instantiatedNum; }
    std::size_t IdleCount() const { return _listObject.size(); }
    const std::shared_ptr<const engine::ObjectTemplate>& Template() const { return _template; }

protected:
    engine::Transform* _transform = nullptr;
    std::string _name;
    std::shared_ptr<const engine::ObjectTemplate> _template;
    int _instantiatedNum = 0;
    std::deque<engine::Handle<engine::GameObject>> _listObject;
    bool _isLoaded = false;
};

} // namespace Vantor::ObjectPool
