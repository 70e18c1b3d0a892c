#pragma once

#include "engine/core/Component.h"
#include "engine/tween/Tween.h"

namespace engine {
class SpriteRenderer;
class Transform;
} // namespace engine

// A small extra sprite carried by a character (a flower buyer's call badge): shown, hidden, mirrored and faded
// together with its owner. Its renderer and transform are those of its own object.
class AccessoryObject : public engine::Component {
public:
    void Awake() override;

    void Show();
    void Hide();
    bool IsShown() const;
    // Mirrors the accessory about its owner: the local x is negated only when the flip changes.
    void FlipX(bool flip);
    void Fade(float endValue, float duration);

private:
    engine::SpriteRenderer* Renderer();

    engine::Transform* _transform = nullptr;
    engine::SpriteRenderer* _spriteRenderer = nullptr;
    engine::Tween _fade;
};
