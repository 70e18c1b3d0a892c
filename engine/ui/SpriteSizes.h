#pragma once

#include "engine/core/Vector2.h"

#include <optional>
#include <string>

namespace engine {

// The pixel sizes of sprites by key, for images set to their native size. The window (or whoever loads a sprite's
// picture) registers each size; headless, tests and builders register the sizes they need.
class SpriteSizes {
public:
    static void Register(const std::string& key, Vector2 pixelSize);
    static std::optional<Vector2> Find(const std::string& key);
    static void Clear();
};

} // namespace engine
