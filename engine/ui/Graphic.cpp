/*
 * Keeps a graphic's authored colour apart from its tint and combines the two only in DrawColor.
 * Fades animate the tint through a single tween, so starting one replaces the other.
 */
#include "engine/ui/Graphic.h"

#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void Graphic::Awake() {
    RectTransform::Ensure(gameObject());
}

void Graphic::OnDestroy() {
    _fade.Kill(false);
}

void Graphic::CrossFadeColor(Color target, float duration, bool ignoreTimeScale) {
    _fade.Kill(false);
    // Dropping the old tween first matters for the immediate case, which returns without starting
    // another.
    _fade = Tween();
    if (duration <= 0.0f) {
        _tint = target;
        return;
    }
    // The tween's callbacks check a Handle instead of capturing `this`, so a step that runs after
    // the graphic is gone writes nothing.
    Handle<Graphic> self(this);
    _fade = Tween::ToColor<Color>([self] { return self ? self->_tint : Color::White(); },
                                  [self](Color c) {
                                      if (self)
                                          self->_tint = c;
                                  },
                                  target, duration)
                .SetEase(Ease::Linear)
                .SetUnscaled(ignoreTimeScale)
                .SetTarget(&gameObject());
}

void Graphic::CrossFadeAlpha(float alpha, float duration, bool ignoreTimeScale) {
    // The target takes its red, green and blue from the present tint, so a colour fade cut short
    // by this stays at the colour it had reached.
    CrossFadeColor(_tint.WithAlpha(alpha), duration, ignoreTimeScale);
}

Color Graphic::DrawColor() const {
    Color c{_color.r * _tint.r, _color.g * _tint.g, _color.b * _tint.b, _color.a * _tint.a};
    c.a *= CanvasGroup::GroupAlpha(gameObject());
    return c;
}

RectTransform* Graphic::rectTransform() const {
    return RectTransform::Of(gameObject());
}

Canvas* Graphic::canvas() const {
    return gameObject().GetComponentInParent<Canvas>();
}

bool Graphic::Raycast(Vector2 screenPoint) const {
    const RectTransform* rt = rectTransform();
    return rt && rt->ContainsScreenPoint(screenPoint);
}

} // namespace engine
