#pragma once

#include "game/objects/SpriteObject.h"
#include "game/tables/AQProductTableUnit.h"

#include "engine/routine/RoutineHandle.h"
#include "engine/routine/Task.h"
#include "vantor/Utility/Boundary.h"
#include "vantor/Utility/Direction2D.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>
#include <vector>

// One fish on show in the aquarium's tank, tied to its stored fish record. It idles, swims in a straight line to a
// random point of the tank, idles again, and so on; when its record is removed (its last life taken by a visit) it
// fades out and hands itself back to its pool. Each step starts one frame after it is asked for.
class FishInTank : public SpriteObject {
public:
    static constexpr std::string_view TypeName = "FishInTank";

    enum class Flow : std::int32_t {
        None = 0,
        Idle = 1,
        Move = 2,
        End = 3,
    };

    // Authored in the template: the range of idle seconds and of swimming speeds (world units per second).
    Vantor::Utility::Boundary IdleTime{1.0f, 3.0f};
    Vantor::Utility::Boundary movingSpeed{0.3f, 0.8f};

    void Awake() override;

    using SpriteObject::Initialize;
    // Its look from the product's row and a random facing; each swim takes its own speed. A product id without an
    // aquarium product row is logged and leaves the fish without a look.
    void Initialize(int productID, int storageDataID);
    // Shown at full alpha with a punch of its scale, then idles.
    void Begin(engine::Vector3 beginPosition, EndCallback cbEnd) override;

    // Stops the running swim and idle wait; the flow's step runs one frame later.
    void SetFlow(Flow flow);
    // The next flow in order, back to None after the last.
    void NextFlow();
    // Fades out when its own record is removed; every other update is ignored.
    void OnUpdateFishInTank(int dataID, int life);

    // A random point within the tank settings' radius of one of the fish-tank placements, picked at random; the
    // origin without a world.
    static engine::Vector2 RandomTankPoint();

    Flow CurrentFlow() const { return _currentFlow; }
    // Whether it fades out or is asked to: it no longer stands for its record.
    bool IsEnding() const { return _askedFlow == Flow::End; }
    int StorageDataID() const { return _storageDataID; }
    const std::shared_ptr<AQProductTableUnit>& ProductRow() const { return _tbUnit; }
    Vantor::Utility::Direction2D Direction() const { return _direction; }

private:
    engine::Routine SetFlowRoutine(Flow flow);
    void FlowIdle();
    void FlowMove();
    void FlowEnd();

    std::shared_ptr<AQProductTableUnit> _tbUnit;
    int _storageDataID = 0;
    std::vector<std::function<void()>> _flows;
    Flow _currentFlow = Flow::None;
    Flow _askedFlow = Flow::None;
    engine::RoutineHandle _flowChange;
    engine::RoutineHandle _idleWait;
    Vantor::Utility::Direction2D _direction;
};
