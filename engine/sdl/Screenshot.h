#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace engine {

class Renderer;

// The pixels of a picture as 0xAARRGGBB, row by row from the top.
struct PixelImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> pixels;

    std::uint32_t At(int x, int y) const { return pixels[static_cast<size_t>(y) * static_cast<size_t>(width) + x]; }
};

// Writes the last drawn frame to a PNG file at the render size, fully opaque, and reads such files back (tools and
// tests look at what was drawn).
class Screenshot {
public:
    // False (logged) when nothing was drawn yet or the file cannot be written; a missing folder is not made.
    static bool Save(const Renderer& renderer, const std::string& path);
    // None (logged) when the file is missing or no picture.
    static std::optional<PixelImage> Read(const std::string& path);
};

} // namespace engine
