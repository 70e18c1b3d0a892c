#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/ui/ColorBlock.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/IPointerDownHandler.h"
#include "engine/ui/IPointerEnterHandler.h"
#include "engine/ui/IPointerExitHandler.h"
#include "engine/ui/IPointerUpHandler.h"

namespace engine {

// The base of the controls: whether it takes input, its state (normal, highlighted under the pointer, pressed,
// disabled) and the colour tint of its target graphic in each state. A control is interactable when its own flag
// is set and no canvas group above switches interaction off; one that is not still receives the pointer (so it
// blocks what lies under it) but does nothing with it.
class Selectable : public Component,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public IPointerEnterHandler,
                   public IPointerExitHandler {
public:
    enum class Transition { None, ColorTint };
    enum class SelectionState { Normal, Highlighted, Pressed, Selected, Disabled };

    bool interactable() const { return _interactable; }
    void SetInteractable(bool interactable);
    // Own flag and canvas groups together, on an active, enabled control.
    bool IsInteractable() const;
    Graphic* targetGraphic() const { return _targetGraphic.Get(); }
    void SetTargetGraphic(Graphic* graphic);
    const ColorBlock& colors() const { return _colors; }
    void SetColors(const ColorBlock& colors);
    Transition transition() const { return _transition; }
    void SetTransition(Transition transition) { _transition = transition; }

    SelectionState currentSelectionState() const { return _state; }
    bool IsPressed() const { return _isPointerDown && _isPointerInside && IsInteractable(); }
    bool IsHighlighted() const { return _isPointerInside && IsInteractable(); }

    void OnPointerDown(PointerEventData& eventData) override;
    void OnPointerUp(PointerEventData& eventData) override;
    void OnPointerEnter(PointerEventData& eventData) override;
    void OnPointerExit(PointerEventData& eventData) override;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    // Follows changes of the canvas groups above, which do not tell their controls.
    void LateUpdate() override;

protected:
    // Shows `state`: the colour tint of the target graphic.
    virtual void DoStateTransition(SelectionState state, bool instant);
    void EvaluateAndTransition(bool instant);

private:
    SelectionState ComputeState() const;

    bool _interactable = true;
    Handle<Graphic> _targetGraphic;
    ColorBlock _colors;
    Transition _transition = Transition::ColorTint;
    SelectionState _state = SelectionState::Normal;
    bool _isPointerDown = false;
    bool _isPointerInside = false;
};

} // namespace engine
