#pragma once

#include "engine/ui/TextRun.h"

#include <vector>

namespace engine {

enum class TextHorizontal { Left, Center, Right };
enum class TextVertical { Top, Middle, Bottom };

// Text as the window draws it: styled runs laid out in lines inside a box. Run sizes (0: the block's size) and the
// block's size are in the units of whatever holds the text; `pixelScale` turns them into font pixels. Lines break at
// "\n", and when `wrap` is set also between words and between any two Korean, Chinese or Japanese characters once
// the box is full. An inline sprite run is drawn as a square of the line's height in its key's colour.
struct TextBlock {
    std::vector<TextRun> runs;
    float fontSize = 32.0f;
    float pixelScale = 1.0f;
    TextHorizontal horizontal = TextHorizontal::Left;
    TextVertical vertical = TextVertical::Top;
    bool wrap = true;
    // Line height as a multiple of the font's own.
    float lineSpacing = 1.0f;
};

} // namespace engine
