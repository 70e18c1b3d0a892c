/*
 * Controls one sprite through its renderer: visibility is the renderer's enabled flag, so the
 * object itself stays active. The methods that change something go through Renderer(), which fills
 * in both cached pointers when Awake has not run yet.
 */
#include "game/objects/AccessoryObject.h"

#include "engine/core/Transform.h"
#include "engine/sprite/SpriteRenderer.h"

void AccessoryObject::Awake() {
    _transform = &transform();
    _spriteRenderer = GetComponent<engine::SpriteRenderer>();
}

// The accessory may be asked before its object was ever active (a pooled character), so the parts are found late.
engine::SpriteRenderer* AccessoryObject::Renderer() {
    if (_spriteRenderer == nullptr)
        _spriteRenderer = GetComponent<engine::SpriteRenderer>();
    if (_transform == nullptr)
        _transform = &transform();
    return _spriteRenderer;
}

void AccessoryObject::Show() {
    if (engine::SpriteRenderer* renderer = Renderer())
        renderer->SetEnabled(true);
}

void AccessoryObject::Hide() {
    if (engine::SpriteRenderer* renderer = Renderer())
        renderer->SetEnabled(false);
}

bool AccessoryObject::IsShown() const {
    // A const method cannot fill the cache, so it looks the renderer up for this call alone.
    const engine::SpriteRenderer* renderer =
        _spriteRenderer != nullptr ? _spriteRenderer : GetComponent<engine::SpriteRenderer>();
    return renderer != nullptr && renderer->enabled();
}

void AccessoryObject::FlipX(bool flip) {
    engine::SpriteRenderer* renderer = Renderer();
    // The renderer's own flag remembers the side, so repeated calls do not mirror twice: from x =
    // 0.5, FlipX(true) gives -0.5 and a second FlipX(true) leaves it there.
    if (renderer == nullptr || renderer->flipX() == flip)
        return;
    engine::Vector3 local = _transform->LocalPosition();
    local.x = -local.x;
    _transform->SetLocalPosition(local);
    renderer->SetFlipX(flip);
}

void AccessoryObject::Fade(float endValue, float duration) {
    engine::SpriteRenderer* renderer = Renderer();
    if (renderer == nullptr)
        return;
    // The earlier fade is stopped first, otherwise two tweens would write the same alpha.
    _fade.Kill();
    _fade = engine::Tween::Fade([renderer] { return renderer->alpha(); },
                                [renderer](float alpha) { renderer->SetAlpha(alpha); }, endValue, duration)
                .SetTarget(&gameObject());
}
