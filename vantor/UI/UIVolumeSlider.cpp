/*
 * Ties a slider to two complementary fills and passes its changes on through its own event.
 */
#include "vantor/UI/UIVolumeSlider.h"

namespace Vantor::UI {

void UIVolumeSlider::Awake() {
    if (engine::Slider* s = slider.Get()) {
        _listened = s;
        _token = s->onValueChanged.Subscribe([this](float value) { OnValueChanged(value); });
    }
}

void UIVolumeSlider::OnDestroy() {
    if (engine::Slider* s = _listened.Get(); s && _token)
        s->onValueChanged.Unsubscribe(_token);
    _token = 0;
}

void UIVolumeSlider::OnValueChanged(float value) {
    // Sets the slider to the value it already holds, which raises no further event, so the call
    // does not recurse.
    Reload(value);
    onValueChanged.Invoke(value);
}

void UIVolumeSlider::Reload(float volume) {
    engine::Slider* s = slider.Get();
    if (!s)
        return;
    s->SetValue(volume);
    // Read back so that the fills follow what the slider really holds: 0.7 fills one image to 0.7
    // and the other to 0.3.
    const float value = s->value();
    if (engine::Image* on = imgVolumeOn.Get())
        on->SetFillAmount(value);
    if (engine::Image* off = imgVolumeOff.Get())
        off->SetFillAmount(1.0f - value);
}

} // namespace Vantor::UI
