#pragma once

#include "engine/core/Vector2.h"
#include "engine/sprite/Color.h"

#include <cstddef>
#include <cstdint>
#include <unordered_map>

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;

namespace engine {

// Upright rectangles of the interface drawn as copies already scaled to their size on the target and tinted by
// their colour, so the software renderer copies them pixel for pixel instead of scaling, tinting and blending every
// pixel every frame. A copy is kept while it is drawn every frame and let go at the end of a frame in which it was
// not; a change of picture, size or colour simply asks for another copy.
class ScaledPictures {
public:
    explicit ScaledPictures(SDL_Renderer* renderer);
    ~ScaledPictures();
    ScaledPictures(const ScaledPictures&) = delete;
    ScaledPictures& operator=(const ScaledPictures&) = delete;

    // Draws the whole of `picture` (ARGB pixels; none: a plain rectangle) tinted by `color` into the upright
    // rectangle of the target from `upperLeft` to `lowerRight`, as SDL would place the same quad. False, drawing
    // nothing, when the rectangle is too large to keep a copy of; the caller then draws the quad itself.
    bool Draw(SDL_Surface* picture, Vector2 upperLeft, Vector2 lowerRight, Color color);
    // Whether a quad, by its corners as placed on the target (y down), stands upright the right way round: the only
    // shape Draw stands for.
    static bool IsUpright(Vector2 upperLeft, Vector2 upperRight, Vector2 lowerRight, Vector2 lowerLeft) {
        return upperLeft.y == upperRight.y && upperRight.x == lowerRight.x && lowerRight.y == lowerLeft.y &&
               lowerLeft.x == upperLeft.x && upperLeft.x < upperRight.x && upperLeft.y < lowerLeft.y;
    }

    // Lets go of the copies that were not drawn since the last call.
    void EndFrame();

    // Copies kept now, and copies made since the start (tests).
    std::size_t Count() const { return _copies.size(); }
    std::size_t Made() const { return _made; }

private:
    struct Key {
        const SDL_Surface* picture = nullptr;
        int width = 0;
        int height = 0;
        std::uint32_t rgba = 0;
        bool operator==(const Key& other) const {
            return picture == other.picture && width == other.width && height == other.height && rgba == other.rgba;
        }
    };
    struct KeyHash {
        std::size_t operator()(const Key& k) const;
    };
    struct Copy {
        SDL_Texture* texture = nullptr;
        bool used = false;
    };

    SDL_Texture* MakeCopy(SDL_Surface* picture, int width, int height, std::uint32_t rgba);

    SDL_Renderer* _renderer;
    std::unordered_map<Key, Copy, KeyHash> _copies;
    std::size_t _made = 0;
};

} // namespace engine
