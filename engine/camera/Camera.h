#pragma once

#include "engine/camera/Rect.h"
#include "engine/core/Component.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"
#include "engine/physics/Ray.h"

#include <array>
#include <optional>
#include <vector>

namespace engine {

// A view of the world from its object's position, looking along the world's +z axis and turned about it by the
// object's world z rotation. Orthographic (`orthographicSize` is half the view's height in world units) or
// perspective (`fieldOfView` is the vertical angle in degrees). It draws into `rect`, the part of the screen given as
// fractions (0..1) of its width and height, from the lower left; `aspect` is that part's width over height unless set.
//
// Points: screen points are pixels from the lower-left corner of the screen, viewport points are fractions of the
// camera's rect; in both, z is the distance in front of the camera along its view. World points carry their own z.
class Camera : public Component {
public:
    using Matrix4x4 = std::array<float, 16>; // column-major: element (row r, column c) at [c * 4 + r]

    static constexpr const char* MainCameraTag = "MainCamera";

    // The first enabled camera on an active object tagged "MainCamera"; none when there is no such camera.
    static Camera* Main();
    // Every enabled camera on an active object, in creation order.
    static std::vector<Camera*> AllCameras();

    bool orthographic() const { return _orthographic; }
    void SetOrthographic(bool orthographic) { _orthographic = orthographic; }
    float orthographicSize() const { return _orthographicSize; }
    void SetOrthographicSize(float size) { _orthographicSize = size; }
    float fieldOfView() const { return _fieldOfView; }
    // Kept within 0.00001 and 179 degrees.
    void SetFieldOfView(float degrees);
    float nearClipPlane() const { return _nearClipPlane; }
    void SetNearClipPlane(float distance) { _nearClipPlane = distance; }
    float farClipPlane() const { return _farClipPlane; }
    void SetFarClipPlane(float distance) { _farClipPlane = distance; }
    // Draw order among cameras: lower depths draw first.
    float depth() const { return _depth; }
    void SetDepth(float depth) { _depth = depth; }

    float aspect() const;
    void SetAspect(float aspect);
    // Back to the rect's own width over height.
    void ResetAspect() { _aspect.reset(); }

    // The rect is kept inside the screen: x and y within 0..1, width and height cut at the screen's edge.
    Rect rect() const { return _rect; }
    void SetRect(Rect rect);
    Rect pixelRect() const;
    float pixelWidth() const { return pixelRect().width; }
    float pixelHeight() const { return pixelRect().height; }

    Vector3 Position() const;
    float RotationZ() const;

    Vector3 WorldToViewportPoint(Vector3 world) const;
    Vector3 ViewportToWorldPoint(Vector3 viewport) const;
    Vector3 WorldToScreenPoint(Vector3 world) const;
    Vector3 ScreenToWorldPoint(Vector3 screen) const;
    Vector3 ScreenToViewportPoint(Vector3 screen) const;
    Vector3 ViewportToScreenPoint(Vector3 viewport) const;

    // The ray from the near plane through a screen (or viewport) point: straight along the view for an orthographic
    // camera, from the camera's position through the point for a perspective one.
    Ray ScreenPointToRay(Vector2 screen) const;
    Ray ViewportPointToRay(Vector2 viewport) const;

    // For the window: world to camera space (camera space looks along its -z, as graphics libraries expect) and
    // camera space to clip space.
    Matrix4x4 WorldToCameraMatrix() const;
    Matrix4x4 ProjectionMatrix() const;

private:
    // Half the view's width and height at `distance` in front of the camera.
    Vector2 HalfExtentsAt(float distance) const;
    Vector3 Right() const;
    Vector3 Up() const;

    bool _orthographic = true;
    float _orthographicSize = 5.0f;
    float _fieldOfView = 60.0f;
    float _nearClipPlane = 0.3f;
    float _farClipPlane = 1000.0f;
    float _depth = 0.0f;
    std::optional<float> _aspect;
    Rect _rect{0.0f, 0.0f, 1.0f, 1.0f};
};

} // namespace engine
