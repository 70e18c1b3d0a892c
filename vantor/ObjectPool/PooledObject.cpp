/*
 * Makes items from a template, keeps the idle ones in a queue and hands them out oldest first.
 * CreateItem only builds an item; AddItems and Pop put it in the queue. An item taken with Pop is
 * no longer tracked until Push returns it. The queue holds handles, so an idle item destroyed
 * elsewhere leaves an empty entry behind.
 */
#include "vantor/ObjectPool/PooledObject.h"

#include "engine/assets/ObjectTemplates.h"
#include "engine/core/GameObject.h"
#include "engine/log/Format.h"
#include "engine/log/Log.h"
#include "vantor/ObjectPool/ILoadInPool.h"

#include <vector>

namespace Vantor::ObjectPool {

// Empties the queue, so it has to run before Initialze; otherwise the preloaded items would be
// forgotten.
void PooledObject::Awake() {
    _transform = &transform();
    _listObject.clear();
}

void PooledObject::Initialze(std::string poolName, std::shared_ptr<const engine::ObjectTemplate> objectTemplate,
                             int preloadNumber) {
    _name = std::move(poolName);
    _template = std::move(objectTemplate);
    _instantiatedNum = 0;
    _isLoaded = true;
    if (_template)
        AddItems(preloadNumber);
}

void PooledObject::AddItems(int preloadNumber) {
    // Zero or a negative number makes nothing, and an item that cannot be made is skipped, so
    // fewer than preloadNumber may be added.
    for (int i = 0; i < preloadNumber; ++i)
        if (engine::GameObject* item = CreateItem())
            _listObject.emplace_back(item);
}

engine::GameObject* PooledObject::CreateItem() {
    if (!_template) {
        engine::Log::Error(engine::Format("{0}::{1} - no template. poolName={2}", TypeName, "CreateItem", _name));
        return nullptr;
    }
    engine::GameObject* item = engine::ObjectTemplates::Instantiate(*_template, &gameObject());
    if (!item) {
        engine::Log::Error(
            engine::Format("{0}::{1} - template made no object. poolName={2}", TypeName, "CreateItem", _name));
        return nullptr;
    }
    item->SetName(_name);
    if (item->Parent() != &gameObject())
        item->SetParent(&gameObject(), false);
    item->transform().SetLocalPosition(engine::Vector3{});

    // Copied first: a receiver may add components while it answers.
    std::vector<ILoadInPool*> receivers;
    for (const auto& component : item->Components())
        if (component && component->IsAlive())
            if (auto* receiver = dynamic_cast<ILoadInPool*>(component.get()))
                receivers.push_back(receiver);
    for (ILoadInPool* receiver : receivers)
        receiver->LoadInPool();

    item->SetActive(false);
    // Reached only when an item was made, so failures are not counted.
    ++_instantiatedNum;
    return item;
}

engine::GameObject* PooledObject::Pop() {
    // Items destroyed by someone else while idle are dropped on the way.
    while (!_listObject.empty() && !_listObject.front())
        _listObject.pop_front();
    // Only empty entries at the front have been dropped: from [gone, A, gone] Pop returns A and
    // leaves [gone], which IdleCount still counts.
    if (_listObject.empty()) {
        engine::GameObject* made = CreateItem();
        if (!made)
            return nullptr;
        _listObject.emplace_back(made);
    }
    engine::GameObject* item = _listObject.front().Get();
    _listObject.pop_front();
    return item;
}

bool PooledObject::Push(engine::GameObject* item, bool setParent) {
    if (!item || !item->IsAlive()) {
        engine::Log::Error(engine::Format("{0}::{1} - no item to take back. poolName={2}", TypeName, "Push", _name));
        return false;
    }
    if (setParent)
        item->SetParent(&gameObject(), false);
    // Set after any change of parent, so zero is measured from the parent the item ends up with.
    item->transform().SetLocalPosition(engine::Vector3{});
    item->SetActive(false);
    _listObject.emplace_back(item);
    return true;
}

void PooledObject::Release() {
    // The name and template are kept; clearing the flag is what makes IsLoaded false.
    _listObject.clear();
    _isLoaded = false;
}

} // namespace Vantor::ObjectPool
