#pragma once

#include "engine/animation/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/routine/RoutineHandle.h"
#include "engine/ui/Button.h"

#include <any>
#include <functional>
#include <string>
#include <vector>

namespace Vantor::UI {

// A panel or popup of a scene: it opens with an optional animation, closes with the reverse one, and hands its
// result to the callback its opener gave. Closed: the object is inactive. Opening: active and moving until Begin.
// Open: active, not moving. Closing: active and moving until End. Without an animator opening and closing take no
// time. While moving, Close and further Open calls are ignored (Open still activates the object).
//
// Results are whatever record the panel sets (the opener tests its type with std::any_cast); none is an empty any.
// Assemble a panel inside an engine::SpawnBatch (or on an inactive object) so that its close buttons are set before
// it awakes.
class UIPanel : public engine::Component {
public:
    using CloseCallback = std::function<void(const std::any& results)>;

    // The boolean animator parameter that opens the panel and how long a transition lasts.
    struct OpenAnimationState {
        std::string name = "Open";
        float duration = 0.5f;
    };

    // Authored.
    std::vector<engine::Handle<engine::Button>> closeButtons;
    // When unset at creation, the animator of the panel's own object is taken (none if it has none).
    engine::Handle<engine::Animator> animator;
    OpenAnimationState openAnimation;
    bool useCameraHeightScale = false;
    float cameraHeightScaleWhenOpen = 1.0f;

    UIPanel() = default;

    bool CanUseCameraHeightScale() const { return useCameraHeightScale; }

    // The creation hook: every close button closes the panel; the animator is looked up when unset.
    void Awake() override;
    void OnDestroy() override;

    // Closes the panel when it is shown. Subclasses extend it (loading their lists) and call this one.
    virtual void Preload();
    // Activates the panel and, unless a transition runs, starts opening it with `cbClose` as its close callback and
    // no result. `cbClose` may be empty.
    virtual void Open(CloseCallback cbClose);
    // When shown and not moving: runs the close callback with the result first, then the closing transition.
    virtual void Close();

    void OnClickClose();
    // The end of the opening transition.
    void Begin();
    // The end of the closing transition: hides the panel.
    void End();

    bool IsOnMoving() const { return _isOnMoving; }
    const std::any& CurrentResults() const { return _results; }

protected:
    // Set by subclasses before they close.
    std::any _results;

private:
    void ScheduleTransitionEnd(bool opening);

    CloseCallback _cbClose;
    bool _isOnMoving = false;
    float _backupCameraHeightScale = 1.0f;
    engine::RoutineHandle _transition;
};

} // namespace Vantor::UI
