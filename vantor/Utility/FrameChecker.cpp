/*
 * Keeps a smoothed frame time and, as the interface is drawn, turns it into a line with the rate,
 * the worst rate and the game clock. Awake sizes the text and starts an endless routine that keeps
 * resetting the worst rate.
 */
#include "vantor/Utility/FrameChecker.h"

#include "engine/camera/Screen.h"
#include "engine/log/Format.h"
#include "engine/routine/Waits.h"
#include "engine/time/Time.h"
#include "vantor/Time/TimeManager.h"

namespace Vantor::Utility {

void FrameChecker::Awake() {
    const int height = engine::Screen::height() * 4 / 100;
    rect = {0.0f, 0.0f, static_cast<float>(engine::Screen::width()), static_cast<float>(height)};
    style.alignment = engine::TextAnchor::UpperLeft;
    style.fontSize = height;
    style.textColor = {0.0f, 1.0f, 1.0f, 1.0f};
    StartRoutine(ResetWorstFpsRoutine());
}

void FrameChecker::Update() {
    // A tenth of the gap is closed each frame, so a single slow frame shows weakly: from 0.016, a
    // frame of 0.116 gives 0.026.
    deltaTime += (engine::Time::UnscaledDeltaTime() - deltaTime) * 0.1f;
}

void FrameChecker::OnGUI() {
    msec = deltaTime * 1000.0f;
    // Before the first frame there is no frame time to invert, and no rate to count as the worst.
    fps = deltaTime > 0.0f ? 1.0f / deltaTime : 0.0f;
    if (deltaTime > 0.0f && fps < worstFps)
        worstFps = fps;
    std::string clock;
    if (auto* manager = TimeUtility::TimeManager::Instance())
        clock = manager->GetDateTime().ToString();
    text = engine::Format("{0:F1}ms ({1:F1}) //worst : {2:F1}\n{3}", msec, fps, worstFps, clock);
}

engine::Routine FrameChecker::ResetWorstFpsRoutine() {
    while (true) {
        // Built anew on each pass, so a changed resetWorstFpsTime counts from the next wait.
        engine::WaitForSeconds wait{resetWorstFpsTime};
        co_await wait;
        worstFps = 100.0f;
    }
}

} // namespace Vantor::Utility
