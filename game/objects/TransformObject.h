#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/routine/RoutineHandle.h"
#include "engine/routine/Task.h"
#include "engine/tween/Tween.h"

#include <functional>
#include <string_view>

namespace engine {
class Transform;
}

// The base of everything that stands or walks in the world: its position (through its 2D rigid body when it has
// one), its identity, a straight step-toward move, a parabola move and a punch of its scale. Drawn objects build on
// SpriteObject, which adds the begin and end protocol of pooled objects.
class TransformObject : public engine::Component {
public:
    static constexpr std::string_view TypeName = "TransformObject";
    // Receives the object's instance id when it ends.
    using EndCallback = std::function<void(int instanceID)>;
    using FinishCallback = std::function<void()>;

    // The creation hook: caches the transform, the rigid body and the default scale. Subclasses call it first.
    void Awake() override;

    // The engine's id of the scene object: the key under which the spawner files the object.
    int InstanceID() const { return static_cast<int>(gameObject().GetInstanceID()); }

    // The rigid body's position when there is one, else the transform's x and y.
    virtual engine::Vector2 Position() const;
    // Through the rigid body when there is one, else the transform at (x, y, 0).
    void SetPosition(engine::Vector2 position);
    // The transform's rotation about z, in degrees.
    void SetRotation(float degrees);
    // Copies the other's world position (z included) and rotation.
    void SetTransformPositionAndRotation(const engine::Transform& other);

    // Steps toward `target` at `speed` world units per second, the first step inside this call (so an object on
    // its target calls back before this returns). Replaces a running move without calling its callback.
    void Move(float speed, engine::Vector2 target, FinishCallback cbFinish = nullptr);
    // Along the arc from start to finish that rises `height` above the chord half way, over `duration` seconds;
    // a duration of 0 or less lands on finish and calls back inside the call.
    void MoveParabola(engine::Vector2 start, engine::Vector2 finish, float height, float duration,
                      FinishCallback cbFinish = nullptr);
    // Stops the running move; its callback never comes.
    void StopMove();
    bool IsMoving() const { return _moveRoutine.IsRunning(); }

    // Kills the running punch without completing it, sets the scale back to the default and punches from there,
    // so punches in quick succession never make the object grow.
    virtual void PunchScale(engine::Vector3 punch, float duration, int vibrato, float elasticity);

    engine::Vector3 DefaultScale() const { return _defaultScale; }
    engine::Rigidbody2D* Rigidbody() const { return _rb2D.Get(); }

protected:
    engine::Transform* _transform = nullptr;
    engine::Handle<engine::Rigidbody2D> _rb2D;
    engine::Tween _scaleTweener;
    engine::Vector3 _defaultScale{1.0f, 1.0f, 1.0f};

private:
    void EnsureCreated();
    void StartMove(engine::Routine routine);
    engine::Routine StepTowardRoutine(float speed, engine::Vector2 target, FinishCallback cbFinish);
    engine::Routine ParabolaRoutine(engine::Vector2 start, engine::Vector2 finish, float height, float duration,
                                    FinishCallback cbFinish);

    engine::RoutineHandle _moveRoutine;
    bool _created = false;
};
