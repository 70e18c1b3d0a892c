/*
 * Carries pixels between the render target, picture files and plain memory. Save copies the target
 * into a temporary ARGB surface, makes it opaque and encodes it. Read decodes a file, converts it
 * to the same pixel layout and packs the rows into a PixelImage. Both free their surfaces on
 * failure as well as on success.
 */
#include "engine/sdl/Screenshot.h"

#include "engine/log/Format.h"
#include "engine/log/Log.h"
#include "engine/sdl/Renderer.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>

namespace engine {

bool Screenshot::Save(const Renderer& renderer, const std::string& path) {
    SDL_Renderer* sdl = renderer.sdlRenderer();
    SDL_Texture* target = renderer.Target();
    if (!sdl || !target || renderer.TargetWidth() < 1 || renderer.TargetHeight() < 1) {
        Log::Error(Format("Screenshot::Save: no frame has been drawn, so {0} is not written", path));
        return false;
    }
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, renderer.TargetWidth(), renderer.TargetHeight(), 32,
                                                          SDL_PIXELFORMAT_ARGB8888);
    if (!surface) {
        Log::Error(Format("Screenshot::Save: {0}", std::string(SDL_GetError())));
        return false;
    }
    // SDL reads pixels from whichever target is bound, so the frame's picture is bound for the
    // read. The former target returns before the result is checked, so a failed read does not
    // leave the renderer drawing elsewhere.
    SDL_Texture* previous = SDL_GetRenderTarget(sdl);
    SDL_SetRenderTarget(sdl, target);
    const int read = SDL_RenderReadPixels(sdl, nullptr, SDL_PIXELFORMAT_ARGB8888, surface->pixels, surface->pitch);
    SDL_SetRenderTarget(sdl, previous);
    if (read != 0) {
        Log::Error(Format("Screenshot::Save: the frame could not be read: {0}", std::string(SDL_GetError())));
        SDL_FreeSurface(surface);
        return false;
    }
    // The frame is opaque; whatever alpha blending left in the picture's own alpha is not part of it.
    for (int y = 0; y < surface->h; ++y) {
        // Pitch counts bytes and may include padding, so rows are stepped in bytes and only then
        // seen as pixels.
        auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(surface->pixels) + y * surface->pitch);
        for (int x = 0; x < surface->w; ++x)
            row[x] |= 0xFF000000u;
    }
    const int saved = IMG_SavePNG(surface, path.c_str());
    SDL_FreeSurface(surface);
    if (saved != 0) {
        Log::Error(Format("Screenshot::Save: {0} could not be written: {1}", path, std::string(IMG_GetError())));
        return false;
    }
    return true;
}

std::optional<PixelImage> Screenshot::Read(const std::string& path) {
    SDL_Surface* loaded = IMG_Load(path.c_str());
    if (!loaded) {
        Log::Error(Format("Screenshot::Read: {0} could not be read: {1}", path, std::string(IMG_GetError())));
        return std::nullopt;
    }
    // Files may hold palettes or 24-bit pixels; after conversion each pixel is one 0xAARRGGBB
    // word.
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(loaded);
    if (!argb) {
        Log::Error(Format("Screenshot::Read: {0}: {1}", path, std::string(SDL_GetError())));
        return std::nullopt;
    }
    PixelImage image;
    image.width = argb->w;
    image.height = argb->h;
    image.pixels.resize(static_cast<size_t>(argb->w) * static_cast<size_t>(argb->h));
    SDL_LockSurface(argb);
    for (int y = 0; y < argb->h; ++y) {
        const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(argb->pixels) + y * argb->pitch);
        // Leaves the row padding behind: in a picture 5 wide, row 2 starts at index 10, where At
        // looks for it.
        std::copy(row, row + argb->w, image.pixels.begin() + static_cast<std::ptrdiff_t>(y) * argb->w);
    }
    SDL_UnlockSurface(argb);
    SDL_FreeSurface(argb);
    return image;
}

} // namespace engine
