/*
 * Shows a joystick under the pressing finger and turns the finger's offset from its centre into a
 * direction in x and z of length at most 1. A press shows the images, places the container and
 * runs a first drag step; later drags update direction and stick; release hides the images and
 * clears both.
 */
#include "vantor/Input/VirtualJoystick.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Ray.h"

#include <cmath>

namespace Vantor::Input {

engine::Transform* VirtualJoystick::RectOf(const engine::Handle<engine::Component>& image) {
    engine::Component* component = image.Get();
    return component ? &component->transform() : nullptr;
}

// Looks the transforms up once, so the images must be assigned before this runs; an image set
// later has no transform here and is not moved.
void VirtualJoystick::Awake() {
    _trContainer = RectOf(imgContainer);
    _trStick = RectOf(imgStick);
    ActiveInputMode(false);
}

void VirtualJoystick::ActiveInputMode(bool active) {
    _isActive = active;
    if (!active)
        _direction = {};
    if (engine::Component* container = imgContainer.Get())
        container->SetEnabled(active);
    if (engine::Component* stick = imgStick.Get())
        stick->SetEnabled(active);
}

// With a 200 by 200 container and the finger at (500, 300), the pivot goes to (600, 200), so an
// unscaled container spans 400 to 600 and 200 to 400.
void VirtualJoystick::OnPointerDown(const PointerEvent& eventData) {
    ActiveInputMode(true);
    // Centres a container pivoted at its lower right corner under the finger.
    if (imgContainer && _trContainer)
        _trContainer->SetPosition(
            {eventData.position.x + containerSize.x * 0.5f, eventData.position.y - containerSize.y * 0.5f, 0.0f});
    OnDrag(eventData);
}

void VirtualJoystick::OnDrag(const PointerEvent& eventData) {
    if (!imgContainer || !_trContainer)
        return;
    // A container without area has no inside to measure the finger against.
    if (!(containerSize.x > 0.0f) || !(containerSize.y > 0.0f))
        return;
    const std::optional<engine::Vector2> local =
        ScreenPointToLocalPoint(eventData.position, eventData.pressEventCamera);
    if (!local)
        return;
    const float fx = local->x / containerSize.x;
    const float fy = local->y / containerSize.y;
    // A pivot of 1 makes local coordinates run from -size to 0, and other pivots are treated as 0,
    // running from 0 to size. Either way the result is -1 to 1: pivot 1, width 200 and local x -50
    // give 2 * -0.25 + 1 = 0.5.
    const float x = 2.0f * fx + (containerPivot.x == 1.0f ? 1.0f : -1.0f);
    const float z = 2.0f * fy + (containerPivot.y == 1.0f ? 1.0f : -1.0f);
    _direction = {x, 0.0f, z};
    if (_direction.Magnitude() > 1.0f)
        _direction = _direction.Normalized();
    // The stick follows the clamped direction, so it stays on the container however far the finger goes.
    if (imgStick && _trStick)
        _trStick->SetLocalPosition(
            {containerSize.x / 3.0f * _direction.x, containerSize.y / 3.0f * _direction.z, 0.0f});
}

void VirtualJoystick::OnPointerUp(const PointerEvent& eventData) {
    static_cast<void>(eventData);
    ActiveInputMode(false);
    if (imgStick && _trStick)
        _trStick->SetLocalPosition({});
}

// Needs a container transform, which OnDrag checks first. Without a camera, screen pixels serve as
// world coordinates.
std::optional<engine::Vector2> VirtualJoystick::ScreenPointToLocalPoint(engine::Vector2 screenPoint,
                                                                        const engine::Camera* camera) const {
    engine::Vector3 world{screenPoint.x, screenPoint.y, 0.0f};
    if (camera) {
        // The rectangle lies in the plane z of its object (everything turns about z only).
        const engine::Ray ray = camera->ScreenPointToRay(screenPoint);
        const float planeZ = _trContainer->Position().z;
        if (std::fabs(ray.direction.z) < 1e-6f)
            return std::nullopt;
        const float distance = (planeZ - ray.origin.z) / ray.direction.z;
        // The plane lies behind the ray's origin; the negated test also rejects a NaN distance.
        if (!(distance >= 0.0f))
            return std::nullopt;
        world = ray.GetPoint(distance);
    }
    const engine::Vector3 local = _trContainer->InverseTransformPoint(world);
    return engine::Vector2{local.x, local.y};
}

} // namespace Vantor::Input
