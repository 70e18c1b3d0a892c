#pragma once

#include "game/scenes/world/IAreaCamera.h"

#include "engine/core/Handle.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"
#include "vantor/Camera/CameraController.h"
#include "vantor/Input/ICameraDragReceiver.h"
#include "vantor/Managed/AreaCode.h"
#include "vantor/Utility/Boundary.h"

// The play scene's camera. It rests on an area's centre; a drag on empty ground pans it along one axis only, between
// the centres of the area's neighbours on that axis, and on release it glides to the neighbour the drag points to
// (once it was dragged a world unit or more) or back to the area it started from. The world moves it to an area with
// a glide or a jump. The touch input finds it as the scene's one camera drag receiver, the world manager as the
// scene's one area camera. The first instance is the live one; a second removes its own object.
class PlayCameraController : public Vantor::CameraUtility::CameraController,
                             public ICameraDragReceiver,
                             public IAreaCamera {
public:
    // The distance from the start area's centre, in world units, from which a release moves on to the neighbour.
    static constexpr float SWIPE_DISTANCE = 1.0f;
    // How close to an axis a release's direction must be to pick that axis's neighbour (cosine of the angle).
    static constexpr float SWIPE_AXIS_DOT = 0.9f;

    static PlayCameraController* Instance();

    void Awake() override;
    // Takes the camera (the main one unless set) and, from the world's layout when the scene has one, the move time
    // and the boundary of the authored camera data.
    void Start() override;
    void OnDestroy() override;

    // The first moving frame of a drag over an area fixes the axis and its bounds; every frame then pans within them.
    void OnDraggingCamera(engine::Vector2 previousScreenPosition, engine::Vector2 screenPosition) override;
    // Glides to the chosen area's centre. Ignored while a focus move runs, which keeps the drag for the next release.
    void OnEndDraggingCamera() override;

    // Plays the area move sound and glides to the area's centre; the move end makes it current.
    void MoveToArea(Managed::AreaCode targetAreaCode) override;
    // Places the camera on the area's centre at once, stopping any move; no move end is raised.
    void JumpToArea(Managed::AreaCode targetAreaCode) override;

    // The area's centre at the camera's current depth.
    engine::Vector3 GetTargetAreaPosition(Managed::AreaCode targetAreaCode) const;
    // The centre of the neighbour of `currentAreaCode` that `direction` points to (within the axis tolerance, axes
    // tried up, down, left, right), or of the current area itself when no axis passes or there is no neighbour.
    engine::Vector3 GetTargetAreaPosition(Managed::AreaCode currentAreaCode, engine::Vector2 direction) const;

    // Keeps a pan within the current drag's bounds, then within the authored boundary.
    engine::Vector3 GetClampedPosition(engine::Vector3 position) const override;

    bool IsOnDragging() const { return _isOnDragging; }
    Managed::AreaCode BeginDraggingAreaCode() const { return _beginDraggingAreaCode; }

private:
    // Fixes the drag's axis and bounds from the area under the camera; false when there is none.
    bool BeginDragging(engine::Vector3 delta);

    static inline engine::Handle<PlayCameraController> _instance;

    bool _isOnDragging = false;
    Managed::AreaCode _beginDraggingAreaCode = Managed::AreaCode::None;
    Vantor::Utility::Boundary _draggingHorizontalBoundary;
    Vantor::Utility::Boundary _draggingVerticalBoundary;
};
