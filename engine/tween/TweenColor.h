#pragma once

namespace engine {

// A colour as the tweens carry it: red, green, blue and alpha. Colour types of other areas convert to and from it
// through their r, g, b and a members, so the tweens need none of them.
struct TweenColor {
    float r = 0.0f;
    float g = 0.0f;
    float b = 0.0f;
    float a = 0.0f;

    bool operator==(const TweenColor&) const = default;

    template <class C> static TweenColor From(const C& c) { return {c.r, c.g, c.b, c.a}; }
    template <class C> C To() const {
        C c{};
        c.r = r;
        c.g = g;
        c.b = b;
        c.a = a;
        return c;
    }
};

} // namespace engine
