#pragma once

#include "engine/sprite/Color.h"

#include <string>

namespace engine {

// A stretch of rich text with one look, or one inline sprite (then `text` is empty and `spriteName` names it).
struct TextRun {
    std::string text;
    Color color = Color::White();
    bool bold = false;
    bool italic = false;
    int size = 0;
    std::string spriteName;

    bool IsSprite() const { return !spriteName.empty(); }
    bool operator==(const TextRun&) const = default;
};

} // namespace engine
