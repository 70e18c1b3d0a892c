#pragma once

#include "engine/core/Component.h"
#include "engine/tween/Tween.h"

#include <string_view>

namespace engine {
class SpriteRenderer;
class Transform;
} // namespace engine

// A small extra sprite a character carries (a call badge): shown, hidden, mirrored and faded with its owner.
class AccessoryObject : public engine::Component {
public:
    static constexpr std::string_view ClassName = "AccessoryObject";

    void Awake() override;

    void Show();
    void Hide();
    // Mirrors the accessory to the other side of its owner only when the mirroring changes.
    void FlipX(bool flip);
    void Fade(float endValue, float duration);

private:
    engine::Transform* _transform = nullptr;
    engine::SpriteRenderer* _spriteRenderer = nullptr;
    engine::Tween _fade;
};
