#pragma once

#include "engine/camera/Camera.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Transform.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"
#include "engine/events/Event.h"
#include "engine/routine/RoutineHandle.h"
#include "engine/routine/Task.h"
#include "vantor/Camera/CameraData.h"

#include <functional>
#include <string>
#include <string_view>

namespace Vantor::CameraUtility {

// Moves one world camera: pans by the difference of two screen points, keeps every pan inside the authored
// boundary, moves to a point in a given time or smoothly, zooms within the authored limits and focuses on a target
// (position and depth together). "Depth" is the orthographic size of an orthographic camera and the field of view of
// a perspective one. At most one move, one zoom and one focus run at a time; while a focus runs, pans and zooms are
// refused. Every routine steps once per frame in scaled game time, so all of them hold while the time scale is 0.
class CameraController : public engine::Component {
public:
    static constexpr std::string_view TypeName = "Vantor.CameraUtility.CameraController";

    using CameraMoveRoutineEndEvent = engine::Event<engine::Vector3>;
    // Raised with the camera's position when a move (smooth or timed) comes to its end; not for a stopped one.
    static inline CameraMoveRoutineEndEvent OnCameraMoveRoutineEnd;

    // Where the camera looks and how far: its position, its rotation about z in degrees (the world is flat, so
    // that is the whole of its rotation) and its depth.
    struct FocusData {
        engine::Vector3 position;
        float rotation = 0.0f;
        float depth = 0.0f;
    };

    CameraData initializeData;
    float moveSpeed = 20.0f;
    float moveTime = 0.5f;
    float smoothMoveMultiplier = 100.0f;
    float smoothMoveSpeed = 2.0f;
    float zoomSpeedTouch = 20.0f;
    // Authored beside the touch speed; zooms read only the touch speed.
    float zoomSpeedMouse = 20.0f;
    float focusingTime = 0.5f;

    void Start() override;

    engine::Camera* CurrentCamera() const { return _camera.Get(); }
    bool IsOnFocusing() const { return _focusRoutine.IsRunning(); }

    void SetCamera(engine::Camera* camera);
    // Takes `data` as the authored data when it is given.
    void Initialize(engine::Camera* camera, const CameraData* data = nullptr);

    FocusData GetCurrentFocus() const;

    virtual engine::Vector3 GetClampedPosition(engine::Vector3 position) const;
    virtual void SetClampedPosition(engine::Vector3 position);
    virtual engine::Vector3 GetSettingPosition() const;
    // Pans so that the world under the finger follows it from `previousPosition` to `currentPosition` (screen
    // points), stopping a move in progress.
    virtual void RelativeMove(engine::Vector2 previousPosition, engine::Vector2 currentPosition);

    // The world offset a pan between two screen points asks for (zero without a camera).
    engine::Vector3 GetRelativeOffset(engine::Vector2 previousPosition, engine::Vector2 currentPosition) const;
    void RelativeMoveSmoothly(engine::Vector2 previousPosition, engine::Vector2 currentPosition);
    // Moves to `targetPosition` (unclamped) in `duration` seconds; 0 or less takes `moveTime`.
    void MoveInTime(engine::Vector3 targetPosition, float duration);
    void StopMoveRoutine();

    // A positive offset zooms in.
    void Zoom(float offset);
    void StopZoomRoutine();

    // Refused (false) while another focus runs unless `isForced`; a duration of 0 or less takes `focusingTime`.
    bool FocusTarget(engine::Vector3 targetPosition, float targetFov, float duration,
                     std::function<void()> cbFinish = {}, bool isForced = false);
    // Back to the home position at the largest depth.
    bool FocusOut(float duration, std::function<void()> cbFinish = {});
    // Out to the home position in a fifth of `focusingTime`, then in to the target in the rest.
    bool FocusOutAndIn(engine::Vector3 targetPosition, float targetDepth, std::function<void()> cbFinish = {});
    void StopFocusRoutine();

    // The routines behind the operations above. Each clears its own handle field when it ends, so a caller that
    // starts one directly keeps it in that field (`_zoomRoutine = StartRoutine(ZoomRoutine(...))`).
    engine::Routine MoveRoutine(engine::Vector3 targetPosition, float speed, std::function<void()> cbFinished);
    engine::Routine MoveInTimeRoutine(engine::Vector3 targetPosition, float duration, std::function<void()> cbFinished);
    engine::Routine ZoomRoutine(float targetDepth, float speed);
    engine::Routine FocusRoutine(engine::Vector3 targetPosition, float targetDepth, float smoothTime,
                                 std::function<void()> cbFinished);

protected:
    // Keeps a freshly started routine in `field`, unless it already ended inside its first step (then a routine
    // started from its end callback may already be there).
    void KeepRoutine(engine::RoutineHandle& field, engine::RoutineHandle started);
    // The class name of log lines: the framework's full name, or a derived class's own.
    std::string LogTypeName() const;

    float GetDepth() const;
    void SetDepth(float depth);

    engine::Handle<engine::Camera> _camera;
    engine::Transform* _trCamera = nullptr;
    engine::RoutineHandle _moveRoutine;
    engine::RoutineHandle _zoomRoutine;
    engine::RoutineHandle _focusRoutine;
};

} // namespace Vantor::CameraUtility
