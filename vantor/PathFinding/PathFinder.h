#pragma once

#include "vantor/PathFinding/PathFindingNode.h"
#include "vantor/Utility/Direction2D.h"

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"
#include "engine/events/Event.h"
#include "engine/routine/RoutineHandle.h"
#include "engine/routine/Task.h"

#include <deque>
#include <functional>
#include <vector>

namespace engine {
class Rigidbody2D;
class Transform;
} // namespace engine

namespace Vantor::PathFinding {

class PathFinding2D;

// Walks an object along the waypoints of a grid search at its speed, and reports each change of its heading.
class PathFinder : public engine::Component {
public:
    using UpdateDirectionEvent = engine::Event<Utility::Direction2D>;

    struct Way {
        std::deque<engine::Vector2> queue;
        std::vector<PathFindingNode*> path;

        void Clear() {
            queue.clear();
            path.clear();
        }
    };

    float speed = 5.0f;
    bool displayGridGizmos = false;
    UpdateDirectionEvent OnUpdateDirection;

    void Awake() override;

    bool IsWalking() const { return _movePathRoutine.IsRunning(); }
    const Utility::Direction2D& Direction() const { return _direction; }
    const Way& CurrentWay() const { return _way; }

    void SetPathFinding(PathFinding2D* pathFinding) { _pathFinding = pathFinding; }
    PathFinding2D* GetPathFinding() const { return _pathFinding; }
    void SetSeeker(engine::Transform* seeker) { _trSeeker = seeker; }
    void SetSeeker(engine::Rigidbody2D* seeker);
    void SetSpeed(float value) { speed = value; }

    // Searches a path and walks it; with no path the walk ends at once, calling back before this returns. A walk in
    // progress is replaced without its callback.
    void Move(engine::Vector2 startPos, engine::Vector2 targetPos, float additionalSpeedScale,
              std::function<void()> cbFinish);
    // Stops the walk; no callback.
    void StopMove();
    void BeginMovePath(float additionalSpeedScale, std::function<void()> cbFinish);
    void UpdateDirection(engine::Vector2 origin, engine::Vector3 target);

private:
    engine::Routine MovePath(float additionalSpeedScale, std::function<void()> cbFinish);
    engine::Vector2 SeekerPosition() const;

    engine::Transform* _trSeeker = nullptr;
    engine::Handle<engine::Rigidbody2D> _rbSeeker;
    Utility::Direction2D _direction;
    PathFinding2D* _pathFinding = nullptr;
    Way _way;
    engine::RoutineHandle _movePathRoutine;
};

} // namespace Vantor::PathFinding
