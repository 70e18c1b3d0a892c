/*
 * Drives one camera by writing its position and depth, either at once or through coroutines that
 * step once per frame. A call that starts a routine first stops the one it replaces, then keeps
 * the new handle. Those handles are the shared state: a running focus handle makes pans and zooms
 * return early, so each routine empties its own handle before it reports its end. Pans go through
 * GetClampedPosition, while timed moves and focuses go exactly where they are told. Nothing moves
 * until Start, SetCamera or Initialize has supplied a camera.
 */
#include "vantor/Camera/CameraController.h"

#include "vantor/Framework/ClassName.h"
#include "vantor/Utility/UtilFunctions.h"

#include "engine/core/GameObject.h"
#include "engine/log/Format.h"
#include "engine/log/Log.h"
#include "engine/routine/Waits.h"
#include "engine/time/Time.h"

#include <algorithm>
#include <typeinfo>
#include <utility>

namespace Vantor::CameraUtility {
namespace {

// Keeps a long frame from overshooting: a frame of 0.6 s at speed 2 gives 1.2, which becomes 1 and
// lands on the target.
float Clamp01(float t) {
    return std::clamp(t, 0.0f, 1.0f);
}

float Lerp(float a, float b, float t) {
    return a + (b - a) * t;
}

engine::Vector3 Lerp(engine::Vector3 a, engine::Vector3 b, float t) {
    return a + (b - a) * t;
}

} // namespace

void CameraController::Start() {
    if (!_camera)
        SetCamera(engine::Camera::Main());
}

// The transform is a plain pointer kept beside the handle, so it may be used only after `_camera`
// has tested as live. Both are set here together and must stay a pair.
void CameraController::SetCamera(engine::Camera* camera) {
    _camera = camera;
    _trCamera = camera ? &camera->transform() : nullptr;
}

void CameraController::Initialize(engine::Camera* camera, const CameraData* data) {
    SetCamera(camera);
    if (data)
        initializeData = *data;
}

CameraController::FocusData CameraController::GetCurrentFocus() const {
    if (!_camera)
        return {};
    return FocusData{_trCamera->Position(), _trCamera->RotationZ(), GetDepth()};
}

// The upper limit is raised to at least the lower one, because std::clamp is undefined when they
// are reversed. With min 5 and max 2 the axis is pinned at 5.
engine::Vector3 CameraController::GetClampedPosition(engine::Vector3 position) const {
    const Boundary& boundary = initializeData.boundary;
    if (boundary.useX)
        position.x = std::clamp(position.x, boundary.x.min, std::max(boundary.x.min, boundary.x.max));
    if (boundary.useY)
        position.y = std::clamp(position.y, boundary.y.min, std::max(boundary.y.min, boundary.y.max));
    if (boundary.useZ)
        position.z = std::clamp(position.z, boundary.z.min, std::max(boundary.z.min, boundary.z.max));
    return position;
}

void CameraController::SetClampedPosition(engine::Vector3 position) {
    if (!_camera)
        return;
    _trCamera->SetPosition(GetClampedPosition(position));
}

engine::Vector3 CameraController::GetSettingPosition() const {
    return initializeData.settings.position;
}

// Previous minus current, so the camera moves against the finger and the world appears to follow
// it. A perspective camera works in fractions of the view: a drag from 0.50 to 0.75 across at
// moveSpeed 20 gives -5 units.
engine::Vector3 CameraController::GetRelativeOffset(engine::Vector2 previousPosition,
                                                    engine::Vector2 currentPosition) const {
    engine::Camera* camera = _camera.Get();
    if (!camera)
        return {};
    const engine::Vector3 previous(previousPosition, 0.0f);
    const engine::Vector3 current(currentPosition, 0.0f);
    if (camera->orthographic())
        return camera->ScreenToWorldPoint(previous) - camera->ScreenToWorldPoint(current);
    return (camera->ScreenToViewportPoint(previous) - camera->ScreenToViewportPoint(current)) * moveSpeed;
}

void CameraController::RelativeMove(engine::Vector2 previousPosition, engine::Vector2 currentPosition) {
    if (!_camera || IsOnFocusing())
        return;
    StopMoveRoutine();
    const engine::Vector3 offset = GetRelativeOffset(previousPosition, currentPosition);
    SetClampedPosition(_trCamera->Position() + offset);
}

void CameraController::RelativeMoveSmoothly(engine::Vector2 previousPosition, engine::Vector2 currentPosition) {
    if (!_camera || IsOnFocusing())
        return;
    const engine::Vector3 offset = GetRelativeOffset(previousPosition, currentPosition);
    // The target is clamped once, here. MoveRoutine only moves along the straight line to it, so a
    // camera that starts inside the limits stays inside them.
    const engine::Vector3 target = GetClampedPosition(_trCamera->Position() + offset * smoothMoveMultiplier);
    // Two move routines would pull the camera against each other, so the one in progress gives way.
    StopMoveRoutine();
    KeepRoutine(_moveRoutine, StartRoutine(MoveRoutine(target, smoothMoveSpeed, {})));
}

// The old move is stopped before the camera is checked, so it ends even when no new one can start.
void CameraController::MoveInTime(engine::Vector3 targetPosition, float duration) {
    StopMoveRoutine();
    if (!_camera)
        return;
    if (duration <= 0.0f)
        duration = moveTime;
    KeepRoutine(_moveRoutine, StartRoutine(MoveInTimeRoutine(targetPosition, duration, {})));
}

void CameraController::StopMoveRoutine() {
    StopRoutine(_moveRoutine);
}

void CameraController::Zoom(float offset) {
    if (!_camera || IsOnFocusing() || !initializeData.boundary.useZoom)
        return;
    const Utility::Boundary& limits = initializeData.boundary.zoom;
    // Depth shrinks as the offset grows: from depth 60, an offset of 0.5 at speed 20 asks for 50,
    // which is then held within the limits.
    SetDepth(std::clamp(GetDepth() - zoomSpeedTouch * offset, limits.min, std::max(limits.min, limits.max)));
}

void CameraController::StopZoomRoutine() {
    StopRoutine(_zoomRoutine);
}

// `targetFov` goes to SetDepth, so for an orthographic camera it is a size. A forced call stops
// the running focus before its end, and that focus's `cbFinish` is not called.
bool CameraController::FocusTarget(engine::Vector3 targetPosition, float targetFov, float duration,
                                   std::function<void()> cbFinish, bool isForced) {
    if (IsOnFocusing() && !isForced)
        return false;
    // A focus with nothing to move could never finish its work; it is refused like a busy one.
    if (!_camera)
        return false;
    StopZoomRoutine();
    StopMoveRoutine();
    if (duration <= 0.0f)
        duration = focusingTime;
    StopFocusRoutine();
    KeepRoutine(_focusRoutine, StartRoutine(FocusRoutine(targetPosition, targetFov, duration, std::move(cbFinish))));
    return true;
}

bool CameraController::FocusOut(float duration, std::function<void()> cbFinish) {
    if (IsOnFocusing())
        return false;
    if (duration <= 0.0f)
        duration = focusingTime;
    return FocusTarget(GetSettingPosition(), initializeData.boundary.zoom.max, duration, std::move(cbFinish), false);
}

bool CameraController::FocusOutAndIn(engine::Vector3 targetPosition, float targetDepth,
                                     std::function<void()> cbFinish) {
    if (IsOnFocusing())
        return false;
    auto focusIn = [this, targetPosition, targetDepth, cbFinish = std::move(cbFinish)]() mutable {
        FocusTarget(targetPosition, targetDepth, focusingTime * 0.8f, std::move(cbFinish), false);
    };
    return FocusOut(focusingTime * 0.2f, std::move(focusIn));
}

void CameraController::StopFocusRoutine() {
    StopRoutine(_focusRoutine);
}

// Each frame covers a share of the distance still left, so the camera slows as it nears the
// target: 0.02 s at speed 2 covers 4 percent. It ends once EqualVector accepts the two points,
// with no final snap.
engine::Routine CameraController::MoveRoutine(engine::Vector3 targetPosition, float speed,
                                              std::function<void()> cbFinished) {
    while (true) {
        // The camera can go away between two frames, so it is tested again after each wait. The
        // routine then ends without callback or event.
        if (!_camera) {
            _moveRoutine = {};
            co_return;
        }
        const engine::Vector3 position = _trCamera->Position();
        if (Utility::UtilFunctions::EqualVector(position, targetPosition))
            break;
        _trCamera->SetPosition(Lerp(position, targetPosition, Clamp01(engine::Time::DeltaTime() * speed)));
        engine::NextFrame nextFrame;
        co_await nextFrame;
    }
    // Emptied before the callback and the event, so that a move started from either is not wiped
    // out by this routine's own ending.
    _moveRoutine = {};
    if (cbFinished)
        cbFinished();
    // The callback may have removed the camera, hence the second test and the target as a
    // fallback.
    OnCameraMoveRoutineEnd.Invoke(_camera ? _trCamera->Position() : targetPosition);
}

engine::Routine CameraController::MoveInTimeRoutine(engine::Vector3 targetPosition, float duration,
                                                    std::function<void()> cbFinished) {
    if (!_camera) {
        _moveRoutine = {};
        co_return;
    }
    const engine::Vector3 start = _trCamera->Position();
    float elapsed = 0.0f;
    while (elapsed < duration) {
        if (!_camera) {
            _moveRoutine = {};
            co_return;
        }
        // The position is written before time is added, so the first step writes the start point.
        // With a duration of 0.5 and frames of 0.2 s the shares are 0, 0.4 and 0.8; the write
        // after the loop covers the rest.
        _trCamera->SetPosition(Lerp(start, targetPosition, Clamp01(elapsed / duration)));
        elapsed += engine::Time::DeltaTime();
        engine::NextFrame nextFrame;
        co_await nextFrame;
    }
    if (!_camera) {
        _moveRoutine = {};
        co_return;
    }
    _trCamera->SetPosition(targetPosition);
    _moveRoutine = {};
    if (cbFinished)
        cbFinished();
    OnCameraMoveRoutineEnd.Invoke(_camera ? _trCamera->Position() : targetPosition);
}

// Eases depth as MoveRoutine eases position. The target is not held within the zoom limits, so the
// caller must choose one that fits.
engine::Routine CameraController::ZoomRoutine(float targetDepth, float speed) {
    while (_camera && !Utility::UtilFunctions::EqualFloat(GetDepth(), targetDepth)) {
        SetDepth(Lerp(GetDepth(), targetDepth, Clamp01(engine::Time::DeltaTime() * speed)));
        engine::NextFrame nextFrame;
        co_await nextFrame;
    }
    _zoomRoutine = {};
}

engine::Routine CameraController::FocusRoutine(engine::Vector3 targetPosition, float targetDepth, float smoothTime,
                                               std::function<void()> cbFinished) {
    // Guards the division by `smoothTime` below. FocusTarget replaces 0 or less with focusingTime,
    // so it arrives here only if that is not positive either. The callback is not called.
    if (smoothTime <= 0.0f) {
        engine::Log::Error(engine::Format("{0}::FocusRoutine() - wrong smoothTime = {1}", LogTypeName(), smoothTime));
        _focusRoutine = {};
        co_return;
    }
    if (!_camera) {
        _focusRoutine = {};
        co_return;
    }
    const engine::Vector3 beginPosition = _trCamera->Position();
    const float beginDepth = GetDepth();
    float t = 0.0f;
    while (t < 1.0f) {
        if (!_camera) {
            _focusRoutine = {};
            co_return;
        }
        // Time is added before the write, unlike in the timed move, so the last pass reaches
        // exactly 1 and needs no snap. At 0.5 s with frames of 0.2 s the steps are 0.4, 0.8 and 1.
        // The callback comes one frame later.
        t += engine::Time::DeltaTime() / smoothTime;
        const float step = Clamp01(t);
        _trCamera->SetPosition(Lerp(beginPosition, targetPosition, step));
        SetDepth(Lerp(beginDepth, targetDepth, step));
        engine::NextFrame nextFrame;
        co_await nextFrame;
    }
    // The handle is emptied before the callback, so a callback may start the next focus at once.
    _focusRoutine = {};
    if (cbFinished)
        cbFinished();
    engine::Log::Info(engine::Format("{0}::FocusRoutine() - Finished", LogTypeName()));
}

void CameraController::KeepRoutine(engine::RoutineHandle& field, engine::RoutineHandle started) {
    if (started.IsRunning())
        field = std::move(started);
}

std::string CameraController::LogTypeName() const {
    if (typeid(*this) == typeid(CameraController))
        return std::string(TypeName);
    return Framework::ClassName::Of(typeid(*this));
}

// Gives 0 without a camera, which cannot be told from a real depth of 0; callers here check the
// camera first.
float CameraController::GetDepth() const {
    engine::Camera* camera = _camera.Get();
    if (!camera)
        return 0.0f;
    return camera->orthographic() ? camera->orthographicSize() : camera->fieldOfView();
}

void CameraController::SetDepth(float depth) {
    engine::Camera* camera = _camera.Get();
    if (!camera)
        return;
    if (camera->orthographic())
        camera->SetOrthographicSize(depth);
    else
        camera->SetFieldOfView(depth);
}

} // namespace Vantor::CameraUtility
