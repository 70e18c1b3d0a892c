#pragma once

#include "engine/json/JsonRecord.h"

#include <cstddef>
#include <optional>
#include <string_view>

namespace engine {

// A colour with red, green, blue and alpha from 0 to 1. A default colour is opaque white, the colour that leaves a
// sprite as it was drawn.
struct Color {
    float r = 1.0f;
    float g = 1.0f;
    float b = 1.0f;
    float a = 1.0f;

    constexpr Color() = default;
    constexpr Color(float r_, float g_, float b_, float a_ = 1.0f) : r(r_), g(g_), b(b_), a(a_) {}

    constexpr bool operator==(const Color&) const = default;

    constexpr Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }
    static constexpr Color Lerp(Color from, Color to, float t) {
        return {from.r + (to.r - from.r) * t, from.g + (to.g - from.g) * t, from.b + (to.b - from.b) * t,
                from.a + (to.a - from.a) * t};
    }

    // Each channel times the other's: a tint applied to a colour.
    static constexpr Color Multiply(Color a, Color b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

    static constexpr Color White() { return {1, 1, 1, 1}; }
    static constexpr Color Black() { return {0, 0, 0, 1}; }
    static constexpr Color Clear() { return {0, 0, 0, 0}; }

    // "#RGB", "#RGBA", "#RRGGBB" or "#RRGGBBAA" in either case; alpha is opaque when not given. None for anything
    // else.
    static std::optional<Color> FromHtmlHex(std::string_view text) {
        if (text.empty() || text.front() != '#')
            return std::nullopt;
        text.remove_prefix(1);
        const std::size_t size = text.size();
        if (size != 3 && size != 4 && size != 6 && size != 8)
            return std::nullopt;
        const bool shortForm = size == 3 || size == 4;
        const std::size_t channels = shortForm ? size : size / 2;
        int values[4] = {255, 255, 255, 255};
        for (std::size_t i = 0; i < channels; ++i) {
            const int high = HexDigit(text[shortForm ? i : 2 * i]);
            const int low = shortForm ? high : HexDigit(text[2 * i + 1]);
            if (high < 0 || low < 0)
                return std::nullopt;
            values[i] = high * 16 + low;
        }
        const auto channel = [](int value) { return static_cast<float>(value) / 255.0f; };
        return Color{channel(values[0]), channel(values[1]), channel(values[2]), channel(values[3])};
    }

    ENGINE_RECORD(Color, r, g, b, a)

private:
    static constexpr int HexDigit(char c) {
        if (c >= '0' && c <= '9')
            return c - '0';
        if (c >= 'a' && c <= 'f')
            return c - 'a' + 10;
        if (c >= 'A' && c <= 'F')
            return c - 'A' + 10;
        return -1;
    }
};

} // namespace engine
