#pragma once

#include "engine/core/Handle.h"
#include "engine/events/Event.h"
#include "engine/ui/IDragHandler.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"

namespace engine {

// A value between a minimum and a maximum, set by pressing or dragging along the slider's rectangle. The fill
// rectangle stretches from the start to the value, the handle sits at the value (both by their anchors).
// `onValueChanged` is raised only when the value changes.
class Slider : public Selectable, public IDragHandler {
public:
    enum class Direction { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

    Event<float> onValueChanged;

    float minValue() const { return _minValue; }
    void SetMinValue(float value);
    float maxValue() const { return _maxValue; }
    void SetMaxValue(float value);
    bool wholeNumbers() const { return _wholeNumbers; }
    void SetWholeNumbers(bool whole);
    Direction direction() const { return _direction; }
    void SetDirection(Direction direction);
    float value() const { return _value; }
    void SetValue(float value);
    void SetValueWithoutNotify(float value);
    // The value as a fraction from the minimum (0) to the maximum (1).
    float normalizedValue() const;
    void SetNormalizedValue(float value);
    RectTransform* fillRect() const { return _fillRect.Get(); }
    void SetFillRect(RectTransform* rect);
    RectTransform* handleRect() const { return _handleRect.Get(); }
    void SetHandleRect(RectTransform* rect);

    void OnPointerDown(PointerEventData& eventData) override;
    void OnDrag(PointerEventData& eventData) override;

private:
    void Set(float value, bool notify);
    float ClampValue(float value) const;
    void UpdateVisuals();
    void UpdateFromPointer(Vector2 screenPoint);

    float _minValue = 0.0f;
    float _maxValue = 1.0f;
    bool _wholeNumbers = false;
    Direction _direction = Direction::LeftToRight;
    float _value = 0.0f;
    Handle<RectTransform> _fillRect;
    Handle<RectTransform> _handleRect;
};

} // namespace engine
