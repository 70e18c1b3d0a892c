#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/routine/RoutineHandle.h"
#include "engine/routine/Task.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

#include <string>

namespace Vantor::UI {

// A fill bar with an optional label, set at once or eased to its value, that can hide itself when empty or full.
class UIGuage : public engine::Component {
public:
    engine::Handle<engine::Image> imgGuage;
    engine::Handle<engine::Text> uiText;
    bool disappearAtMinValue = false;
    bool disappearAtMaxValue = false;
    bool useAnimation = false;

    void Initialize(float maxValue, float value, const std::string& text);
    void SetGuage(float maxValue, float value, const std::string& text, bool animation);
    // Applies only with a maximum above 0.
    void UpdateGuage(float maxValue, float value, const std::string& text);
    static float GetFillValue(float maxValue, float value);
    void SetFill(float fill);
    void SetText(const std::string& text);
    void Hide();
    // Whether the gauge should show at this fill; (de)activates its object to match.
    bool HandleDisappear(float value);

    bool IsAnimating() const { return _animationRoutine.IsRunning(); }
    float Fill() const;
    // The last pair applied; every update applies, since its label may change with the same numbers.
    float LastValue() const { return _lastValue; }
    float LastMaxValue() const { return _lastMaxValue; }

private:
    engine::Routine AnimationRoutine(float target);
    void StopAnimation();

    engine::RoutineHandle _animationRoutine;
    float _lastValue = 0.0f;
    float _lastMaxValue = 0.0f;
};

} // namespace Vantor::UI
