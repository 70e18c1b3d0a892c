/*
 * Walks a seeker along a queue of waypoints, one step per frame. Move fills _way through the grid
 * search, then BeginMovePath starts the MovePath coroutine, which takes waypoints off the front of
 * _way.queue and calls back once the queue is empty. The position comes from the rigidbody while
 * its handle resolves and from a transform otherwise. _way and _movePathRoutine are shared by all
 * of this, so one walk has to be stopped before the next one starts.
 */
#include "vantor/PathFinding/PathFinder.h"

#include "vantor/PathFinding/PathFinding2D.h"
#include "vantor/Utility/UtilFunctions.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/routine/Waits.h"
#include "engine/time/Time.h"

#include <utility>

namespace Vantor::PathFinding {

// Both seekers are overwritten here, so a SetSeeker call has to come after waking to last.
void PathFinder::Awake() {
    _trSeeker = &transform();
    _rbSeeker = gameObject().GetComponent<engine::Rigidbody2D>();
}

void PathFinder::SetSeeker(engine::Rigidbody2D* seeker) {
    _rbSeeker = seeker;
}

void PathFinder::Move(engine::Vector2 startPos, engine::Vector2 targetPos, float additionalSpeedScale,
                      std::function<void()> cbFinish) {
    // A failed search leaves _way as it was. Without the clear, the rest of the previous path
    // would be walked.
    if (_pathFinding == nullptr || !_pathFinding->FindPath(startPos, targetPos, _way))
        _way.Clear();
    BeginMovePath(additionalSpeedScale, std::move(cbFinish));
}

void PathFinder::StopMove() {
    StopRoutine(_movePathRoutine);
    _movePathRoutine = {};
}

void PathFinder::BeginMovePath(float additionalSpeedScale, std::function<void()> cbFinish) {
    // Two running walks would pop waypoints from the same queue, so the old one ends first.
    StopMove();
    // A walk that ends inside this call may start the next walk from its callback: keep this handle only while
    // its walk still runs, so the newer walk's handle is not overwritten.
    engine::RoutineHandle started = StartRoutine(MovePath(additionalSpeedScale, std::move(cbFinish)));
    if (started.IsRunning())
        _movePathRoutine = std::move(started);
}

void PathFinder::UpdateDirection(engine::Vector2 origin, engine::Vector3 target) {
    Utility::Direction2D heading;
    heading.Set(origin, engine::Vector2{target.x, target.y});
    // An unchanged heading is not announced again, so a straight run of cells raises one event.
    if (heading.Equal(_direction))
        return;
    _direction = heading;
    OnUpdateDirection.Invoke(_direction);
}

engine::Vector2 PathFinder::SeekerPosition() const {
    if (engine::Rigidbody2D* body = _rbSeeker.Get())
        return body->position();
    const engine::Vector3 position = _trSeeker ? _trSeeker->Position() : transform().Position();
    return {position.x, position.y};
}

engine::Routine PathFinder::MovePath(float additionalSpeedScale, std::function<void()> cbFinish) {
    // The first heading is compared with a cleared direction, not with the one the last walk ended
    // on.
    _direction.Reset();
    if (!_way.queue.empty()) {
        const engine::Vector2 first = _way.queue.front();
        UpdateDirection(SeekerPosition(), engine::Vector3{first.x, first.y, 0.0f});
    }
    // Twice the speed plus the extra: the walkers' tuning was made with this rule.
    const float stepSpeed = speed + (speed + additionalSpeedScale);
    engine::Transform* seeker = _trSeeker ? _trSeeker : &transform();

    while (true) {
        if (_way.queue.empty()) {
            // Dropping the handle before the callback lets the callback call Move: StopMove then
            // finds no handle to this routine, which is still running, and the new walk's handle
            // is not wiped afterwards.
            _movePathRoutine = {};
            if (cbFinish)
                cbFinish();
            co_return;
        }
        const engine::Vector2 waypoint = _way.queue.front();
        const engine::Vector2 current = SeekerPosition();
        const engine::Vector2 toWaypoint = waypoint - current;
        const float distance = toWaypoint.Magnitude();
        const float maxStep = stepSpeed * engine::Time::DeltaTime();
        // Landing exactly on the waypoint prevents overshoot, and a distance of zero takes this
        // branch before the division. With speed 5, an extra of 1 and a 0.02 s frame, maxStep is
        // 11 * 0.02 = 0.22; at distance 0.5 the step covers 0.44 of the way.
        const engine::Vector2 next = distance <= maxStep ? waypoint : current + toWaypoint * (maxStep / distance);
        if (engine::Rigidbody2D* body = _rbSeeker.Get())
            body->MovePosition(next);
        else
            seeker->SetPosition(engine::Vector3{next.x, next.y, 0.0f});

        // Arrival is judged by where the transform is, not by the computed step, so a waypoint
        // stays at the front until it is really reached. Depth is flattened to 0 and does not
        // count.
        const engine::Vector3 at = seeker->Position();
        if (Utility::UtilFunctions::EqualVector(engine::Vector3{at.x, at.y, 0.0f},
                                                engine::Vector3{waypoint.x, waypoint.y, 0.0f})) {
            _way.queue.pop_front();
            // After the last waypoint the heading stays as it is, and the callback follows on the
            // next frame, when the loop finds the queue empty.
            if (!_way.queue.empty()) {
                const engine::Vector2 following = _way.queue.front();
                UpdateDirection(engine::Vector2{at.x, at.y}, engine::Vector3{following.x, following.y, 0.0f});
            }
        }
        engine::NextFrame nextFrame;
        co_await nextFrame;
    }
}

} // namespace Vantor::PathFinding
