/*
 * Fills the object pools behind staff, visitors, animals, drop items and preloaded helpers, hands
 * objects out of them to the scene and takes the ended ones back. A spawn finds its table row or
 * preload entry, pops an object through Take, files a handle to it in a registry, sets it up and
 * then begins or shows it. The end callback passed along leads through an OnEnd method to Return,
 * which drops the registry entry and pushes the object to its pool; staff are begun without one.
 * SpawnVisitor loads its own pool first, while the other spawns expect theirs to be loaded
 * already, as Preload does. Names of loaded pools are kept in _loadedNames so that UnloadAll can
 * remove them.
 */
#include "game/scenes/LoadedObjectManager.h"

#include "game/data/AppDataManager.h"
#include "game/objects/aquarium/FishInTank.h"
#include "game/objects/drop/DropItemObject.h"
#include "game/objects/facility/FSProduct.h"
#include "game/objects/facility/LayoutMenu.h"
#include "game/objects/facility/OverheadMark.h"
#include "game/objects/staff/StaffObject.h"
#include "game/objects/visitor/VisitorObject.h"
#include "game/scenes/VisitMode.h"

#include "engine/assets/Assets.h"
#include "engine/assets/ObjectTemplates.h"
#include "engine/core/Paths.h"
#include "engine/core/Transform.h"
#include "engine/log/Format.h"
#include "engine/log/Log.h"

#include <algorithm>
#include <memory>
#include <utility>

using Vantor::ObjectPool::ObjectPool;

namespace {

// Null when there is no data manager, so callers test the result before they look up a row and
// treat null like a missing row.
TableContainer* Tables() {
    AppDataManager* data = AppDataManager::Instance();
    return data != nullptr ? data->Tables() : nullptr;
}

// Widens the two-dimensional default point to the three coordinates Begin takes, with z at 0.
// Staff and visitors start here; animals, drop items and helpers start where the caller says.
engine::Vector3 BeginPosition() {
    return {LoadedObjectManager::DEFAULT_BEGIN_POSITION.x, LoadedObjectManager::DEFAULT_BEGIN_POSITION.y, 0.0f};
}

} // namespace

// A missing catalogue entry gives a null template, which the template form of Load refuses. One
// bad key therefore costs one pool and two log lines, and the rest of Preload goes on.
ObjectPool::Template LoadedObjectManager::TemplateOf(const std::string& key) {
    std::optional<engine::ObjectTemplate> objectTemplate = engine::ObjectTemplates::FromCatalogue(key);
    if (!objectTemplate) {
        engine::Log::Error(
            engine::Format("{0}::{1}: no object template in the catalogue. key={2}", ClassName, "TemplateOf", key));
        return nullptr;
    }
    return std::make_shared<const engine::ObjectTemplate>(std::move(*objectTemplate));
}

// Staff and the entries of preloadContainer are built from catalogue templates, while animals and
// drop items are loaded by asset key. Visitors are left out because SpawnVisitor loads their pool
// on demand.
void LoadedObjectManager::Preload() {
    engine::Log::Info(engine::Format("{0}::{1}: called.", ClassName, "Preload"));
    TableContainer* tables = Tables();
    if (tables != nullptr) {
        // The argument types pick the overload: a template and a number go to the catalogue form,
        // two strings and a callback to the keyed form. Staff ask for one object per template.
        for (const auto& row : tables->Staff().GetList())
            if (row)
                Load(row->template_, TemplateOf(row->template_), 1);
        // The asset reference serves both as pool name and as asset key, and SpawnAnimal later
        // takes from the pool by that same string. The null callback means that nobody waits for
        // the result.
        for (const auto& row : tables->Animal().GetList())
            if (row)
                Load(row->assetReference, row->assetReference, nullptr);
        for (const auto& row : tables->DropItem().GetList())
            if (row)
                Load(row->assetReference, row->assetReference, nullptr);
    }
    // These entries stand apart from the tables, so they are loaded even when the tables are not
    // there. TakePreloaded finds the same entries again by code and pops by their name.
    for (const PreloadContainer::Data& entry : preloadContainer.list)
        Load(entry.name, TemplateOf(entry.objectTemplate), entry.preloadNum);
}

// Does nothing beyond logging when the pool or the template is missing, and the name is then not
// remembered. Otherwise the name is recorded right after the call, with no callback to wait for.
void LoadedObjectManager::Load(const std::string& name, ObjectPool::Template objectTemplate, int preloadNumber) {
    ObjectPool* pool = ObjectPool::Instance();
    if (pool == nullptr) {
        engine::Log::Error(engine::Format("{0}::{1}: there is no object pool. name({2})", ClassName, "Load", name));
        return;
    }
    if (!objectTemplate) {
        engine::Log::Error(engine::Format("{0}::{1}: there is no template. name({2})", ClassName, "Load", name));
        return;
    }
    pool->LoadPoolItem(name, std::move(objectTemplate), preloadNumber, false);
    Remember(name);
}

// Reports its result through cbFinish, which may be empty. Without a pool it answers false before
// returning, so a caller that depends on the answer, such as SpawnVisitor, is not left waiting.
void LoadedObjectManager::Load(const std::string& name, const std::string& key, std::function<void(bool)> cbFinish) {
    ObjectPool* pool = ObjectPool::Instance();
    if (pool == nullptr) {
        engine::Log::Error(engine::Format("{0}::{1}: there is no object pool. name({2})", ClassName, "Load", name));
        if (cbFinish)
            cbFinish(false);
        return;
    }
    // The callback holds a handle instead of this, because the manager may be gone when the load
    // ends. The name is then not recorded, but cbFinish still gets the pool's result.
    engine::Handle<LoadedObjectManager> self(this);
    pool->LoadPoolItemWithAddresable(name, key, 1, false, [self, name, cbFinish](bool success) {
        if (success)
            if (LoadedObjectManager* manager = self.Get())
                manager->Remember(name);
        if (cbFinish)
            cbFinish(success);
    });
}

// The name is forgotten even when there is no pool to remove it from. Registries are not touched
// here, so objects that were taken out of the pool keep their entries.
void LoadedObjectManager::Unload(const std::string& name) {
    if (ObjectPool* pool = ObjectPool::Instance())
        pool->Remove(name);
    std::erase(_loadedNames, name);
}

// Calls the pool directly instead of going through Unload, which would erase from _loadedNames
// while this loop walks over it. The list is cleared once the loop is done.
void LoadedObjectManager::UnloadAll() {
    if (ObjectPool* pool = ObjectPool::Instance())
        for (const std::string& name : _loadedNames)
            pool->Remove(name);
    _loadedNames.clear();
}

// Keeps the names unique, so a pool loaded again, as happens whenever the same visitor returns, is
// still removed once by UnloadAll.
void LoadedObjectManager::Remember(const std::string& name) {
    if (std::find(_loadedNames.begin(), _loadedNames.end(), name) == _loadedNames.end())
        _loadedNames.push_back(name);
}

// Pops an object and returns its T component, or null when there is no pool, no object or no such
// component. On success the caller owns the job of registering the object, since Return finds it
// through a registry. The visitor callback calls this without capturing this, so it has to stay
// static.
template <class T> T* LoadedObjectManager::Take(const std::string& poolName) {
    ObjectPool* pool = ObjectPool::Instance();
    engine::GameObject* object = pool != nullptr ? pool->Pop(poolName) : nullptr;
    if (object == nullptr)
        return nullptr;
    auto* item = object->GetComponent<T>();
    if (item == nullptr) {
        engine::Log::Error(engine::Format("{0}::{1}: the pool's object is no {2}. poolName={3}", ClassName, "Take",
                                          T::TypeName, poolName));
        // An object of the wrong type goes straight back, as nobody else would hold it after the
        // null result.
        pool->Push(poolName, object, false);
    }
    return item;
}

// Ends a registration and gives the object back to its pool. An unknown ID does nothing, so a
// second end call for the same object does not push it twice.
template <class T>
void LoadedObjectManager::Return(std::map<int, engine::Handle<T>>& registry, int instanceID,
                                 const std::string& poolName) {
    auto found = registry.find(instanceID);
    if (found == registry.end())
        return;
    // The pointer has to be read before the erase, which invalidates the iterator. If the object
    // is already gone, the stale entry is still removed and nothing is pushed.
    T* item = found->second.Get();
    registry.erase(found);
    if (item != nullptr)
        if (ObjectPool* pool = ObjectPool::Instance())
            pool->Push(poolName, &item->gameObject(), false);
}

void LoadedObjectManager::SpawnHiredStaff() {
    AppDataManager* data = AppDataManager::Instance();
    if (data == nullptr || data->Storages() == nullptr || data->Tables() == nullptr)
        return;
    // The visit-aware staff storage: while visiting, the friend's staff are the ones spawned.
    for (const int id : data->Storages()->Staff().GetExistStaffIDs()) {
        // A staff ID without a row is logged and skipped, so one bad entry does not keep the
        // others from appearing.
        const auto row = data->Tables()->Staff().GetUnit(id);
        if (!row) {
            engine::Log::Warning(
                engine::Format("{0}::{1}: 직원 테이블이 없음. id={2}", ClassName, "SpawnHiredStaff", id));
            continue;
        }
        // Without a stored record the dress falls back to 0.
        const auto* member = data->Storages()->Staff().GetStaff(id);
        SpawnStaffMember(row->staffCode, member != nullptr ? member->dressID : 0);
    }
}

// Staff are registered by code, not by instance ID, so there is at most one entry for a code.
// Calling again for a staff member already spawned returns at once, and the new dressID is not
// applied.
void LoadedObjectManager::SpawnStaffMember(Staff::Code staffCode, int dressID, const Initializer& initialize) {
    if (IsSpawnedStaff(staffCode))
        return;
    TableContainer* tables = Tables();
    const auto row = tables != nullptr ? tables->Staff().GetUnit(staffCode) : nullptr;
    if (!row) {
        engine::Log::Warning(
            engine::Format("{0}::{1}: 직원 테이블이 없음. staffCode={2}", ClassName, "SpawnStaffMember", staffCode));
        return;
    }
    SpriteObject* item = Take<SpriteObject>(row->template_);
    if (item == nullptr)
        return;
    // Registered before the setup steps, so GetStaff already finds this member while initialize
    // and Begin run.
    _staff[staffCode] = engine::Handle<SpriteObject>(item);
    engine::Log::Info(
        engine::Format("{0}::{1}: staffCode={2}, dressID={3}", ClassName, "SpawnStaffMember", staffCode, dressID));
    // A staff kind takes its row and dress before it is begun, and goes to its post once it is in the world.
    auto* member = dynamic_cast<StaffObject*>(item);
    if (member != nullptr)
        member->Initialize(row, dressID);
    if (initialize)
        initialize(*item);
    item->Begin(BeginPosition(), nullptr);
    if (member != nullptr)
        member->Spawn();
}

// Null both when the code was never spawned and when the entry is there but its object is gone.
SpriteObject* LoadedObjectManager::GetStaff(Staff::Code staffCode) const {
    auto found = _staff.find(staffCode);
    return found != _staff.end() ? found->second.Get() : nullptr;
}

// A missing member gives (0, 0), which looks the same as one standing at the origin. Callers that
// must tell the two apart use FindStaffPosition, which returns an empty optional.
engine::Vector2 LoadedObjectManager::GetStaffPosition(Staff::Code staffCode) const {
    return FindStaffPosition(staffCode).value_or(engine::Vector2{0.0f, 0.0f});
}

std::optional<engine::Vector2> LoadedObjectManager::FindStaffPosition(Staff::Code staffCode) const {
    const SpriteObject* item = GetStaff(staffCode);
    if (item == nullptr)
        return std::nullopt;
    return item->Position();
}

// Does nothing when the staff member is not spawned.
void LoadedObjectManager::PunchStaff(Staff::Code staffCode, engine::Vector3 punch, float duration, int vibrato,
                                     float elasticity) {
    if (SpriteObject* member = GetStaff(staffCode))
        member->PunchScale(punch, duration, vibrato, elasticity);
}

void LoadedObjectManager::SpawnVisitor(Managed::AreaCode areaCode, int visitorID, Visitor::CallType callType,
                                       SpawnVisitorCallback callback) {
    SpawnVisitor(areaCode, visitorID, callType, std::move(callback), nullptr);
}

// Checks visit mode and the row at once, then does the actual spawn in the callback of Load. The
// result reaches the caller through the callback: true with the instance ID, or false with 0 for a
// refused visit, a missing row, a failed load or an object that could not be taken.
void LoadedObjectManager::SpawnVisitor(Managed::AreaCode areaCode, int visitorID, Visitor::CallType callType,
                                       SpawnVisitorCallback callback, Initializer initialize) {
    // Lets the steps below report without testing for an empty callback.
    auto answer = [callback](bool success, int instanceID) {
        if (callback)
            callback(success, instanceID);
    };
    if (VisitMode::IsOn()) {
        answer(false, 0);
        return;
    }
    TableContainer* tables = Tables();
    const auto row = tables != nullptr ? tables->Visitor().GetUnit(visitorID) : nullptr;
    if (!row) {
        engine::Log::Error(
            engine::Format("{0}::{1}: there is no visitor row. id={2}", ClassName, "SpawnVisitor", visitorID));
        answer(false, 0);
        return;
    }
    engine::Log::Info(engine::Format("{0}::{1}: areaCode={2}, id={3}, callType={4}", ClassName, "SpawnVisitor",
                                     areaCode, visitorID, callType));
    const std::string poolName = row->assetReference;
    engine::Handle<LoadedObjectManager> self(this);
    Load(poolName, poolName, [self, poolName, answer, initialize, row, areaCode, callType](bool success) {
        LoadedObjectManager* manager = self.Get();
        // A non-null item implies that the load succeeded and the manager still exists, so the
        // code after the null check can use manager without testing it again.
        SpriteObject* item = success && manager != nullptr ? Take<SpriteObject>(poolName) : nullptr;
        if (item == nullptr) {
            answer(false, 0);
            return;
        }
        // Read up front, so the final answer does not have to touch the object after Begin and
        // Spawn have run.
        const int instanceID = item->InstanceID();
        manager->_visitors[instanceID] = engine::Handle<SpriteObject>(item);
        // A visitor is driven in a fixed order: its row, then Begin at the parking point, then its spawn.
        auto* visitor = dynamic_cast<VisitorObject*>(item);
        if (visitor != nullptr)
            visitor->Initialize(row, callType);
        if (initialize)
            initialize(*item);
        // The end callback goes through the handle too, since a visitor may end after the manager
        // is gone.
        item->Begin(BeginPosition(), [self](int id) {
            if (LoadedObjectManager* owner = self.Get())
                owner->OnEndVisitor(id);
        });
        if (visitor != nullptr)
            visitor->Spawn(areaCode);
        answer(true, instanceID);
    });
}

// True while the visitor's pool exists but is not finished. Before the first load there is no pool
// and the answer is false, during the load it is true, and afterwards it is false again. A missing
// row or object pool also gives false.
bool LoadedObjectManager::IsVisitorPoolLoading(int visitorID) const {
    TableContainer* tables = Tables();
    const auto row = tables != nullptr ? tables->Visitor().GetUnit(visitorID) : nullptr;
    ObjectPool* pool = ObjectPool::Instance();
    if (!row || pool == nullptr)
        return false;
    return pool->GetPool(row->assetReference) != nullptr && !pool->IsLoaded(row->assetReference);
}

// Answers from the stored world data, not from the spawned objects, so a drop that is saved but
// not in the scene counts as well. Kind, code and ID must all match.
bool LoadedObjectManager::IsExistSameKindDropItem(DropItem::Kind kind, Managed::Code code, int id) const {
    AppDataManager* data = AppDataManager::Instance();
    if (data == nullptr || data->Storages() == nullptr)
        return false;
    for (const auto& drop : data->Storages()->World().Data().droppedItems)
        if (drop.kind == kind && drop.item.code == code && drop.item.id == id)
            return true;
    return false;
}

// Looks at the spawned objects, unlike IsExistSameKindDropItem. Entries whose object is gone or is
// not a DropItemObject are passed over, and a kind without a registry gives an empty list. The
// pointers are not owned by the caller.
std::vector<DropItemObject*> LoadedObjectManager::GetSameKindDropItems(DropItem::Kind kind, Managed::Code code,
                                                                       int id) const {
    std::vector<DropItemObject*> items;
    if (const Registry* registry = GetDropItems(kind))
        for (const auto& [instanceID, handle] : *registry)
            if (auto* drop = dynamic_cast<DropItemObject*>(handle.Get());
                drop != nullptr && drop->IsSameKindItem(code, id))
                items.push_back(drop);
    return items;
}

void LoadedObjectManager::OnEndVisitor(int instanceID) {
    auto found = _visitors.find(instanceID);
    if (found == _visitors.end())
        return;
    const SpriteObject* item = found->second.Get();
    // The pool name is taken from the game object's name, so renaming a visitor's object would
    // push it under a different pool. When the object is gone the name is not used, as Return then
    // pushes nothing.
    const std::string poolName = item != nullptr ? item->gameObject().Name() : std::string();
    Return(_visitors, instanceID, poolName);
}

// Needs the animal's pool to be loaded beforehand, since it takes from it directly and returns
// null when nothing comes out. The optional initialize runs before Begin, so its settings are in
// place when the animal starts.
SpriteObject* LoadedObjectManager::SpawnAnimal(int animalID, engine::Vector3 position, const Initializer& initialize) {
    TableContainer* tables = Tables();
    const auto row = tables != nullptr ? tables->Animal().GetUnit(animalID) : nullptr;
    if (!row) {
        engine::Log::Error(
            engine::Format("{0}::{1}: 테이블을 찾을 수 없습니다. id={2}", ClassName, "SpawnAnimal", animalID));
        return nullptr;
    }
    engine::Log::Info(
        engine::Format("{0}::{1}: called. tbUnit.name={2}", ClassName, "SpawnAnimal", row->assetReference));
    SpriteObject* item = Take<SpriteObject>(row->assetReference);
    if (item == nullptr)
        return nullptr;
    const int instanceID = item->InstanceID();
    // Logged before the insert, so the count leaves out the new animal: with two alive, the third
    // logs count=2. OnEndAnimal logs after the removal, so ending that third one logs 2 again.
    engine::Log::Info(engine::Format("{0}::{1}: called. count={2}, instanceID={3}", ClassName, "SpawnAnimal",
                                     _animals.size(), instanceID));
    _animals[instanceID] = engine::Handle<SpriteObject>(item);
    if (initialize)
        initialize(*item);
    engine::Handle<LoadedObjectManager> self(this);
    item->Begin(position, [self](int id) {
        if (LoadedObjectManager* owner = self.Get())
            owner->OnEndAnimal(id);
    });
    return item;
}

// As with visitors, the object's own name serves as the pool name. The removal is logged even if
// the object was already gone and only its entry was dropped.
void LoadedObjectManager::OnEndAnimal(int instanceID) {
    auto found = _animals.find(instanceID);
    if (found == _animals.end())
        return;
    const SpriteObject* item = found->second.Get();
    Return(_animals, instanceID, item != nullptr ? item->gameObject().Name() : std::string());
    engine::Log::Info(engine::Format("{0}::{1}: removed. count={2}, instanceID={3}", ClassName, "OnEndAnimal",
                                     _animals.size(), instanceID));
}

// The one place that ties a kind to its registry. A new kind needs a case here, otherwise
// SpawnDropItem refuses it and GetDropItems logs an error.
LoadedObjectManager::Registry* LoadedObjectManager::DropItemsOf(DropItem::Kind kind) {
    switch (kind) {
    case DropItem::Kind::Payment:
        return &_paymentItems;
    case DropItem::Kind::Garbage:
        return &_garbage;
    case DropItem::Kind::FishingBait:
        return &_fishingBait;
    default:
        return nullptr;
    }
}

SpriteObject* LoadedObjectManager::SpawnDropItem(DropItem::Kind kind, engine::Vector3 position,
                                                 const Initializer& initialize) {
    TableContainer* tables = Tables();
    const auto row = tables != nullptr ? tables->DropItem().GetUnit(kind) : nullptr;
    Registry* registry = DropItemsOf(kind);
    // The registry is checked before an object is taken, so a kind that cannot be tracked never
    // leaves the pool.
    if (!row || registry == nullptr) {
        engine::Log::Error(
            engine::Format("{0}::{1}: 테이블을 찾을 수 없습니다. kind={2}", ClassName, "SpawnDropItem", kind));
        return nullptr;
    }
    const std::string poolName = row->assetReference;
    SpriteObject* item = Take<SpriteObject>(poolName);
    if (item == nullptr)
        return nullptr;
    (*registry)[item->InstanceID()] = engine::Handle<SpriteObject>(item);
    if (initialize)
        initialize(*item);
    engine::Handle<LoadedObjectManager> self(this);
    // Captures the kind and the pool name, so the end call can find the right registry and pool
    // without asking the object. OnEndVisitor and OnEndAnimal read the name from the object
    // instead.
    item->Begin(position, [self, kind, poolName](int id) {
        if (LoadedObjectManager* owner = self.Get())
            owner->OnEndDropItem(kind, id, poolName);
    });
    return item;
}

const LoadedObjectManager::Registry* LoadedObjectManager::GetDropItems(DropItem::Kind kind) const {
    // The cast lets this const method share the switch in DropItemsOf. Nothing is changed through
    // it, and the result goes out as const again.
    const Registry* registry = const_cast<LoadedObjectManager*>(this)->DropItemsOf(kind);
    if (registry == nullptr)
        engine::Log::Error(engine::Format("{0}::{1}: Wrong DropItem kind. kind={2}", ClassName, "GetDropItems", kind));
    return registry;
}

SpriteObject* LoadedObjectManager::GetDropItem(DropItem::Kind kind, int instanceID) const {
    const Registry* registry = GetDropItems(kind);
    return registry != nullptr ? Find(*registry, instanceID) : nullptr;
}

void LoadedObjectManager::OnEndDropItem(DropItem::Kind kind, int instanceID, const std::string& poolName) {
    if (Registry* registry = DropItemsOf(kind))
        Return(*registry, instanceID, poolName);
}

// Takes the object that belongs to a preload code and registers it by instance ID. On success
// cbEnd receives the callback that returns it to the pool, and the caller must hand that on to the
// object; on failure cbEnd is left untouched. T has to convert to TransformObject, because that is
// what the shared registry holds.
template <class T>
T* LoadedObjectManager::TakePreloaded(PreloadContainer::Code code, std::string_view operation,
                                      TransformObject::EndCallback& cbEnd) {
    const PreloadContainer::Data* entry = preloadContainer.GetPreloadData(code);
    if (entry == nullptr) {
        engine::Log::Error(engine::Format("{0}::{1}: 오브젝트를 찾을 수 없습니다. code={2}", ClassName, operation,
                                          static_cast<int>(code)));
        return nullptr;
    }
    // Copied because the callback below keeps the name for as long as the object is out.
    const std::string poolName = entry->name;
    T* item = Take<T>(poolName);
    if (item == nullptr)
        return nullptr;
    _preLoadedObjects[item->InstanceID()] = engine::Handle<TransformObject>(item);
    engine::Handle<LoadedObjectManager> self(this);
    cbEnd = [self, poolName](int id) {
        if (LoadedObjectManager* owner = self.Get())
            owner->OnEndPreLoadedObject(id, poolName);
    };
    return item;
}

// For helpers that start through Begin at a position. The operation name is there for the error
// log, so a missing entry is reported under the method that asked for it.
SpriteObject* LoadedObjectManager::SpawnPreloaded(PreloadContainer::Code code, engine::Vector3 position,
                                                  std::string_view operation, const Initializer& initialize) {
    TransformObject::EndCallback cbEnd;
    SpriteObject* item = TakePreloaded<SpriteObject>(code, operation, cbEnd);
    if (item == nullptr)
        return nullptr;
    if (initialize)
        initialize(*item);
    item->Begin(position, std::move(cbEnd));
    return item;
}

// For helpers that have their own way of appearing: show receives the object together with the end
// callback and takes over both the display and the passing on of that callback. Without show, the
// object is just activated.
TransformObject* LoadedObjectManager::ShowPreloaded(PreloadContainer::Code code, std::string_view operation,
                                                    const Shower& show) {
    TransformObject::EndCallback cbFinish;
    TransformObject* item = TakePreloaded<TransformObject>(code, operation, cbFinish);
    if (item == nullptr)
        return nullptr;
    if (show)
        show(*item, std::move(cbFinish));
    else
        item->gameObject().SetActive(true);
    return item;
}

void LoadedObjectManager::OnEndPreLoadedObject(int instanceID, const std::string& poolName) {
    Return(_preLoadedObjects, instanceID, poolName);
}

// ---- The facilities' pooled helpers

FSProduct* LoadedObjectManager::SpawnFSProduct(int productID, engine::Vector3 position) {
    FSProduct* product = nullptr;
    SpawnPreloaded(PreloadContainer::Code::FSProduct, position, "SpawnFSProduct", [&](SpriteObject& object) {
        product = dynamic_cast<FSProduct*>(&object);
        if (product)
            product->Initialize(productID);
    });
    if (!product)
        engine::Log::Error(engine::Format("{0}::{1}: No flower product. productID={2}", ClassName, "SpawnFSProduct",
                                          productID));
    return product;
}

// Gives the fish its storage ID before Begin; FindFishInTank later uses that ID to find it again.
// Null means that no object was available or that it was no FishInTank.
FishInTank* LoadedObjectManager::SpawnFishInTank(int productID, int storageDataID, engine::Vector3 position) {
    FishInTank* fish = nullptr;
    SpawnPreloaded(PreloadContainer::Code::FishInTank, position, "SpawnFishInTank", [&](SpriteObject& object) {
        fish = dynamic_cast<FishInTank*>(&object);
        if (fish)
            fish->Initialize(productID, storageDataID);
        else
            engine::Log::Error(engine::Format("{0}::{1}: The pooled object is no fish. storageDataID={2}", ClassName,
                                              "SpawnFishInTank", storageDataID));
    });
    return fish;
}

// Walks all preloaded helpers, since fish share their registry with products, marks and menus; the
// cast drops the other types as well as entries whose object is gone. A fish that is ending is
// skipped, so a leaving fish is not taken for the present one with the same storage ID.
FishInTank* LoadedObjectManager::FindFishInTank(int storageDataID) const {
    for (const auto& [instanceID, handle] : _preLoadedObjects) {
        auto* fish = dynamic_cast<FishInTank*>(handle.Get());
        if (fish != nullptr && fish->StorageDataID() == storageDataID && !fish->IsEnding())
            return fish;
    }
    return nullptr;
}

// The return value comes from the cast, not from ShowPreloaded, so it is null when the object is
// of another type.
OverheadMark* LoadedObjectManager::SpawnMovableMark(engine::Vector3 position) {
    OverheadMark* mark = nullptr;
    ShowPreloaded(PreloadContainer::Code::MovableMark, "SpawnMovableMark",
                  [&](TransformObject& object, TransformObject::EndCallback cbFinish) {
                      mark = dynamic_cast<OverheadMark*>(&object);
                      if (mark)
                          mark->Show(position, std::move(cbFinish));
                      else
                          cbFinish(object.InstanceID());
                  });
    return mark;
}

// Works like SpawnMovableMark, with the facility layout code passed on to Show. The menu holds the
// end callback from then on, and calling it is what brings the object back to the pool.
LayoutMenu* LoadedObjectManager::SpawnLayoutMenu(int facilityLayoutCode, engine::Vector3 position) {
    LayoutMenu* menu = nullptr;
    ShowPreloaded(PreloadContainer::Code::LayoutMenu, "SpawnLayoutMenu",
                  [&](TransformObject& object, TransformObject::EndCallback cbFinish) {
                      menu = dynamic_cast<LayoutMenu*>(&object);
                      if (menu)
                          menu->Show(facilityLayoutCode, position, std::move(cbFinish));
                      else
                          cbFinish(object.InstanceID());
                  });
    return menu;
}
