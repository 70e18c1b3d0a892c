/*
 * Derives a control's visible state from its own flag, the canvas groups and two pointer flags.
 * Pointer handlers and setters change those inputs, then EvaluateAndTransition recomputes `_state`
 * and shows it through the virtual DoStateTransition. LateUpdate catches changes that arrive
 * without a call.
 */
#include "engine/ui/Selectable.h"

#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"

namespace engine {

void Selectable::Awake() {
    if (!_targetGraphic)
        _targetGraphic = GetComponent<Graphic>();
    EvaluateAndTransition(true);
}

void Selectable::OnEnable() {
    EvaluateAndTransition(true);
}

void Selectable::OnDisable() {
    // Both pointer flags are dropped, so a control disabled while held does not come back pressed.
    _isPointerDown = false;
    _isPointerInside = false;
    DoStateTransition(SelectionState::Normal, true);
    _state = SelectionState::Normal;
}

void Selectable::LateUpdate() {
    if (ComputeState() != _state)
        EvaluateAndTransition(false);
}

void Selectable::SetInteractable(bool interactable) {
    if (_interactable == interactable)
        return;
    _interactable = interactable;
    // Without this, a control switched off while held could return as Pressed when switched on
    // again. The inside flag stays, so it returns as Highlighted if the pointer is still over it.
    if (!interactable)
        _isPointerDown = false;
    EvaluateAndTransition(false);
}

bool Selectable::IsInteractable() const {
    return _interactable && CanvasGroup::AllowsInteraction(gameObject());
}

void Selectable::SetTargetGraphic(Graphic* graphic) {
    _targetGraphic = graphic;
    EvaluateAndTransition(true);
}

void Selectable::SetColors(const ColorBlock& colors) {
    _colors = colors;
    EvaluateAndTransition(true);
}

Selectable::SelectionState Selectable::ComputeState() const {
    if (!IsInteractable())
        return SelectionState::Disabled;
    // Both flags are needed: moving off a held control shows Normal, and coming back before the
    // release shows Pressed again.
    if (_isPointerDown && _isPointerInside)
        return SelectionState::Pressed;
    if (_isPointerInside)
        return SelectionState::Highlighted;
    return SelectionState::Normal;
}

void Selectable::EvaluateAndTransition(bool instant) {
    _state = ComputeState();
    DoStateTransition(_state, instant);
}

void Selectable::DoStateTransition(SelectionState state, bool instant) {
    if (_transition != Transition::ColorTint)
        return;
    Graphic* graphic = _targetGraphic.Get();
    if (!graphic)
        return;
    Color c = _colors.normalColor;
    switch (state) {
    case SelectionState::Normal:
        break;
    case SelectionState::Highlighted:
        c = _colors.highlightedColor;
        break;
    case SelectionState::Pressed:
        c = _colors.pressedColor;
        break;
    case SelectionState::Selected:
        c = _colors.selectedColor;
        break;
    case SelectionState::Disabled:
        c = _colors.disabledColor;
        break;
    }
    // The multiplier scales alpha too: 0.5 in a channel with a multiplier of 2 gives 1.0.
    const float m = _colors.colorMultiplier;
    graphic->CrossFadeColor({c.r * m, c.g * m, c.b * m, c.a * m}, instant ? 0.0f : _colors.fadeDuration, true);
}

void Selectable::OnPointerDown(PointerEventData&) {
    if (!IsInteractable())
        return;
    _isPointerDown = true;
    // A press implies the pointer is inside, so Pressed shows even if no enter event came first.
    _isPointerInside = true;
    EvaluateAndTransition(false);
}

void Selectable::OnPointerUp(PointerEventData&) {
    // The release is taken even when the control is not interactable, so the flag cannot outlast
    // it.
    _isPointerDown = false;
    EvaluateAndTransition(false);
}

void Selectable::OnPointerEnter(PointerEventData&) {
    _isPointerInside = true;
    EvaluateAndTransition(false);
}

void Selectable::OnPointerExit(PointerEventData&) {
    _isPointerInside = false;
    EvaluateAndTransition(false);
}

} // namespace engine
