/*
 * Maps a button state to a colour and fades a graphic to it. DoStateTransition gets the colour
 * from ColorOf and passes it to FadeImageColor, which skips a missing image.
 */
#include "vantor/UI/UIButtonColors.h"

namespace Vantor::UI {

engine::Color UIButtonColors::ColorOf(State state) const {
    engine::Color color = engine::Color::Black();
    switch (state) {
    case State::Disabled:
        color = disabledColor.ToColor();
        break;
    case State::Pressed:
        color = pressedColor.ToColor();
        break;
    case State::Normal:
        color = normalColor.ToColor();
        break;
    default:
        break;
    }
    // Nothing is clamped here: a pressed channel of 200 is about 0.78, and a multiplier of 2 makes
    // it 1.57.
    return {color.r * colorMultiplier, color.g * colorMultiplier, color.b * colorMultiplier, color.a * colorMultiplier};
}

void UIButtonColors::DoStateTransition(State state, bool instant) const {
    FadeImageColor(targetGraphic.Get(), ColorOf(state), instant);
}

void UIButtonColors::FadeImageColor(engine::Image* image, engine::Color color, bool instant) const {
    // An instant change is a fade of zero length.
    if (image)
        image->CrossFadeColor(color, instant ? 0.0f : fadeDuration, true);
}

void UIButtonColors::FadeTextColor(engine::Text* text, engine::Color color, bool instant) const {
    if (text)
        text->CrossFadeColor(color, instant ? 0.0f : fadeDuration, true);
}

} // namespace Vantor::UI
