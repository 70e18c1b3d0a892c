#pragma once

#include "engine/core/Vector2.h"
#include "engine/sdl/Screenshot.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <map>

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
