#pragma once

#include "game/data/settings/PreloadContainer.h"
#include "game/objects/SpriteObject.h"
#include "game/objects/TransformObject.h"
#include "game/scenes/world/IWorldObjectSpawner.h"
#include "game/tables/DropItemTableCodes.h"

#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"
#include "vantor/Domain/Staff.h"
#include "vantor/Domain/Visitor.h"
#include "vantor/Framework/Singleton.h"
#include "vantor/Managed/AreaCode.h"
#include "vantor/Managed/Code.h"
#include "vantor/ObjectPool/ObjectPool.h"

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class DropItemObject;
class FSProduct;
class FishInTank;
class LayoutMenu;
class OverheadMark;

// The play scene's spawner and registry of world objects. It fills the object pool while the scene loads, takes
// objects from named pools to spawn staff, visitors, animals, drop items and the small preloaded objects, keeps
// every live one by its instance id (staff by staff code) and pushes each back to the pool of its name when it
// ends. World objects are never destroyed during play. The kinds work through their bases: a spawn takes the
// object, registers it, lets the caller initialise it, then begins it (SpriteObject::Begin) with its end callback;
// the preloaded texts, marks and menus are shown by the caller with the callback instead.
class LoadedObjectManager : public Vantor::Framework::Singleton<LoadedObjectManager>, public IWorldObjectSpawner {
public:
    static constexpr std::string_view ClassName = "LoadedObjectManager";
    // The far-off point at which staff and visitors begin before their spawn places them.
    static constexpr engine::Vector2 DEFAULT_BEGIN_POSITION{10000.0f, 10000.0f};

    using SpawnVisitorCallback = IWorldObjectSpawner::SpawnCallback;
    // Called on a spawned object after its registration and before Begin: the kind's own initialisation.
    using Initializer = std::function<void(SpriteObject&)>;
    // Shows a preloaded object that is no sprite object (a text, a mark, a menu) with the callback that hands it
    // back; called after its registration.
    using Shower = std::function<void(TransformObject&, TransformObject::EndCallback cbFinish)>;
    using Registry = std::map<int, engine::Handle<SpriteObject>>;
    using PreloadedRegistry = std::map<int, engine::Handle<TransformObject>>;

    // Authored with the scene.
    PreloadContainer preloadContainer;

    // The staff rows' pools at once, then the animal and drop-item rows' pools from the catalogue, then the preload
    // entries in list order. Visitor pools are made on each visitor row's first spawn.
    void Preload();
    // A pool made at once from a template; an existing pool is left unchanged.
    void Load(const std::string& name, Vantor::ObjectPool::ObjectPool::Template objectTemplate, int preloadNumber);
    // A pool of one object loaded from the asset catalogue; an existing pool answers success at once.
    void Load(const std::string& name, const std::string& key, std::function<void(bool)> cbFinish);
    void Unload(const std::string& name);
    void UnloadAll();
    const std::vector<std::string>& LoadedNames() const { return _loadedNames; }

    void SpawnHiredStaff() override;
    void SpawnStaffMember(Staff::Code staffCode, int dressID, const Initializer& initialize = nullptr);
    SpriteObject* GetStaff(Staff::Code staffCode) const;
    // Its position, or (0, 0) when not spawned.
    engine::Vector2 GetStaffPosition(Staff::Code staffCode) const;
    std::optional<engine::Vector2> FindStaffPosition(Staff::Code staffCode) const override;
    // The spawned member's punch of its scale; nothing when it is not spawned.
    void PunchStaff(Staff::Code staffCode, engine::Vector3 punch, float duration, int vibrato,
                    float elasticity) override;
    bool IsSpawnedStaff(Staff::Code staffCode) const { return GetStaff(staffCode) != nullptr; }
    int SpawnedStaffCount() const { return static_cast<int>(_staff.size()); }

    // Nothing while visiting a friend, nor for a visitor row that does not exist: both answer (false, 0). The answer
    // comes within the call when the row's pool exists, frames later while its template loads.
    void SpawnVisitor(Managed::AreaCode areaCode, int visitorID, Visitor::CallType callType,
                      SpawnVisitorCallback callback) override;
    void SpawnVisitor(Managed::AreaCode areaCode, int visitorID, Visitor::CallType callType,
                      SpawnVisitorCallback callback, Initializer initialize);
    bool IsVisitorPoolLoading(int visitorID) const override;
    bool ExistVisitor(int instanceID) const { return Find(_visitors, instanceID) != nullptr; }
    SpriteObject* GetVisitor(int instanceID) const { return Find(_visitors, instanceID); }
    int VisitorCount() const { return static_cast<int>(_visitors.size()); }
    void OnEndVisitor(int instanceID);

    SpriteObject* SpawnAnimal(int animalID, engine::Vector3 position, const Initializer& initialize = nullptr);
    SpriteObject* GetAnimal(int instanceID) const { return Find(_animals, instanceID); }
    int AnimalCount() const { return static_cast<int>(_animals.size()); }
    void OnEndAnimal(int instanceID);

    // Whether a drop item of that kind carrying that item lies on the field. No drop object exists yet, so the
    // field's records answer: each drop keeps one from the moment it drops until it is taken away.
    bool IsExistSameKindDropItem(DropItem::Kind kind, Managed::Code code, int id) const;

    // Every spawned drop of that kind carrying that item, in the kind's enumeration order; empty for a wrong kind.
    std::vector<DropItemObject*> GetSameKindDropItems(DropItem::Kind kind, Managed::Code code, int id) const;

    SpriteObject* SpawnDropItem(DropItem::Kind kind, engine::Vector3 position, const Initializer& initialize = nullptr);
    // The map of the kind; none (logged) for any other kind.
    const Registry* GetDropItems(DropItem::Kind kind) const;
    SpriteObject* GetDropItem(DropItem::Kind kind, int instanceID) const;
    void OnEndDropItem(DropItem::Kind kind, int instanceID, const std::string& poolName);

    // The first preload entry of the code gives the pool; none (logged under `operation`) without one. A sprite
    // object is initialised and begun at `position`.
    SpriteObject* SpawnPreloaded(PreloadContainer::Code code, engine::Vector3 position, std::string_view operation,
                                 const Initializer& initialize = nullptr);
    // The same for the objects that are shown rather than begun: `show` receives the object and its finish
    // callback.
    TransformObject* ShowPreloaded(PreloadContainer::Code code, std::string_view operation, const Shower& show);
    TransformObject* GetPreloaded(int instanceID) const { return Find(_preLoadedObjects, instanceID); }

    // The facilities' pooled helpers: the flower trimmed at the workbench (initialised with its product and begun
    // at `position`), the mark over a facility being moved and the layout menu of a slot (both shown at
    // `position`). None, logged, without their pool or when the pooled object is of another class.
    FSProduct* SpawnFSProduct(int productID, engine::Vector3 position);
    // A fish of the tank for its stored record, initialised and begun at `position`; none, logged, without its pool
    // or when the pooled object is no fish.
    FishInTank* SpawnFishInTank(int productID, int storageDataID, engine::Vector3 position);
    // The live fish that stands for that stored record (not one fading out), or none.
    FishInTank* FindFishInTank(int storageDataID) const;
    OverheadMark* SpawnMovableMark(engine::Vector3 position);
    LayoutMenu* SpawnLayoutMenu(int facilityLayoutCode, engine::Vector3 position);
    void OnEndPreLoadedObject(int instanceID, const std::string& poolName);

    // The template of a catalogue key, read now; none (logged) when the key holds no object template.
    static Vantor::ObjectPool::ObjectPool::Template TemplateOf(const std::string& key);

private:
    void Remember(const std::string& name);
    // An object of the pool with that base, or none (the pool logs why).
    template <class T> static T* Take(const std::string& poolName);
    template <class T> static T* Find(const std::map<int, engine::Handle<T>>& registry, int instanceID) {
        auto found = registry.find(instanceID);
        return found != registry.end() ? found->second.Get() : nullptr;
    }
    template <class T>
    static void Return(std::map<int, engine::Handle<T>>& registry, int instanceID, const std::string& poolName);
    // The object of the code's first preload entry, registered, with the callback that returns it to that pool;
    // none (logged under `operation`) without an entry or an object.
    template <class T>
    T* TakePreloaded(PreloadContainer::Code code, std::string_view operation, TransformObject::EndCallback& cbEnd);
    Registry* DropItemsOf(DropItem::Kind kind);

    std::vector<std::string> _loadedNames;
    std::map<Staff::Code, engine::Handle<SpriteObject>> _staff;
    Registry _visitors;
    Registry _animals;
    Registry _paymentItems;
    Registry _garbage;
    Registry _fishingBait;
    PreloadedRegistry _preLoadedObjects;
};
