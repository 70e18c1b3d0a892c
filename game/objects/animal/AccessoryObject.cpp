/*
 * Drives one sprite through the transform and renderer that Awake looks up; until then, or without
 * a renderer, the calls do nothing.
 */
#include "game/objects/animal/AccessoryObject.h"

#include "engine/core/GameObject.h"
#include "engine/sprite/SpriteRenderer.h"

void AccessoryObject::Awake() {
    _transform = &transform();
    _spriteRenderer = GetComponent<engine::SpriteRenderer>();
}

void AccessoryObject::Show() {
    if (_spriteRenderer)
        _spriteRenderer->SetEnabled(true);
}

void AccessoryObject::Hide() {
    if (_spriteRenderer)
        _spriteRenderer->SetEnabled(false);
}

// Negates the local x along with the sprite's flip, so a badge at x 0.4 moves to -0.4. The early
// return matters: repeating the same flip would otherwise send it back to 0.4.
void AccessoryObject::FlipX(bool flip) {
    if (!_spriteRenderer || !_transform || _spriteRenderer->flipX() == flip)
        return;
    engine::Vector3 local = _transform->LocalPosition();
    local.x = -local.x;
    _transform->SetLocalPosition(local);
    _spriteRenderer->SetFlipX(flip);
}

void AccessoryObject::Fade(float endValue, float duration) {
    if (!_spriteRenderer)
        return;
    // The earlier fade is stopped first, or two tweens would write the same alpha.
    _fade.Kill();
    engine::SpriteRenderer* renderer = _spriteRenderer;
    _fade = engine::Tween::To([renderer] { return renderer->color().a; },
                              [renderer](float alpha) {
                                  engine::Color color = renderer->color();
                                  color.a = alpha;
                                  renderer->SetColor(color);
                              },
                              endValue, duration)
                .SetTarget(&gameObject());
}
