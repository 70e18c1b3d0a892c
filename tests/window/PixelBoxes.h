#pragma once

#include "engine/camera/Camera.h"
#include "engine/core/Vector2.h"
#include "engine/sdl/Screenshot.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <map>
#include <set>

// A pixel rectangle of the picture (upper-left origin), from a widget's screen corners.
struct PixelBox {
    int left, top, right, bottom;

    int Area() const { return (right - left + 1) * (bottom - top + 1); }
};

inline PixelBox BoxOf(const engine::RectTransform& rt, int pictureHeight) {
    const auto corners = rt.GetScreenCorners();
    float minX = 1e9f, maxX = -1e9f, minY = 1e9f, maxY = -1e9f;
    for (const engine::Vector2& c : corners) {
        minX = std::min(minX, c.x);
        maxX = std::max(maxX, c.x);
        minY = std::min(minY, c.y);
        maxY = std::max(maxY, c.y);
    }
    return {static_cast<int>(std::ceil(minX)), static_cast<int>(std::ceil(pictureHeight - maxY)),
            static_cast<int>(std::floor(maxX)) - 1, static_cast<int>(std::floor(pictureHeight - minY)) - 1};
}

// Pixels of the rectangle that stand apart from its most common colour: the glyphs on a plain background.
inline int GlyphPixels(const engine::PixelImage& image, const PixelBox& b) {
    std::map<uint32_t, int> counts;
    for (int y = b.top; y <= b.bottom; ++y)
        for (int x = b.left; x <= b.right; ++x)
            ++counts[image.At(x, y) & 0xFFFFFFu];
    uint32_t plain = 0;
    int most = 0;
    for (const auto& [pixel, count] : counts)
        if (count > most) {
            most = count;
            plain = pixel;
        }
    int apart = 0;
    for (int y = b.top; y <= b.bottom; ++y)
        for (int x = b.left; x <= b.right; ++x) {
            const uint32_t p = image.At(x, y);
            const int difference =
                std::abs(static_cast<int>((p >> 16) & 0xFF) - static_cast<int>((plain >> 16) & 0xFF)) +
                std::abs(static_cast<int>((p >> 8) & 0xFF) - static_cast<int>((plain >> 8) & 0xFF)) +
                std::abs(static_cast<int>(p & 0xFF) - static_cast<int>(plain & 0xFF));
            if (difference > 90)
                ++apart;
        }
    return apart;
}

// The picture's pixel box of a world rectangle around `at` as `camera` shows it (left, right, below and above it,
// in world units), kept inside the picture.
inline PixelBox WorldPixelBox(const engine::Camera& camera, engine::Vector2 at, float left, float right, float below,
                              float above, const engine::PixelImage& image) {
    const engine::Vector3 low = camera.WorldToScreenPoint({at.x - left, at.y - below, 0.0f});
    const engine::Vector3 high = camera.WorldToScreenPoint({at.x + right, at.y + above, 0.0f});
    const int h = image.height;
    return {std::max(0, static_cast<int>(low.x)), std::max(0, h - static_cast<int>(high.y)),
            std::min(image.width - 1, static_cast<int>(high.x)), std::min(h - 1, h - static_cast<int>(low.y))};
}

// How many colours (to 4 bits a channel) a box holds: a drawn glyph has dozens, a flat plate one or two.
inline int ColoursIn(const engine::PixelImage& image, const PixelBox& b) {
    std::set<uint32_t> colours;
    for (int y = b.top; y <= b.bottom; ++y)
        for (int x = b.left; x <= b.right; ++x)
            colours.insert(image.At(x, y) & 0xF0F0F0u);
    return static_cast<int>(colours.size());
}
