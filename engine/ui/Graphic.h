#pragma once

#include "engine/core/Component.h"
#include "engine/core/Vector2.h"
#include "engine/sprite/Color.h"
#include "engine/tween/Tween.h"

namespace engine {

class Canvas;
class RectTransform;

// Something a canvas draws in its widget's rectangle. Its colour is the authored one; the tint is what controls
// lay over it for their state transitions (the window draws colour × tint, with the alpha of the canvas groups
// above). A raycast target takes the pointer: the event system routes to the topmost one under it.
class Graphic : public Component {
public:
    Color color() const { return _color; }
    virtual void SetColor(Color color) { _color = color; }
    bool raycastTarget() const { return _raycastTarget; }
    void SetRaycastTarget(bool target) { _raycastTarget = target; }

    Color tint() const { return _tint; }
    void SetTint(Color tint) { _tint = tint; }
    // Moves the tint to `target` over `duration` seconds (unscaled when `ignoreTimeScale`), or at once for a
    // duration of 0 or less; a running fade is replaced.
    void CrossFadeColor(Color target, float duration, bool ignoreTimeScale);
    // The tint's alpha alone, the same way.
    void CrossFadeAlpha(float alpha, float duration, bool ignoreTimeScale);

    // colour × tint, its alpha multiplied by the canvas groups above.
    Color DrawColor() const;
    RectTransform* rectTransform() const;
    Canvas* canvas() const;

    // Whether the pointer at this screen point hits the graphic: it is inside the rectangle as shown.
    virtual bool Raycast(Vector2 screenPoint) const;

    void Awake() override;
    void OnDestroy() override;

private:
    Color _color = Color::White();
    Color _tint = Color::White();
    bool _raycastTarget = true;
    Tween _fade;
};

} // namespace engine
