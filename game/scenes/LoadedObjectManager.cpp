#include "game/scenes/LoadedObjectManager.h"

#include "game/data/AppDataManager.h"
#include "game/scenes/VisitMode.h"

#include "engine/log/Format.h"
#include "engine/log/Log.h"
#include "engine/routine/Waits.h"

#include <algorithm>
#include <utility>

using Vantor::ObjectPool::ObjectPool;

void LoadedObjectManager::Preload() {
    engine::Log::Info(engine::Format("{0}::{1}: the world objects' pools are made with the world objects; none yet.",
                                     ClassName, "Preload"));
}

void LoadedObjectManager::Load(const std::string& name, ObjectPool::Template objectTemplate, int preloadNumber) {
    ObjectPool* pool = ObjectPool::Instance();
    if (pool == nullptr) {
        engine::Log::Error(engine::Format("{0}::{1}: there is no object pool. name({2})", ClassName, "Load", name));
        return;
    }
    pool->LoadPoolItem(name, std::move(objectTemplate), preloadNumber, false);
    Remember(name);
}

void LoadedObjectManager::Load(const std::string& name, const std::string& key, std::function<void(bool)> cbFinish) {
    ObjectPool* pool = ObjectPool::Instance();
    if (pool == nullptr) {
        engine::Log::Error(engine::Format("{0}::{1}: there is no object pool. name({2})", ClassName, "Load", name));
        if (cbFinish)
            cbFinish(false);
        return;
    }
    engine::Handle<LoadedObjectManager> self(this);
    pool->LoadPoolItemWithAddresable(name, key, 1, false, [self, name, cbFinish](bool success) {
        if (success)
            if (LoadedObjectManager* manager = self.Get())
                manager->Remember(name);
        if (cbFinish)
            cbFinish(success);
    });
}

void LoadedObjectManager::Unload(const std::string& name) {
    if (ObjectPool* pool = ObjectPool::Instance())
        pool->Remove(name);
    std::erase(_loadedNames, name);
}

void LoadedObjectManager::UnloadAll() {
    if (ObjectPool* pool = ObjectPool::Instance())
        for (const std::string& name : _loadedNames)
            pool->Remove(name);
    _loadedNames.clear();
}

void LoadedObjectManager::Remember(const std::string& name) {
    if (std::find(_loadedNames.begin(), _loadedNames.end(), name) == _loadedNames.end())
        _loadedNames.push_back(name);
}

void LoadedObjectManager::SpawnHiredStaff() {
    AppDataManager* data = AppDataManager::Instance();
    if (data == nullptr || data->Storages() == nullptr || data->Tables() == nullptr)
        return;
    // The visit-aware staff storage: while visiting, the friend's staff are the ones spawned.
    for (const int id : data->Storages()->Staff().GetExistStaffIDs()) {
        const auto row = data->Tables()->Staff().GetUnit(id);
        if (!row) {
            engine::Log::Warning(
                engine::Format("{0}::{1}: 직원 테이블이 없음. id={2}", ClassName, "SpawnHiredStaff", id));
            continue;
        }
        const auto* member = data->Storages()->Staff().GetStaff(id);
        SpawnStaffMember(row->staffCode, member != nullptr ? member->dressID : 0);
    }
}

void LoadedObjectManager::SpawnStaffMember(Staff::Code staffCode, int dressID) {
    if (_staff.contains(staffCode))
        return;
    _staff.insert(staffCode);
    engine::Log::Info(
        engine::Format("{0}::{1}: staffCode={2}, dressID={3}", ClassName, "SpawnStaffMember", staffCode, dressID));
}

void LoadedObjectManager::SpawnVisitor(Managed::AreaCode areaCode, int visitorID, Visitor::CallType callType,
                                       SpawnVisitorCallback callback) {
    auto answer = [&callback](bool success, int instanceID) {
        if (callback)
            callback(success, instanceID);
    };
    if (VisitMode::IsOn()) {
        answer(false, 0);
        return;
    }
    AppDataManager* data = AppDataManager::Instance();
    const auto row =
        data != nullptr && data->Tables() != nullptr ? data->Tables()->Visitor().GetUnit(visitorID) : nullptr;
    if (!row) {
        engine::Log::Error(
            engine::Format("{0}::{1}: there is no visitor row. id={2}", ClassName, "SpawnVisitor", visitorID));
        answer(false, 0);
        return;
    }
    engine::Log::Info(engine::Format("{0}::{1}: areaCode={2}, id={3}, callType={4}", ClassName, "SpawnVisitor",
                                     areaCode, visitorID, callType));
    const std::string& poolName = row->assetReference;
    auto found = _visitorPools.find(poolName);
    if (found == _visitorPools.end()) {
        _visitorPools[poolName] = VisitorPool{};
        StartRoutine(LoadVisitorPoolRoutine(poolName, std::move(callback)));
        return;
    }
    if (!found->second.isLoaded) {
        engine::Log::Warning(
            engine::Format("{0}::{1}: the pool is still loading. poolName={2}", ClassName, "SpawnVisitor", poolName));
        answer(false, 0);
        return;
    }
    answer(true, TakeVisitor(poolName));
}

engine::Routine LoadedObjectManager::LoadVisitorPoolRoutine(std::string poolName, SpawnVisitorCallback callback) {
    // A catalogue load finishes on a later frame.
    co_await engine::NextFrame{};
    _visitorPools[poolName].isLoaded = true;
    const int instanceID = TakeVisitor(poolName);
    if (callback)
        callback(true, instanceID);
}

int LoadedObjectManager::TakeVisitor(const std::string& poolName) {
    VisitorPool& pool = _visitorPools[poolName];
    engine::GameObject* object = nullptr;
    while (object == nullptr && !pool.idle.empty()) {
        object = pool.idle.front().Get();
        pool.idle.erase(pool.idle.begin());
    }
    if (object == nullptr)
        object = engine::GameObject::Create(poolName, &gameObject());
    object->transform().SetPosition({DEFAULT_BEGIN_POSITION.x, DEFAULT_BEGIN_POSITION.y, 0.0f});
    object->SetActive(true);
    const int instanceID = static_cast<int>(object->GetInstanceID());
    _visitors[instanceID] = SpawnedVisitor{poolName, engine::Handle<engine::GameObject>(object)};
    return instanceID;
}

bool LoadedObjectManager::IsVisitorPoolLoading(int visitorID) const {
    AppDataManager* data = AppDataManager::Instance();
    const auto row =
        data != nullptr && data->Tables() != nullptr ? data->Tables()->Visitor().GetUnit(visitorID) : nullptr;
    if (!row)
        return false;
    auto found = _visitorPools.find(row->assetReference);
    return found != _visitorPools.end() && !found->second.isLoaded;
}

bool LoadedObjectManager::IsExistSameKindDropItem(DropItem::Kind kind, Managed::Code code, int id) const {
    AppDataManager* data = AppDataManager::Instance();
    if (data == nullptr || data->Storages() == nullptr)
        return false;
    for (const auto& drop : data->Storages()->World().Data().droppedItems)
        if (drop.kind == kind && drop.item.code == code && drop.item.id == id)
            return true;
    return false;
}

void LoadedObjectManager::OnEndVisitor(int instanceID) {
    auto found = _visitors.find(instanceID);
    if (found == _visitors.end())
        return;
    SpawnedVisitor visitor = std::move(found->second);
    _visitors.erase(found);
    if (engine::GameObject* object = visitor.object.Get()) {
        object->SetActive(false);
        _visitorPools[visitor.poolName].idle.push_back(visitor.object);
    }
}
