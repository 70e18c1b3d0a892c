/*
 * Animates a number with two independent tweens, one moving the amount text and one stepping the
 * value. Each step of the count is drawn through SetAmount, which also stores it, so the stored
 * value follows what is on screen and a later count can start from there.
 */
#include "game/ui/UIReactedItem.h"

#include "engine/tween/TransformTweens.h"
#include "engine/ui/RectTransform.h"

void UIReactedItem::Awake() {
    UIManagedItem::Awake();
    if (engine::Text* amount = txtAmount.Get()) {
        _trText = &amount->gameObject();
        _oriTxtPosition = amount->gameObject().transform().LocalPosition();
    }
}

void UIReactedItem::OnDestroy() {
    UIManagedItem::OnDestroy();
    _transformTweener.Kill();
    _numberTweener.Kill();
}

bool UIReactedItem::SetItem(Managed::Code code, int id, std::int64_t amount) {
    // A count left running would go on writing the old item's numbers over the new item's amount.
    StopTransformTweener();
    StopNumberTweener();
    return UIManagedItem::SetItem(code, id, amount);
}

void UIReactedItem::SetAmount(std::int64_t value) {
    _currValue = value;
    UIManagedItem::SetAmount(value);
}

void UIReactedItem::SetAmountWithReaction(std::int64_t value, bool reactTransform, bool reactNumber) {
    if (reactTransform) {
        // Stopping first puts the text back at rest; a new jolt started halfway through the old
        // one would take a displaced position as its base.
        StopTransformTweener();
        if (engine::GameObject* text = _trText.Get(); text != nullptr && transformReactionTime > 0.0f)
            _transformTweener = engine::TransformTweens::PunchLocalPosition(text->transform(), reactionScale,
                                                                            transformReactionTime, 10, 1.0f);
    }
    if (!reactNumber || numberReactionTime <= 0.0f) {
        SetAmount(value);
        return;
    }
    // If a count from 100 to 200 is cut off at 140 by a new total of 250, the next one runs from
    // 140 to 250.
    StopNumberTweener();
    _numberTweener = engine::Tween::ToInt64([this] { return _currValue; },
                                            [this](std::int64_t step) { SetAmount(step); }, value, numberReactionTime)
                         .SetTarget(this);
}

void UIReactedItem::StopTransformTweener() {
    // Without a running jolt the text's position is left alone.
    if (!_transformTweener.IsActive())
        return;
    _transformTweener.Kill();
    if (engine::GameObject* text = _trText.Get())
        text->transform().SetLocalPosition(RestPosition());
}

void UIReactedItem::StopNumberTweener() {
    if (_numberTweener.IsActive())
        _numberTweener.Kill();
}

// The layout place is asked for each time, as it may have moved since Awake.
engine::Vector3 UIReactedItem::RestPosition() const {
    const engine::GameObject* text = _trText.Get();
    if (const engine::RectTransform* rect = text != nullptr ? engine::RectTransform::Of(*text) : nullptr;
        rect != nullptr && rect->ParentRect() != nullptr)
        return rect->LayoutLocalPosition();
    return _oriTxtPosition;
}
