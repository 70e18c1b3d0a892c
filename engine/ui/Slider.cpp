/*
 * Keeps a clamped value and mirrors it in the anchors of the fill and the handle. Value changes,
 * from setters or the pointer, end in Set, which clamps, updates the visuals and only then raises
 * the event. Pointer positions travel as fractions: UpdateFromPointer measures along the
 * rectangle, and SetNormalizedValue maps the result onto the range.
 */
#include "engine/ui/Slider.h"

#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <cmath>

namespace engine {

float Slider::ClampValue(float value) const {
    // The bounds are sorted first because std::clamp is undefined when low exceeds high, and the
    // minimum may be set above the maximum.
    float v = std::clamp(value, std::min(_minValue, _maxValue), std::max(_minValue, _maxValue));
    if (_wholeNumbers)
        v = std::round(v);
    return v;
}

void Slider::SetMinValue(float value) {
    _minValue = value;
    Set(_value, true);
    // Set returns early when the value survives the new range, yet its fraction may differ: 5 is
    // 0.5 of the range 0 to 10, but 0 of the range 5 to 10.
    UpdateVisuals();
}

void Slider::SetMaxValue(float value) {
    _maxValue = value;
    Set(_value, true);
    UpdateVisuals();
}

void Slider::SetWholeNumbers(bool whole) {
    _wholeNumbers = whole;
    Set(_value, true);
    UpdateVisuals();
}

void Slider::SetDirection(Direction direction) {
    _direction = direction;
    UpdateVisuals();
}

void Slider::SetValue(float value) {
    Set(value, true);
}

void Slider::SetValueWithoutNotify(float value) {
    Set(value, false);
}

void Slider::Set(float value, bool notify) {
    const float v = ClampValue(value);
    if (v == _value)
        return;
    _value = v;
    UpdateVisuals();
    if (notify)
        onValueChanged.Invoke(_value);
}

float Slider::normalizedValue() const {
    // An empty range would divide by zero; it reads as 0.
    if (std::fabs(_maxValue - _minValue) < 1e-6f)
        return 0.0f;
    return std::clamp((_value - _minValue) / (_maxValue - _minValue), 0.0f, 1.0f);
}

void Slider::SetNormalizedValue(float value) {
    SetValue(_minValue + (_maxValue - _minValue) * std::clamp(value, 0.0f, 1.0f));
}

void Slider::SetFillRect(RectTransform* rect) {
    _fillRect = rect;
    UpdateVisuals();
}

void Slider::SetHandleRect(RectTransform* rect) {
    _handleRect = rect;
    UpdateVisuals();
}

void Slider::UpdateVisuals() {
    const bool vertical = _direction == Direction::BottomToTop || _direction == Direction::TopToBottom;
    const bool reversed = _direction == Direction::RightToLeft || _direction == Direction::TopToBottom;
    const float n = normalizedValue();
    if (RectTransform* fill = _fillRect.Get()) {
        Vector2 min{0.0f, 0.0f};
        Vector2 max{1.0f, 1.0f};
        float& lo = vertical ? min.y : min.x;
        float& hi = vertical ? max.y : max.x;
        // Reversed, the fill grows from the far end: n = 0.3 gives anchors 0.7 to 1 instead of 0
        // to 0.3.
        if (reversed)
            lo = 1.0f - n;
        else
            hi = n;
        fill->SetAnchors(min, max);
    }
    if (RectTransform* handle = _handleRect.Get()) {
        Vector2 min{0.0f, 0.0f};
        Vector2 max{1.0f, 1.0f};
        const float at = reversed ? 1.0f - n : n;
        if (vertical)
            min.y = max.y = at;
        else
            min.x = max.x = at;
        handle->SetAnchors(min, max);
    }
}

void Slider::UpdateFromPointer(Vector2 screenPoint) {
    RectTransform* rt = RectTransform::Of(gameObject());
    Vector2 local;
    if (!rt || !rt->ScreenPointToLocalPoint(screenPoint, local))
        return;
    const Rect r = rt->rect();
    const bool vertical = _direction == Direction::BottomToTop || _direction == Direction::TopToBottom;
    const bool reversed = _direction == Direction::RightToLeft || _direction == Direction::TopToBottom;
    const float length = vertical ? r.height : r.width;
    if (length <= 0.0f)
        return;
    // The rectangle's origin is subtracted because local coordinates may be negative: x = 0 in a
    // rectangle starting at -50 with width 200 gives 0.25, or 0.75 when reversed. The clamp below
    // pins a drag past either end to that end.
    float t = vertical ? (local.y - r.y) / length : (local.x - r.x) / length;
    t = std::clamp(t, 0.0f, 1.0f);
    SetNormalizedValue(reversed ? 1.0f - t : t);
}

void Slider::OnPointerDown(PointerEventData& eventData) {
    Selectable::OnPointerDown(eventData);
    if (IsInteractable())
        UpdateFromPointer(eventData.position);
}

void Slider::OnDrag(PointerEventData& eventData) {
    if (IsInteractable())
        UpdateFromPointer(eventData.position);
}

} // namespace engine
