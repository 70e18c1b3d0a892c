/*
 * Computes an orthographic camera's size, which is half the visible height in world units, from
 * the screen's pixel shape and a wanted rectangle. Awake claims the single instance slot, Start
 * may fit the main camera, and OnDestroy frees the slot. The three named fits all go through Fit,
 * which stores its arguments on the object before it looks at the camera.
 */
#include "vantor/Camera/OrthograpicCameraFit.h"

#include "engine/camera/Screen.h"
#include "engine/core/GameObject.h"
#include "engine/events/ProcessReset.h"
#include "engine/log/Format.h"
#include "engine/log/Log.h"

#include <cmath>

namespace Vantor::CameraUtility {

OrthograpicCameraFit* OrthograpicCameraFit::Instance() {
    // The function-local static registers the reset once, on the first call; Awake calls this
    // before it fills the slot.
    static const int resetId = engine::ProcessReset::Register([] { _instance.Reset(); });
    static_cast<void>(resetId);
    return _instance.Get();
}

void OrthograpicCameraFit::Awake() {
    OrthograpicCameraFit* current = Instance();
    if (current != nullptr && current != this) {
        engine::Object::Destroy(&gameObject());
        return;
    }
    _instance = this;
}

void OrthograpicCameraFit::Start() {
    // A copy that removed itself in Awake still starts before it is gone; only the instance fits.
    if (autoFit && Instance() == this)
        Fit(engine::Camera::Main(), fitType, horizontalSize, verticalSize);
}

void OrthograpicCameraFit::OnDestroy() {
    // A rejected copy is destroyed too and must not clear the slot the first one holds.
    if (_instance.Get() == this)
        _instance.Reset();
}

void OrthograpicCameraFit::Fit(engine::Camera* camera, FitType type, float xSize, float ySize) {
    fitType = type;
    horizontalSize = xSize;
    verticalSize = ySize;
    if (camera == nullptr || type == FitType::None)
        return;

    const float width = static_cast<float>(engine::Screen::width());
    const float height = static_cast<float>(engine::Screen::height());
    float size = camera->orthographicSize();
    switch (type) {
    case FitType::Vertical:
        // Half the height that shows xSize across: 8 units on 1080 by 1920 pixels give 1920 * 8 /
        // 1080 / 2 = 7.11.
        size = height * xSize / width / 2.0f;
        break;
    case FitType::Horizontal:
        size = ySize / 2.0f;
        break;
    case FitType::Entire: {
        const float screenAspect = width / height;
        const float rectAspect = xSize / ySize;
        // Height decides unless the screen is narrower in shape than the rectangle: 12 by 16
        // (0.75) on 1080 by 1920 (0.5625) grows 8 to 8 * 0.75 / 0.5625 = 10.67.
        size = screenAspect >= rectAspect ? ySize / 2.0f : ySize / 2.0f * (rectAspect / screenAspect);
        break;
    }
    case FitType::None:
        break;
    }
    // A rectangle without area has no size that fits it; the camera keeps the one it has.
    if (!std::isfinite(size) || size <= 0.0f) {
        engine::Log::Warning(engine::Format("{0}::Fit() - wrong size = ({1}, {2})", TypeName, xSize, ySize));
        return;
    }
    camera->SetOrthographicSize(size);
}

void OrthograpicCameraFit::VerticalFit(engine::Camera* camera, float xSize) {
    Fit(camera, FitType::Vertical, xSize, verticalSize);
}

void OrthograpicCameraFit::HorizontalFit(engine::Camera* camera, float ySize) {
    Fit(camera, FitType::Horizontal, horizontalSize, ySize);
}

void OrthograpicCameraFit::EntireFit(engine::Camera* camera, float xSize, float ySize) {
    Fit(camera, FitType::Entire, xSize, ySize);
}

} // namespace Vantor::CameraUtility
