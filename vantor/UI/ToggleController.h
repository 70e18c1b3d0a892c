#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/events/Event.h"
#include "engine/sprite/Color.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace Vantor::UI {

// The sliding on/off toggle of the options panel: a click slides the handle across, blends the background colour
// and cross-fades the two icons, then flips the state and reports it. The progress of a slide, `t`, is one value
// shared by every toggle of this kind, so two slides at once run on the same clock.
class ToggleController : public engine::Component {
public:
    bool isOn = false;
    engine::Color onColorBg = engine::Color::White();
    engine::Color offColorBg = engine::Color::White();
    engine::Handle<engine::Image> toggleBgImage;
    engine::Handle<engine::RectTransform> toggle;
    engine::Handle<engine::GameObject> handle;
    engine::Handle<engine::RectTransform> handleTransform;
    float handleSize = 0.0f;
    float onPosX = 0.0f;
    float offPosX = 0.0f;
    float handleOffset = 0.0f;
    engine::Handle<engine::GameObject> onIcon;
    engine::Handle<engine::GameObject> offIcon;
    float speed = 1.0f;
    static inline float t = 0.0f;
    bool switching = false;
    engine::Event<bool> onValueChanged;

    // Measures the handle and the track: the on and off positions of the handle.
    void Awake() override;
    void Start() override;
    void Update() override;

    void Reload(bool on);
    // The toggle's click: begins a slide.
    void Switching() { switching = true; }
    void Toggle(bool state);
    void StopSwitching();
    void DoYourStaff();

    float HandleX() const;

private:
    void SetHandleX(float x);
    void SetIconAlpha(engine::GameObject* icon, float alpha);
};

} // namespace Vantor::UI
