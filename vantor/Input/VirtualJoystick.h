#pragma once

#include "engine/camera/Camera.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Transform.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"

#include <optional>
#include <string_view>

namespace Vantor::Input {

// An on-screen stick: a press shows it centred under the finger, a drag turns the finger's place inside the
// container into a direction on the floor plane (x right, z up the screen, at most length 1) and moves the stick
// along, a release hides it and gives the zero direction.
//
// The container and the stick are interface images: any component whose enabled flag shows it, on an object whose
// transform is the image's rectangle in screen pixels (the stick's local position is its anchored position inside
// the container). The container's size and pivot are authored here; the pivot is a fraction of the size, (1, 0)
// being the lower right corner.
class VirtualJoystick : public engine::Component {
public:
    static constexpr std::string_view TypeName = "Vantor.Input.VirtualJoystick";

    // What the interface reports of a pointer: where it is (screen pixels) and the camera of the canvas it pressed
    // on (none for an overlay canvas, where screen pixels are the canvas's own units).
    struct PointerEvent {
        int pointerId = 0;
        engine::Vector2 position{};
        engine::Camera* pressEventCamera = nullptr;
    };

    engine::Handle<engine::Component> imgContainer;
    engine::Handle<engine::Component> imgStick;
    engine::Vector2 containerSize{256.0f, 256.0f};
    engine::Vector2 containerPivot{1.0f, 0.0f};

    void Awake() override;

    void ActiveInputMode(bool active);
    engine::Vector3 Direction() const { return _direction; }
    bool IsActive() const { return _isActive; }

    void OnDrag(const PointerEvent& eventData);
    void OnPointerDown(const PointerEvent& eventData);
    void OnPointerUp(const PointerEvent& eventData);

private:
    // The screen point in the container's own space, none when the press camera's ray misses its plane.
    std::optional<engine::Vector2> ScreenPointToLocalPoint(engine::Vector2 screenPoint,
                                                           const engine::Camera* camera) const;
    static engine::Transform* RectOf(const engine::Handle<engine::Component>& image);

    engine::Transform* _trContainer = nullptr;
    engine::Transform* _trStick = nullptr;
    engine::Vector3 _direction{};
    bool _isActive = false;
};

} // namespace Vantor::Input
