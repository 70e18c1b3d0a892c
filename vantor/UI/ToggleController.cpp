/*
 * Runs a toggle's slide from frame to frame. Awake computes the handle's two end positions, and
 * Start shows the initial state through Reload without reporting it. While `switching` is set,
 * Update calls Toggle with the state being left; Toggle advances `t` and draws the blend, and
 * StopSwitching flips isOn and raises onValueChanged once `t` has passed 1.
 */
#include "vantor/UI/ToggleController.h"

#include "engine/events/ProcessReset.h"
#include "engine/time/Time.h"
#include "engine/ui/CanvasGroup.h"

#include <algorithm>

namespace Vantor::UI {

namespace {

float Lerp(float a, float b, float f) {
    return a + (b - a) * f;
}

} // namespace

void ToggleController::Awake() {
    // The static local registers the reset of the shared `t` once, however many toggles wake up.
    static const int resetId = engine::ProcessReset::Register([] { ToggleController::t = 0.0f; });
    static_cast<void>(resetId);
    if (engine::GameObject* h = handle.Get())
        handleTransform = engine::RectTransform::Of(*h);
    if (engine::RectTransform* rect = handleTransform.Get())
        handleSize = rect->Size().x;
    const float trackWidth = toggle ? toggle->Size().x : 0.0f;
    // Positions are measured from the track's centre: a track of 100, a handle of 40 and an offset
    // of 5 give 50 - 20 - 5 = 25 for on and -25 for off.
    onPosX = trackWidth / 2.0f - handleSize / 2.0f - handleOffset;
    offPosX = -onPosX;
}

void ToggleController::Start() {
    Reload(isOn);
}

void ToggleController::Update() {
    if (switching)
        Toggle(isOn);
}

void ToggleController::Reload(bool on) {
    isOn = on;
    if (engine::Image* bg = toggleBgImage.Get())
        bg->SetColor(on ? onColorBg : offColorBg);
    SetHandleX(on ? onPosX : offPosX);
    if (engine::GameObject* icon = onIcon.Get())
        icon->SetActive(on);
    if (engine::GameObject* icon = offIcon.Get())
        icon->SetActive(!on);
}

void ToggleController::Toggle(bool state) {
    engine::GameObject* iconOn = onIcon.Get();
    engine::GameObject* iconOff = offIcon.Get();
    // Reload leaves just one icon active, so both are activated here before they can cross-fade.
    if ((iconOn && !iconOn->activeSelf()) || (iconOff && !iconOff->activeSelf())) {
        if (iconOn)
            iconOn->SetActive(true);
        if (iconOff)
            iconOff->SetActive(true);
    }
    const float step = speed * engine::Time::DeltaTime();

    // `t` advances four times per call, so a slide lasts about 0.25 / speed seconds. With a step
    // of 0.02, the first frame draws the background at 0.02, the icons at 0.04 and 0.06, and the
    // handle at 0.08.
    t += step;
    if (engine::Image* bg = toggleBgImage.Get()) {
        const engine::Color from = state ? onColorBg : offColorBg;
        const engine::Color to = state ? offColorBg : onColorBg;
        bg->SetColor(engine::Color::Lerp(from, to, std::clamp(t, 0.0f, 1.0f)));
    }

    t += step;
    SetIconAlpha(state ? iconOn : iconOff, Lerp(1.0f, 0.0f, std::clamp(t, 0.0f, 1.0f)));
    t += step;
    SetIconAlpha(state ? iconOff : iconOn, Lerp(0.0f, 1.0f, std::clamp(t, 0.0f, 1.0f)));

    t += step;
    // The position must be computed before StopSwitching, which may set `t` back to 0; otherwise
    // the last frame would put the handle back at its start.
    const float x = Lerp(state ? onPosX : offPosX, state ? offPosX : onPosX, std::clamp(t, 0.0f, 1.0f));
    StopSwitching();
    SetHandleX(x);
}

void ToggleController::StopSwitching() {
    if (t > 1.0f) {
        switching = false;
        t = 0.0f;
        isOn = !isOn;
        DoYourStaff();
    }
}

void ToggleController::DoYourStaff() {
    onValueChanged.Invoke(isOn);
}

void ToggleController::SetIconAlpha(engine::GameObject* icon, float alpha) {
    if (!icon)
        return;
    if (auto* group = icon->GetComponent<engine::CanvasGroup>())
        group->SetAlpha(alpha);
}

float ToggleController::HandleX() const {
    engine::GameObject* h = handle.Get();
    return h ? h->transform().LocalPosition().x : 0.0f;
}

void ToggleController::SetHandleX(float x) {
    engine::GameObject* h = handle.Get();
    if (!h)
        return;
    // A widget's local position follows its anchored position, so the offset is moved there; the handle then sits
    // at (x, 0, 0) in its parent's space.
    if (engine::RectTransform* rect = handleTransform.Get()) {
        // The anchored position moves by the distance still to go: anchored 5, local -25 and
        // target 25 give 5 + 50 = 55.
        const engine::Vector3 now = rect->LayoutLocalPosition();
        const engine::Vector2 anchored = rect->anchoredPosition();
        rect->SetAnchoredPosition({anchored.x + (x - now.x), anchored.y - now.y});
        h->transform().SetLocalPosition({x, 0.0f, 0.0f});
        return;
    }
    h->transform().SetLocalPosition({x, 0.0f, 0.0f});
}

} // namespace Vantor::UI
