/*
 * Renders at a chosen width with the screen's own proportions, then narrows the main camera's
 * viewport to the target's aspect. Both steps use the screen size read before the change.
 */
#include "vantor/SystemUtility/FixedResolution.h"

#include "engine/camera/Camera.h"
#include "engine/camera/Screen.h"
#include "engine/log/Format.h"
#include "engine/log/Log.h"

namespace Vantor::SystemUtility {

void FixedResolution::Start() {
    if (autoSet)
        SetResolution();
}

void FixedResolution::SetResolution() {
    if (width <= 0 || height <= 0) {
        engine::Log::Error(
            engine::Format("{0}::{1}: invalid target resolution {2}x{3}", TypeName, "SetResolution", width, height));
        return;
    }
    const int screenWidth = engine::Screen::width();
    const int screenHeight = engine::Screen::height();

    // Converting to float first avoids an integer division: 1920 wide on a 2560x1600 screen gives
    // a height of 1200.
    const float renderHeight = static_cast<float>(screenHeight) / static_cast<float>(screenWidth) * width;
    engine::Screen::SetResolution(width, static_cast<int>(renderHeight), engine::Screen::fullScreen());

    engine::Camera* camera = engine::Camera::Main();
    if (!camera) {
        engine::Log::Warning(engine::Format("{0}::{1}: no main camera", TypeName, "SetResolution"));
        return;
    }
    const float targetAspect = static_cast<float>(width) / static_cast<float>(height);
    const float screenAspect = static_cast<float>(screenWidth) / static_cast<float>(screenHeight);
    // On a 2400x1080 screen a 16:9 target gets w = 0.8 and starts at x = 0.1. Equal aspects take
    // the other branch with h = 1, the full screen.
    if (targetAspect < screenAspect) {
        const float w = targetAspect / screenAspect;
        camera->SetRect({(1.0f - w) / 2.0f, 0.0f, w, 1.0f});
    } else {
        const float h = screenAspect / targetAspect;
        camera->SetRect({0.0f, (1.0f - h) / 2.0f, 1.0f, h});
    }
}

} // namespace Vantor::SystemUtility
