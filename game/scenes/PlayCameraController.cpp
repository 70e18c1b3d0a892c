/*
 * Drives the play scene's camera between area centres by swipe, animated move or jump. The first
 * real movement of a drag fixes its axis, its bounds and its starting area; later movements are
 * clamped to those bounds. Releasing the drag compares the camera with the starting area's centre
 * and glides to a neighbour or back. One instance is registered at a time, and area positions come
 * from WorldManager.
 */
#include "game/scenes/PlayCameraController.h"

#include "game/scenes/world/WorldLayout.h"
#include "game/scenes/world/WorldManager.h"
#include "game/scenes/world/area/Area.h"
#include "game/scenes/world/area/AreaLayout.h"

#include "engine/core/GameObject.h"
#include "engine/core/ObjectRegistry.h"
#include "engine/events/ProcessReset.h"
#include "engine/log/Format.h"
#include "engine/log/Log.h"
#include "vantor/Managed/CodeName.h"
#include "vantor/Sound/MusicBox.h"
#include "vantor/Utility/UtilFunctions.h"

#include <algorithm>
#include <cmath>

namespace {

using Managed::AreaCode;

void PlayMoveAreaSound() {
    if (auto* musicBox = Vantor::Sound::MusicBox::Instance())
        musicBox->PlaySFX(Vantor::Sound::MusicBox::SfxType::MoveArea);
}

// The centre of the area of that code, (0, 0) (logged by the world) when there is none.
engine::Vector2 AreaCenter(AreaCode areaCode) {
    WorldManager* world = WorldManager::Instance();
    return world ? world->GetAreaCenter(areaCode) : engine::Vector2{};
}

// std::clamp is undefined when min exceeds max. Here a min of 5 and a max of 2 turn 3 into 5 and
// then into 2.
float ClampInto(float value, const Vantor::Utility::Boundary& boundary) {
    // Min first, then max: bounds authored the wrong way round give the max.
    return std::min(std::max(value, boundary.min), boundary.max);
}

} // namespace

PlayCameraController* PlayCameraController::Instance() {
    // The static makes the registration happen once, on the first call; the callback drops the
    // instance when the process state is reset.
    static const int resetId = engine::ProcessReset::Register([] { _instance.Reset(); });
    static_cast<void>(resetId);
    return _instance.Get();
}

void PlayCameraController::Awake() {
    PlayCameraController* current = Instance();
    if (current != nullptr && current != this) {
        // A second controller destroys its own game object and leaves the registered one in place.
        engine::Object::Destroy(&gameObject());
        return;
    }
    _instance = this;
}

void PlayCameraController::Start() {
    CameraController::Start();
    // The scene's layout overrides the component's own move time and boundary; without a layout
    // those stay.
    if (const WorldLayout* layout = engine::FindObjectOfType<WorldLayout>()) {
        moveTime = layout->Camera().moveTime;
        initializeData.boundary = layout->Camera().boundary;
    }
}

void PlayCameraController::OnDestroy() {
    // A duplicate being destroyed must not clear the registration of the controller in use.
    if (_instance.Get() == this)
        _instance.Reset();
}

void PlayCameraController::OnDraggingCamera(engine::Vector2 previousScreenPosition, engine::Vector2 screenPosition) {
    if (!_camera || IsOnFocusing())
        return;
    const engine::Vector3 delta = GetRelativeOffset(previousScreenPosition, screenPosition);
    // Without movement there is no direction to read: BeginDragging would take 0 >= 0 as
    // horizontal and lock the whole drag to that axis.
    if (Vantor::Utility::UtilFunctions::EqualVector(delta, engine::Vector3{}))
        return;
    if (!_isOnDragging && !BeginDragging(delta))
        return;
    RelativeMove(previousScreenPosition, screenPosition);
}

// Locks the drag to the axis of the larger movement, ties going to horizontal, and lets the camera
// travel no further than the neighbours' centres. A delta of (3, -2) is horizontal; with the
// centre at (10, 0), a left neighbour at (0, 0) and none on the right, x may run from 0 to 10 and
// y stays 0. On false nothing is stored, so the next movement tries again.
bool PlayCameraController::BeginDragging(engine::Vector3 delta) {
    WorldManager* world = WorldManager::Instance();
    if (world == nullptr)
        return false;
    const engine::Vector3 position = _trCamera->Position();
    const Area* area = world->GetArea(position.x, position.y);
    const AreaLayout* layout = area ? area->Layout() : nullptr;
    if (layout == nullptr)
        return false;

    const engine::Vector2 center = layout->Center();
    const AreaLayout::LinkedAreaCode& linked = layout->LinkedArea();
    const auto neighbourX = [&](AreaCode code) { return code == AreaCode::None ? center.x : AreaCenter(code).x; };
    const auto neighbourY = [&](AreaCode code) { return code == AreaCode::None ? center.y : AreaCenter(code).y; };
    if (std::abs(delta.x) >= std::abs(delta.y)) {
        _draggingHorizontalBoundary = {neighbourX(linked.left), neighbourX(linked.right)};
        _draggingVerticalBoundary = {center.y, center.y};
    } else {
        _draggingHorizontalBoundary = {center.x, center.x};
        _draggingVerticalBoundary = {neighbourY(linked.down), neighbourY(linked.up)};
    }
    _isOnDragging = true;
    _beginDraggingAreaCode = layout->AreaCode();
    return true;
}

void PlayCameraController::OnEndDraggingCamera() {
    if (!_camera || IsOnFocusing())
        return;
    // None means no drag was begun, so the camera is left where it is.
    if (_beginDraggingAreaCode != AreaCode::None) {
        engine::Vector3 target = GetTargetAreaPosition(_beginDraggingAreaCode);
        const engine::Vector2 offset = _trCamera->Position().XY() - target.XY();
        // A shorter pull keeps the starting area as the target, and the camera glides back to its
        // centre.
        if (offset.Magnitude() >= SWIPE_DISTANCE) {
            PlayMoveAreaSound();
            target = GetTargetAreaPosition(_beginDraggingAreaCode, offset.Normalized());
        }
        MoveInTime(target, moveTime);
        _beginDraggingAreaCode = AreaCode::None;
    }
    _isOnDragging = false;
}

void PlayCameraController::MoveToArea(AreaCode targetAreaCode) {
    PlayMoveAreaSound();
    MoveInTime(GetTargetAreaPosition(targetAreaCode), moveTime);
}

void PlayCameraController::JumpToArea(AreaCode targetAreaCode) {
    // Stopped first, so that a glide in progress does not carry the camera off after the jump.
    StopMoveRoutine();
    if (_camera)
        _trCamera->SetPosition(GetTargetAreaPosition(targetAreaCode));
}

engine::Vector3 PlayCameraController::GetTargetAreaPosition(AreaCode targetAreaCode) const {
    // Area centres are flat, so the camera keeps its own depth.
    const float z = _camera ? _trCamera->Position().z : 0.0f;
    return engine::Vector3(AreaCenter(targetAreaCode), z);
}

// Picks the neighbour lying in the swipe's direction, which must be a unit vector for the
// threshold to hold. A direction of (-1, 0) scores 1 on left, 0 on up and down and -1 on right.
// The first axis above the threshold decides; with no neighbour there, or no axis above it, the
// current area remains the target.
engine::Vector3 PlayCameraController::GetTargetAreaPosition(AreaCode currentAreaCode, engine::Vector2 direction) const {
    AreaCode target = currentAreaCode;
    WorldManager* world = WorldManager::Instance();
    const Area* area = world ? world->GetArea(currentAreaCode) : nullptr;
    if (const AreaLayout* layout = area ? area->Layout() : nullptr) {
        const AreaLayout::LinkedAreaCode& linked = layout->LinkedArea();
        struct Axis {
            engine::Vector2 axis;
            AreaCode neighbour;
            const char* name;
        };
        const Axis axes[] = {
            {{0.0f, 1.0f}, linked.up, "Up"},
            {{0.0f, -1.0f}, linked.down, "Down"},
            {{-1.0f, 0.0f}, linked.left, "Left"},
            {{1.0f, 0.0f}, linked.right, "Right"},
        };
        for (const Axis& axis : axes) {
            if (engine::Vector2::Dot(axis.axis, direction) <= SWIPE_AXIS_DOT)
                continue;
            if (axis.neighbour != AreaCode::None)
                target = axis.neighbour;
            engine::Log::Info(engine::Format("Swipe {0} - targetArea={1}", axis.name, Managed::CodeName(target)));
            break;
        }
    }
    return GetTargetAreaPosition(target);
}

// Relies on the bounds BeginDragging stored. The base class clamps last, so its limit prevails
// over the drag's.
engine::Vector3 PlayCameraController::GetClampedPosition(engine::Vector3 position) const {
    position.x = ClampInto(position.x, _draggingHorizontalBoundary);
    position.y = ClampInto(position.y, _draggingVerticalBoundary);
    return CameraController::GetClampedPosition(position);
}
