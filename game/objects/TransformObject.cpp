/*
 * Places and moves a world object, through its rigid body when it has one. Both kinds of move are
 * routines that advance once a frame, and a single handle tracks the running one, so a new move
 * first stops the old. A move that arrives clears this handle before its callback, which may
 * therefore start the next move. The wake step caches the transform, the body and the default
 * scale, and runs on demand for an object used earlier.
 */
#include "game/objects/TransformObject.h"

#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/routine/Waits.h"
#include "engine/time/Time.h"
#include "engine/tween/TransformTweens.h"
#include "vantor/Utility/MathParabola.h"
#include "vantor/Utility/UtilFunctions.h"

#include <utility>

void TransformObject::Awake() {
    _created = true;
    _transform = &transform();
    _rb2D = engine::Handle<engine::Rigidbody2D>(gameObject().GetComponent<engine::Rigidbody2D>());
    _defaultScale = _transform->LocalScale();
}

// An object used before it woke (never placed in an active hierarchy) still reads its own parts.
void TransformObject::EnsureCreated() {
    // Qualified so that only this class's caching runs, without the waking work of a subclass.
    if (!_created)
        TransformObject::Awake();
}

engine::Vector2 TransformObject::Position() const {
    if (const engine::Rigidbody2D* body = _rb2D.Get())
        return body->position();
    // Uses transform() instead of the cached pointer, which is still null if the object has not
    // woken.
    const engine::Vector3 position = transform().Position();
    return {position.x, position.y};
}

void TransformObject::SetPosition(engine::Vector2 position) {
    EnsureCreated();
    if (engine::Rigidbody2D* body = _rb2D.Get())
        body->SetPosition(position);
    else
        _transform->SetPosition({position.x, position.y, 0.0f});
}

void TransformObject::SetRotation(float degrees) {
    transform().SetRotationZ(degrees);
}

void TransformObject::SetTransformPositionAndRotation(const engine::Transform& other) {
    transform().SetPosition(other.Position());
    transform().SetRotationZ(other.RotationZ());
}

void TransformObject::Move(float speed, engine::Vector2 target, FinishCallback cbFinish) {
    EnsureCreated();
    // Without this the old routine would go on running beside the new one, and both would write
    // the position each frame.
    StopMove();
    StartMove(StepTowardRoutine(speed, target, std::move(cbFinish)));
}

void TransformObject::MoveParabola(engine::Vector2 start, engine::Vector2 finish, float height, float duration,
                                   FinishCallback cbFinish) {
    EnsureCreated();
    StopMove();
    StartMove(ParabolaRoutine(start, finish, height, duration, std::move(cbFinish)));
}

void TransformObject::StopMove() {
    if (_moveRoutine.IsRunning())
        StopRoutine(_moveRoutine);
    _moveRoutine = {};
}

void TransformObject::StartMove(engine::Routine routine) {
    // A move that ends inside this call may start the next one from its callback: the handle is kept only while
    // this move still runs, so the newer move's handle is not overwritten.
    engine::RoutineHandle started = StartRoutine(std::move(routine));
    if (started.IsRunning())
        _moveRoutine = std::move(started);
}

engine::Routine TransformObject::StepTowardRoutine(float speed, engine::Vector2 target, FinishCallback cbFinish) {
    // The path is chosen once, when the move starts.
    engine::Rigidbody2D* body = _rb2D.Get();
    engine::Handle<engine::Rigidbody2D> bodyHandle(body);
    const engine::Vector3 goal{target.x, target.y, 0.0f};
    while (true) {
        engine::Vector3 current;
        if (body != nullptr) {
            // The body may have been destroyed while the routine waited for the frame. The handle
            // shows this before the raw pointer is used, and the move ends without its callback.
            if (bodyHandle.Get() == nullptr)
                co_return;
            const engine::Vector2 at = body->position();
            current = {at.x, at.y, 0.0f};
        } else {
            current = _transform->Position();
        }
        // Arrival is tested before stepping, so the callback comes on the pass after the step that
        // lands, or at once if the object already stands on the goal.
        if (Vantor::Utility::UtilFunctions::EqualVector(current, goal)) {
            // Reset before the callback: a reset afterwards would wipe the handle of a move the
            // callback started.
            _moveRoutine = {};
            if (cbFinish)
                cbFinish();
            co_return;
        }
        const float step = speed * engine::Time::DeltaTime();
        const engine::Vector3 toGoal = goal - current;
        const float distance = toGoal.Magnitude();
        // At speed 3 and a frame of 0.1 s the step is 0.3. From a distance of 1.0 the object
        // covers 0.3 of the way, and once 0.1 is left the step reaches past it, so it lands
        // exactly on the goal. The zero test keeps the division valid, and a negative step never
        // snaps but leads away from the goal.
        const engine::Vector3 next =
            (distance == 0.0f || (step >= 0.0f && distance <= step)) ? goal : current + toGoal * (step / distance);
        if (body != nullptr)
            body->SetPosition({next.x, next.y});
        else
            _transform->SetPosition({next.x, next.y, 0.0f});
        engine::NextFrame nextFrame;
        co_await nextFrame;
    }
}

engine::Routine TransformObject::ParabolaRoutine(engine::Vector2 start, engine::Vector2 finish, float height,
                                                 float duration, FinishCallback cbFinish) {
    engine::Rigidbody2D* body = _rb2D.Get();
    float elapsed = 0.0f;
    // With a duration of 1 and frames of 0.4 s the arc is sampled at 0, 0.4 and 0.8, and 1.2 ends
    // the loop. A duration of 0 or less skips the loop, and with it the division.
    while (elapsed < duration) {
        const engine::Vector2 at = MathParabola::Parabola(start, finish, height, elapsed / duration);
        if (body != nullptr)
            body->SetPosition(at);
        else
            _transform->SetPosition({at.x, at.y, 0.0f});
        engine::NextFrame nextFrame;
        co_await nextFrame;
        elapsed += engine::Time::DeltaTime();
    }
    // The loop samples only fractions below 1, so the exact end point has to be set here.
    SetPosition(finish);
    // Cleared before the callback for the same reason as in the straight move.
    _moveRoutine = {};
    if (cbFinish)
        cbFinish();
}

void TransformObject::PunchScale(engine::Vector3 punch, float duration, int vibrato, float elasticity) {
    // The reset and the tween below both need the cached transform and the scale it had at waking.
    EnsureCreated();
    _scaleTweener.Kill(false);
    _transform->SetLocalScale(_defaultScale);
    _scaleTweener = engine::TransformTweens::PunchScale(*_transform, punch, duration, vibrato, elasticity);
}
