#pragma once

#include "engine/camera/Rect.h"
#include "engine/core/Component.h"
#include "engine/routine/RoutineHandle.h"
#include "engine/routine/Task.h"
#include "engine/sprite/Color.h"
#include "engine/ui/TextAnchor.h"

#include <string>

namespace Vantor::Utility {

// An on-screen frame-time read-out for development: smoothed frame time, frames per second, the worst rate of the
// last `resetWorstFpsTime` seconds and the game clock's time. The window draws `text` in `rect` with `style`.
class FrameChecker : public engine::Component {
public:
    struct Style {
        engine::TextAnchor alignment = engine::TextAnchor::UpperLeft;
        int fontSize = 0;
        engine::Color textColor = engine::Color::White();
    };

    float resetWorstFpsTime = 15.0f;
    float deltaTime = 0.0f;
    Style style;
    engine::Rect rect{};
    float msec = 0.0f;
    float fps = 0.0f;
    float worstFps = 100.0f;
    std::string text;

    void Awake() override;
    void Update() override;
    // Called as the interface is drawn: computes the read-out.
    void OnGUI();

private:
    engine::Routine ResetWorstFpsRoutine();
};

} // namespace Vantor::Utility
