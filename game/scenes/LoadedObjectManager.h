#pragma once

#include "game/data/settings/PreloadContainer.h"
#include "game/tables/DropItemTableCodes.h"
#include "game/scenes/world/IWorldObjectSpawner.h"

#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/core/Vector2.h"
#include "engine/routine/Task.h"
#include "vantor/Domain/Staff.h"
#include "vantor/Domain/Visitor.h"
#include "vantor/Framework/Singleton.h"
#include "vantor/Managed/AreaCode.h"
#include "vantor/Managed/Code.h"
#include "vantor/ObjectPool/ObjectPool.h"

#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

// The play scene's spawner and registry of world objects, standing in until the world objects exist: the pools of
// the preload list and the staff, animal and drop-item rows are made with those objects, so Preload registers none
// yet and the scene does not wait on them.
//
// What it does now: Load and Unload fill and release named pools of the object pool; the hired staff are walked and
// registered by staff code (one per code, no object yet); a visitor spawn goes through a pool named after the
// visitor row's asset, made on the row's first spawn and loaded a frame later, so a spawn asked for while the pool is
// loading answers failure at once, as the real pool does when it has nothing to give. A spawned visitor is an empty
// object at DEFAULT_BEGIN_POSITION, registered by its instance id until OnEndVisitor returns it to its pool.
class LoadedObjectManager : public Vantor::Framework::Singleton<LoadedObjectManager>, public IWorldObjectSpawner {
public:
    static constexpr std::string_view ClassName = "LoadedObjectManager";
    // The far-off point at which staff and visitors begin before their spawn places them.
    static constexpr engine::Vector2 DEFAULT_BEGIN_POSITION{10000.0f, 10000.0f};

    // Receives whether the visitor was spawned and its instance id (0 on failure); may be called within the call or
    // frames later.
    using SpawnVisitorCallback = IWorldObjectSpawner::SpawnCallback;

    // Authored with the scene.
    PreloadContainer preloadContainer;

    void Preload();
    // A pool made at once from a template; an existing pool is left unchanged.
    void Load(const std::string& name, Vantor::ObjectPool::ObjectPool::Template objectTemplate, int preloadNumber);
    // A pool of one object loaded from the asset catalogue; an existing pool answers success at once.
    void Load(const std::string& name, const std::string& key, std::function<void(bool)> cbFinish);
    void Unload(const std::string& name);
    void UnloadAll();
    const std::vector<std::string>& LoadedNames() const { return _loadedNames; }

    void SpawnHiredStaff() override;
    void SpawnStaffMember(Staff::Code staffCode, int dressID);
    // No staff object stands in the world yet, so none has a position and a punch moves nothing.
    std::optional<engine::Vector2> FindStaffPosition(Staff::Code) const override { return std::nullopt; }
    void PunchStaff(Staff::Code, engine::Vector3, float, int, float) override {}
    bool IsSpawnedStaff(Staff::Code staffCode) const { return _staff.contains(staffCode); }
    int SpawnedStaffCount() const { return static_cast<int>(_staff.size()); }

    // Nothing while visiting a friend, nor for a visitor row that does not exist: both answer (false, 0).
    void SpawnVisitor(Managed::AreaCode areaCode, int visitorID, Visitor::CallType callType,
                      SpawnVisitorCallback callback) override;
    // The visitor row's pool was made by an earlier spawn and is still loading.
    bool IsVisitorPoolLoading(int visitorID) const override;
    bool ExistVisitor(int instanceID) const { return _visitors.contains(instanceID); }
    int VisitorCount() const { return static_cast<int>(_visitors.size()); }
    void OnEndVisitor(int instanceID);

    // Whether a drop item of that kind carrying that item lies on the field. No drop object exists yet, so the
    // field's records answer: each drop keeps one from the moment it drops until it is taken away.
    bool IsExistSameKindDropItem(DropItem::Kind kind, Managed::Code code, int id) const;

private:
    struct VisitorPool {
        bool isLoaded = false;
        std::vector<engine::Handle<engine::GameObject>> idle;
    };
    struct SpawnedVisitor {
        std::string poolName;
        engine::Handle<engine::GameObject> object;
    };

    void Remember(const std::string& name);
    engine::Routine LoadVisitorPoolRoutine(std::string poolName, SpawnVisitorCallback callback);
    int TakeVisitor(const std::string& poolName);

    std::vector<std::string> _loadedNames;
    std::set<Staff::Code> _staff;
    std::map<std::string, VisitorPool> _visitorPools;
    std::map<int, SpawnedVisitor> _visitors;
};
