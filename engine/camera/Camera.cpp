/*
 * Converts points between world, viewport and screen space, casts rays and builds the view and
 * projection matrices. Viewport space is the hub: HalfExtentsAt links it to the world, pixelRect
 * links it to the screen, and the world-to-screen calls chain the two. Nothing is cached, so a
 * result follows the transform, the lens settings and the Screen size as they are at the call.
 */
#include "engine/camera/Camera.h"

#include "engine/camera/Screen.h"
#include "engine/core/GameObject.h"
#include "engine/core/ObjectRegistry.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

constexpr float kDegToRad = 3.14159265358979323846f / 180.0f;
constexpr Vector3 kForward{0.0f, 0.0f, 1.0f};

} // namespace

Camera* Camera::Main() {
    for (Camera* camera : FindObjectsOfType<Camera>())
        if (camera->enabled() && camera->gameObject().CompareTag(MainCameraTag))
            return camera;
    return nullptr;
}

std::vector<Camera*> Camera::AllCameras() {
    std::vector<Camera*> out;
    for (Camera* camera : FindObjectsOfType<Camera>())
        if (camera->enabled())
            out.push_back(camera);
    return out;
}

void Camera::SetFieldOfView(float degrees) {
    _fieldOfView = std::clamp(degrees, 0.00001f, 179.0f);
}

// An aspect that was set wins. Otherwise the rect in pixels decides: the full rect on a 1080 x
// 1920 screen gives 0.5625, and a rect without height gives 1 instead of a division by zero.
float Camera::aspect() const {
    if (_aspect)
        return *_aspect;
    Rect pixels = pixelRect();
    return pixels.height > 0.0f ? pixels.width / pixels.height : 1.0f;
}

void Camera::SetAspect(float aspect) {
    // Zero, negative and NaN values fail this test and leave the setting as it was, since
    // ProjectionMatrix divides by the aspect.
    if (aspect > 0.0f)
        _aspect = aspect;
}

void Camera::SetRect(Rect rect) {
    float x = std::clamp(rect.x, 0.0f, 1.0f);
    float y = std::clamp(rect.y, 0.0f, 1.0f);
    // The far edge is clamped from the already clamped x, so the width cannot turn negative. What
    // hangs over the edge is cut, not shifted: x -0.2 with width 0.5 becomes x 0 with width 0.3.
    float xMax = std::clamp(rect.x + rect.width, x, 1.0f);
    float yMax = std::clamp(rect.y + rect.height, y, 1.0f);
    _rect = Rect{x, y, xMax - x, yMax - y};
}

Rect Camera::pixelRect() const {
    float w = static_cast<float>(Screen::width()), h = static_cast<float>(Screen::height());
    return Rect{_rect.x * w, _rect.y * h, _rect.width * w, _rect.height * h};
}

Vector3 Camera::Position() const {
    return transform().Position();
}

float Camera::RotationZ() const {
    return transform().RotationZ();
}

// Right and Up are the world x and y axes turned by the camera's rotation: at 90 degrees Right is
// (0, 1, 0) and Up is (-1, 0, 0).
Vector3 Camera::Right() const {
    float r = RotationZ() * kDegToRad;
    return {std::cos(r), std::sin(r), 0.0f};
}

Vector3 Camera::Up() const {
    float r = RotationZ() * kDegToRad;
    return {-std::sin(r), std::cos(r), 0.0f};
}

Vector2 Camera::HalfExtentsAt(float distance) const {
    // Distance counts only in perspective: 60 degrees at distance 10 gives 10 * tan(30°), about
    // 5.77. Behind the camera the distance, and so the extents, are negative, which mirrors such
    // points in the viewport.
    float halfHeight = _orthographic ? _orthographicSize : distance * std::tan(_fieldOfView * 0.5f * kDegToRad);
    return {halfHeight * aspect(), halfHeight};
}

Vector3 Camera::WorldToViewportPoint(Vector3 world) const {
    Vector3 d = world - Position();
    float x = Vector3::Dot(d, Right()), y = Vector3::Dot(d, Up()), z = Vector3::Dot(d, kForward);
    Vector2 half = HalfExtentsAt(z);
    // A point in the camera's own plane has no place on a perspective view; it is put at the centre.
    float vx = half.x != 0.0f ? x / half.x : 0.0f;
    float vy = half.y != 0.0f ? y / half.y : 0.0f;
    // Moves -1..1 to 0..1. With an orthographic size of 5, a point 2.5 above the camera has vy 0.5
    // and lands at 0.75.
    return {(vx + 1.0f) * 0.5f, (vy + 1.0f) * 0.5f, z};
}

Vector3 Camera::ViewportToWorldPoint(Vector3 viewport) const {
    Vector2 half = HalfExtentsAt(viewport.z);
    float x = (viewport.x * 2.0f - 1.0f) * half.x, y = (viewport.y * 2.0f - 1.0f) * half.y;
    // Undoes WorldToViewportPoint. In perspective a z of 0 has no extents, so any x and y give the
    // camera's own position.
    return Position() + Right() * x + Up() * y + kForward * viewport.z;
}

Vector3 Camera::ScreenToViewportPoint(Vector3 screen) const {
    Rect pixels = pixelRect();
    float vx = pixels.width != 0.0f ? (screen.x - pixels.x) / pixels.width : 0.0f;
    float vy = pixels.height != 0.0f ? (screen.y - pixels.y) / pixels.height : 0.0f;
    return {vx, vy, screen.z};
}

Vector3 Camera::ViewportToScreenPoint(Vector3 viewport) const {
    Rect pixels = pixelRect();
    return {pixels.x + viewport.x * pixels.width, pixels.y + viewport.y * pixels.height, viewport.z};
}

Vector3 Camera::WorldToScreenPoint(Vector3 world) const {
    return ViewportToScreenPoint(WorldToViewportPoint(world));
}

Vector3 Camera::ScreenToWorldPoint(Vector3 screen) const {
    return ViewportToWorldPoint(ScreenToViewportPoint(screen));
}

Ray Camera::ScreenPointToRay(Vector2 screen) const {
    Vector3 viewport = ScreenToViewportPoint(Vector3(screen));
    return ViewportPointToRay(viewport.XY());
}

Ray Camera::ViewportPointToRay(Vector2 viewport) const {
    Vector3 onNear = ViewportToWorldPoint(Vector3(viewport, _nearClipPlane));
    if (_orthographic)
        return Ray(onNear, kForward);
    // The direction is the offset from the camera to the near point, so the near distance must not
    // be 0 here, or both points coincide.
    return Ray(onNear, onNear - Position());
}

Camera::Matrix4x4 Camera::WorldToCameraMatrix() const {
    Vector3 p = Position(), right = Right(), up = Up();
    Matrix4x4 m{};
    auto at = [&m](int row, int column) -> float& { return m[column * 4 + row]; };
    at(0, 0) = right.x;
    at(0, 1) = right.y;
    at(0, 3) = -Vector3::Dot(right, p);
    at(1, 0) = up.x;
    at(1, 1) = up.y;
    at(1, 3) = -Vector3::Dot(up, p);
    // Flips z for a camera space that looks along -z: a point 10 in front of the camera gets z
    // -10.
    at(2, 2) = -1.0f;
    at(2, 3) = p.z;
    at(3, 3) = 1.0f;
    return m;
}

Camera::Matrix4x4 Camera::ProjectionMatrix() const {
    Matrix4x4 m{};
    auto at = [&m](int row, int column) -> float& { return m[column * 4 + row]; };
    float n = _nearClipPlane, f = _farClipPlane;
    // Equal planes would divide by zero, so 1 stands in for the range.
    float depthRange = f - n != 0.0f ? f - n : 1.0f;
    if (_orthographic) {
        Vector2 half = HalfExtentsAt(0.0f);
        at(0, 0) = half.x != 0.0f ? 1.0f / half.x : 0.0f;
        at(1, 1) = half.y != 0.0f ? 1.0f / half.y : 0.0f;
        // Depth runs from -1 at the near plane (z = -n) to 1 at the far plane (z = -f).
        at(2, 2) = -2.0f / depthRange;
        at(2, 3) = -(f + n) / depthRange;
        at(3, 3) = 1.0f;
    } else {
        float focal = 1.0f / std::tan(_fieldOfView * 0.5f * kDegToRad);
        at(0, 0) = focal / aspect();
        at(1, 1) = focal;
        at(2, 2) = -(f + n) / depthRange;
        at(2, 3) = -2.0f * f * n / depthRange;
        // Copies -z, the distance in front of the camera, into w; the later division by w makes
        // far things small.
        at(3, 2) = -1.0f;
    }
    return m;
}

} // namespace engine
