#pragma once

#include "engine/core/Handle.h"
#include "engine/sprite/Color.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

#include <cstdint>

namespace Vantor::UI {

// The colours a hand-made button shows in its states, cross-faded on its graphic's tint on the unscaled clock.
struct UIButtonColors {
    enum class State : std::int32_t { None = 0, Normal = 1, Highlighted = 2, Pressed = 3, Disabled = 4 };

    // An 8-bit colour as authored.
    struct Color32 {
        std::uint8_t r = 255;
        std::uint8_t g = 255;
        std::uint8_t b = 255;
        std::uint8_t a = 255;
        engine::Color ToColor() const { return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f}; }
        bool operator==(const Color32&) const = default;
    };

    engine::Handle<engine::Image> targetGraphic;
    Color32 normalColor{255, 255, 255, 255};
    Color32 pressedColor{200, 200, 200, 255};
    Color32 disabledColor{200, 200, 200, 128};
    float colorMultiplier = 1.0f;
    float fadeDuration = 0.1f;

    // The state's colour (opaque black for a state without one) times colorMultiplier on all four channels.
    engine::Color ColorOf(State state) const;
    void DoStateTransition(State state, bool instant) const;
    void FadeImageColor(engine::Image* image, engine::Color color, bool instant) const;
    void FadeTextColor(engine::Text* text, engine::Color color, bool instant) const;
};

} // namespace Vantor::UI
