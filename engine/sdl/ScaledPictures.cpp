/*
 * Keeps interface rectangles as textures already scaled and tinted, in a map keyed by picture
 * address, whole-pixel size and packed colour. Draw refuses oversized rectangles, fills opaque
 * plain ones directly, and for the rest finds or makes a copy and puts it on the target at its own
 * size. Each use marks the copy, and EndFrame goes by those marks, so it belongs after the last
 * Draw of a frame.
 */
#include "engine/sdl/ScaledPictures.h"
#include "engine/sdl/UnusedEntries.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <functional>

namespace engine {
namespace {

// Past this a copy would hold more than a few full screens; such a rectangle is drawn as it stands.
constexpr int kLargestSide = 4096;
// 9,331,200 pixels: 4096 x 2278 still fits, while 4096 x 4096 passes the side limit and fails
// here.
constexpr long kLargestArea = 4L * 1080L * 2160L;

// Clamping first keeps out-of-range colours from wrapping in the byte; 0.5 becomes 127.5 and
// rounds to 128.
Uint8 ScaledChannel(float v) {
    return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
}

} // namespace

// Mixes the same four fields that Key's equality compares, so equal keys hash alike. The picture
// counts by its address, so equal pixels at two addresses make two copies.
std::size_t ScaledPictures::KeyHash::operator()(const Key& k) const {
    std::size_t h = std::hash<const void*>()(k.picture);
    h = h * 1000003u ^ static_cast<std::size_t>(k.width);
    h = h * 1000003u ^ static_cast<std::size_t>(k.height);
    h = h * 1000003u ^ static_cast<std::size_t>(k.rgba);
    return h;
}

ScaledPictures::ScaledPictures(SDL_Renderer* renderer) : _renderer(renderer) {}

// SDL_DestroyRenderer frees its textures too, so this object has to go before the renderer does.
ScaledPictures::~ScaledPictures() {
    for (auto& [key, copy] : _copies)
        if (copy.texture)
            SDL_DestroyTexture(copy.texture);
}

// Works on a surface in memory, then uploads it. Null when the surface or the texture cannot be
// made; otherwise the caller owns the texture.
SDL_Texture* ScaledPictures::MakeCopy(SDL_Surface* picture, int width, int height, std::uint32_t rgba) {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!surface)
        return nullptr;
    // The key's colour is 0xRRGGBBAA but the surface holds 0xAARRGGBB, so a plain fill of
    // 0x11223380 is written as 0x80112233.
    const Uint32 r = (rgba >> 24) & 0xFFu, g = (rgba >> 16) & 0xFFu, b = (rgba >> 8) & 0xFFu, a = rgba & 0xFFu;
    bool opaque = a == 0xFFu;
    if (!picture) {
        SDL_FillRect(surface, nullptr, (a << 24) | (r << 16) | (g << 8) | b);
    } else {
        // Without this the blit would blend the picture into the empty surface instead of carrying
        // its alpha over.
        SDL_SetSurfaceBlendMode(picture, SDL_BLENDMODE_NONE);
        SDL_BlitScaled(picture, nullptr, surface, nullptr);
        // Opaque white leaves pixels unchanged, so only the alpha check is needed then.
        const bool tinted = rgba != 0xFFFFFFFFu;
        SDL_LockSurface(surface);
        for (int y = 0; y < height; ++y) {
            auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(surface->pixels) + y * surface->pitch);
            for (int x = 0; x < width; ++x) {
                Uint32 p = row[x];
                if (tinted) {
                    // The renderer's own tint: each channel times the colour's, over 255.
                    const Uint32 pa = ((p >> 24) * a) / 255u, pr = (((p >> 16) & 0xFFu) * r) / 255u;
                    // Division truncates: 200 tinted by 128 gives 25600 / 255 = 100.
                    const Uint32 pg = (((p >> 8) & 0xFFu) * g) / 255u, pb = ((p & 0xFFu) * b) / 255u;
                    p = (pa << 24) | (pr << 16) | (pg << 8) | pb;
                    row[x] = p;
                }
                // A single translucent pixel makes the whole copy a blended one.
                opaque = opaque && (p >> 24) == 0xFFu;
            }
        }
        SDL_UnlockSurface(surface);
    }
    SDL_Texture* texture = SDL_CreateTextureFromSurface(_renderer, surface);
    SDL_FreeSurface(surface);
    // Opaque pixels are copied as they are: blending them would give the same pixels more slowly.
    if (texture)
        SDL_SetTextureBlendMode(texture, opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    ++_made;
    return texture;
}

bool ScaledPictures::Draw(SDL_Surface* picture, Vector2 upperLeft, Vector2 lowerRight, Color color) {
    if (!_renderer)
        return false;
    // SDL truncates a quad's corner and its extent to whole pixels in the same way.
    const SDL_Rect dest{static_cast<int>(upperLeft.x), static_cast<int>(upperLeft.y),
                        static_cast<int>(lowerRight.x - upperLeft.x), static_cast<int>(lowerRight.y - upperLeft.y)};
    if (dest.w > kLargestSide || dest.h > kLargestSide || static_cast<long>(dest.w) * dest.h > kLargestArea)
        return false;
    const Uint8 a = ScaledChannel(color.a);
    // True although nothing is drawn: an empty or invisible rectangle leaves the caller nothing to
    // do.
    if (dest.w <= 0 || dest.h <= 0 || a == 0)
        return true;
    const std::uint32_t rgba = (static_cast<std::uint32_t>(ScaledChannel(color.r)) << 24) |
                               (static_cast<std::uint32_t>(ScaledChannel(color.g)) << 16) |
                               (static_cast<std::uint32_t>(ScaledChannel(color.b)) << 8) | a;
    if (!picture && a == 0xFFu) {
        // An opaque plain rectangle is a fill, no copy needed.
        SDL_BlendMode mode = SDL_BLENDMODE_BLEND;
        // The draw colour and blend mode belong to the shared renderer, so they are read here and
        // put back after the fill.
        SDL_GetRenderDrawBlendMode(_renderer, &mode);
        Uint8 pr = 0, pg = 0, pb = 0, pa = 0;
        SDL_GetRenderDrawColor(_renderer, &pr, &pg, &pb, &pa);
        SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(_renderer, static_cast<Uint8>(rgba >> 24), static_cast<Uint8>(rgba >> 16),
                               static_cast<Uint8>(rgba >> 8), a);
        SDL_RenderFillRect(_renderer, &dest);
        SDL_SetRenderDrawColor(_renderer, pr, pg, pb, pa);
        SDL_SetRenderDrawBlendMode(_renderer, mode);
        return true;
    }
    // Position is not in the key, so a rectangle that only moves by whole pixels keeps its copy.
    const Key key{picture, dest.w, dest.h, rgba};
    auto it = _copies.find(key);
    // A failed copy is stored as null too, so it is not tried again at every draw; the caller gets
    // false instead.
    if (it == _copies.end())
        it = _copies.emplace(key, Copy{MakeCopy(picture, dest.w, dest.h, rgba), false}).first;
    it->second.used = true;
    if (!it->second.texture)
        return false;
    SDL_RenderCopy(_renderer, it->second.texture, nullptr, &dest);
    return true;
}

// Copy has no destructor, so the callback must destroy the texture before its entry goes.
void ScaledPictures::EndFrame() {
    DropUnusedEntries(_copies, [](Copy& copy) {
        if (copy.texture)
            SDL_DestroyTexture(copy.texture);
    });
}

} // namespace engine
