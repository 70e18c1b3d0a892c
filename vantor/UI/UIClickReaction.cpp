/*
 * Ties a scale punch and a sound to a button's click, from the subscription in Awake to its
 * removal in OnDestroy.
 */
#include "vantor/UI/UIClickReaction.h"

#include "engine/tween/TransformTweens.h"
#include "vantor/Sound/MusicBox.h"

namespace Vantor::UI {

void UIClickReaction::Awake() {
    _defaultScale = transform().LocalScale();
    _button = GetComponent<engine::Button>();
    if (engine::Button* button = _button.Get())
        _clickToken = button->onClick.Subscribe([this] { OnClick(); });
}

void UIClickReaction::OnDestroy() {
    // The subscribed lambda holds `this`, so it must not outlive the component.
    if (engine::Button* button = _button.Get(); button && _clickToken)
        button->onClick.Unsubscribe(_clickToken);
    _clickToken = 0;
    _transformTweener.Kill();
}

void UIClickReaction::OnClick() {
    if (_transformTweener.IsActive()) {
        _transformTweener.Kill();
        // A killed punch can leave the scale part-way, and the next punch would start from there.
        transform().SetLocalScale(_defaultScale);
    }
    if (transformReactionTime > 0.0f)
        _transformTweener =
            engine::TransformTweens::PunchScale(transform(), reactionScale, transformReactionTime, 10, 1.0f);
    if (clickSound)
        if (Sound::MusicBox* box = Sound::MusicBox::Instance())
            box->PlaySFX(clickSound);
}

} // namespace Vantor::UI
