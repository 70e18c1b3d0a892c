#pragma once

#include "engine/core/Vector2.h"

#include <string>

namespace engine {

// A picture of the asset catalogue (kind "Sprite"): its key, the image file it comes from, how many pixels make one
// world unit and its pivot as a fraction of its size (0.5, 0.5 is the centre). Renderers refer to sprites by key.
struct Sprite {
    std::string key;
    std::string file;
    float pixelsPerUnit = 100.0f;
    Vector2 pivot{0.5f, 0.5f};
};

} // namespace engine
