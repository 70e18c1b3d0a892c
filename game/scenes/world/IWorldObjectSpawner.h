#pragma once

#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"
#include "vantor/Domain/Staff.h"
#include "vantor/Domain/Visitor.h"
#include "vantor/Managed/AreaCode.h"

#include <functional>
#include <optional>

// What the world and its areas ask of the scene's spawner of world objects (the loaded-object manager), found as
// the scene's one component that implements it.
class IWorldObjectSpawner {
public:
    // (success, instance id); may be called within the spawn or frames later, once the visitor's pool has loaded.
    using SpawnCallback = std::function<void(bool, int)>;

    virtual ~IWorldObjectSpawner() = default;

    virtual void SpawnHiredStaff() = 0;
    // Where the spawned staff member of that code stands; none when it is not spawned.
    virtual std::optional<engine::Vector2> FindStaffPosition(Staff::Code staffCode) const = 0;
    virtual void PunchStaff(Staff::Code staffCode, engine::Vector3 punch, float duration, int vibrato,
                            float elasticity) = 0;

    virtual void SpawnVisitor(Managed::AreaCode areaCode, int visitorID, Visitor::CallType callType,
                              SpawnCallback callback) = 0;
    // The pool of the visitor row's object exists and its template is still on its way, so a spawn failed now
    // would succeed later.
    virtual bool IsVisitorPoolLoading(int visitorID) const = 0;
};
