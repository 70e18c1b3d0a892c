/*
 * Turns sprite keys into textures and pixel copies, loading each key's image once and keeping it
 * until destruction. The first Find of a key looks it up in the catalogue and starts an
 * asynchronous load; a later Find, once that load is done, reads the image file and fills in the
 * picture. Find therefore has to be called again, as a drawing loop does, for a load to be
 * completed. Textures belong to the renderer given at construction, so this object must be
 * destroyed before that renderer.
 */
#include "engine/sdl/SpriteTextures.h"

#include "engine/assets/Assets.h"
#include "engine/core/Paths.h"
#include "engine/log/Format.h"
#include "engine/log/Log.h"
#include "engine/sdl/PlaceholderStyle.h"
#include "engine/ui/SpriteSizes.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <system_error>

namespace engine {
namespace {

constexpr int kRoundedSize = 128;

// Whether the entry names an image to draw; asked for every character every frame, so no path is made.
bool IsPictureEntry(const AssetEntry& asset) {
    return !asset.file.empty() && (asset.kind == "ArtSprite" || asset.kind == "Sprite");
}

// The file a picture entry's image is read from, or empty when the entry has none.
std::string PictureFile(const AssetEntry& asset) {
    if (!IsPictureEntry(asset))
        return {};
    if (asset.kind == "ArtSprite")
        return Paths::Art(asset.file);
    // For an entry in a bundle the text is only a non-empty marker, not a path; Find skips its
    // check on the disk for such entries.
    return asset.bundle.empty() ? Paths::Content(asset.file) : std::string("bundle");
}

// A missing, non-numeric, zero or negative value gives the fallback, so callers may divide by the
// result.
float NumberParam(const JsonValue& params, const char* name, float fallback) {
    if (!params.is_object())
        return fallback;
    auto it = params.find(name);
    return it != params.end() && it->is_number() && it->get<double>() > 0.0 ? it->get<float>() : fallback;
}

bool HasSizeParam(const std::string& key) {
    const AssetEntry* asset = Assets::Find(key);
    return asset && asset->params.is_object() && asset->params.contains("size");
}

} // namespace

// With 4 frames of 0.25 s, 1.3 s is step 5, which wraps to frame 1 and the range 0.25 to 0.5.
// Negative times and a frame time of zero show the first frame.
std::pair<float, float> SpriteTextures::Picture::FrameRange(double seconds) const {
    if (frames <= 1)
        return {0.0f, 1.0f};
    const double step = frameSeconds > 0.0f ? seconds / static_cast<double>(frameSeconds) : 0.0;
    const int index = static_cast<int>(static_cast<long long>(std::floor(std::max(0.0, step))) % frames);
    const float width = 1.0f / static_cast<float>(frames);
    return {width * static_cast<float>(index), width * static_cast<float>(index + 1)};
}

// Judges by the catalogue entry's kind and file name alone. The disk is not looked at, so true
// does not promise that Find will ever return a picture.
bool SpriteTextures::HasPictureEntry(const std::string& key) {
    const AssetEntry* asset = Assets::Find(key);
    return asset && IsPictureEntry(*asset);
}

SpriteTextures::SpriteTextures(SDL_Renderer* renderer) : _renderer(renderer) {
    if ((IMG_Init(IMG_INIT_PNG) & IMG_INIT_PNG) == 0)
        Log::Warning(
            Format("SpriteTextures::SpriteTextures: PNG images cannot be read: {0}", std::string(IMG_GetError())));
}

// Entries still loading hold a valid handle too, so handles are released whatever state the entry
// is in.
SpriteTextures::~SpriteTextures() {
    for (auto& [key, entry] : _entries) {
        if (entry.picture.texture)
            SDL_DestroyTexture(entry.picture.texture);
        if (entry.picture.pixels)
            SDL_FreeSurface(entry.picture.pixels);
        if (entry.handle.IsValid())
            Assets::Release(entry.handle);
    }
    if (_rounded)
        SDL_DestroyTexture(_rounded);
    if (_roundedPixels)
        SDL_FreeSurface(_roundedPixels);
}

const SpriteTextures::Picture* SpriteTextures::Find(const std::string& key) {
    if (key.empty())
        return nullptr;
    // The entry is made even for a key without a picture, so the catalogue lookup and its warning
    // happen once per key. References into the map survive later insertions, so a returned picture
    // keeps its address.
    auto [it, added] = _entries.try_emplace(key);
    Entry& entry = it->second;
    if (added) {
        const AssetEntry* asset = Assets::Find(key);
        const std::string file = asset ? PictureFile(*asset) : std::string();
        std::error_code error;
        // A file meant to ship with the game that is not there stays a placeholder, without a failing load.
        const bool present = !file.empty() && (!asset->bundle.empty() || std::filesystem::is_regular_file(file, error));
        if (present) {
            entry.handle = Assets::LoadAssetAsync<Sprite>(key);
            entry.state = State::Loading;
            // A fraction such as 0.5 passes NumberParam but is cut to 0 here; the lower bound of 1
            // keeps the divisions by frames valid.
            entry.picture.frames = std::max(1, static_cast<int>(NumberParam(asset->params, "frames", 1.0f)));
            entry.picture.frameSeconds = NumberParam(asset->params, "frameSeconds", 0.25f);
            if (asset->params.is_object())
                if (auto size = asset->params.find("size"); size != asset->params.end() && size->is_array() &&
                                                            size->size() == 2 && (*size)[0].is_number() &&
                                                            (*size)[1].is_number())
                    entry.picture.worldSize = Vector2{(*size)[0].get<float>(), (*size)[1].get<float>()};
        } else if (!file.empty()) {
            Log::Warning(Format("SpriteTextures::Find: the image {1} of sprite {0} is missing (drawn pictures come "
                                "from scripts/make-art in the build); its placeholder is drawn",
                                key, file));
        } else {
            Log::Warning(Format("SpriteTextures::Find: the art map draws no picture for sprite {0}; its placeholder "
                                "is drawn",
                                key));
        }
    }
    if (entry.state == State::Loading && entry.handle.IsDone()) {
        // Set before the result is examined, so any failure below is final: the key is not tried
        // again. Only a created texture moves it on to Ready.
        entry.state = State::None;
        if (std::shared_ptr<Sprite> sprite = entry.handle.Result()) {
            Picture& p = entry.picture;
            if (SDL_Surface* surface = IMG_Load(sprite->file.c_str())) {
                p.texture = SDL_CreateTextureFromSurface(_renderer, surface);
                // The fixed format puts alpha in the top byte of each 32-bit pixel, which
                // OpaqueInset relies on whatever format the image file had. The pitch is in bytes,
                // hence the division by 4 to get pixels a row.
                if (SDL_Surface* argb = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0)) {
                    SDL_LockSurface(argb);
                    p.opaqueInset =
                        OpaqueInset(static_cast<const std::uint32_t*>(argb->pixels), argb->w, argb->h, argb->pitch / 4);
                    SDL_UnlockSurface(argb);
                    p.pixels = argb;
                }
                SDL_FreeSurface(surface);
            }
            if (p.texture) {
                SDL_QueryTexture(p.texture, nullptr, nullptr, &p.width, &p.height);
                SDL_SetTextureBlendMode(p.texture, SDL_BLENDMODE_BLEND);
                p.pixelsPerUnit = sprite->pixelsPerUnit > 0.0f ? sprite->pixelsPerUnit : 100.0f;
                p.pivot = sprite->pivot;
                // A size of 1 by 1 may be the default or the entry's own wish, so the entry is
                // asked again before it is replaced. A 256 by 64 strip of 4 frames at 100 pixels
                // per unit becomes 0.64 by 0.64 units.
                if (p.worldSize.x == 1.0f && p.worldSize.y == 1.0f && !HasSizeParam(key))
                    p.worldSize = Vector2{static_cast<float>(p.width) / static_cast<float>(p.frames) / p.pixelsPerUnit,
                                          static_cast<float>(p.height) / p.pixelsPerUnit};
                entry.state = State::Ready;
                // The native size is that of one frame, not of the whole strip.
                SpriteSizes::Register(key, Vector2{static_cast<float>(p.width) / static_cast<float>(p.frames),
                                                   static_cast<float>(p.height)});
            } else {
                Log::Warning(Format("SpriteTextures::Find: the image of sprite {0} could not be read ({1}); a "
                                    "placeholder is drawn",
                                    key, std::string(IMG_GetError())));
            }
        }
    }
    return entry.state == State::Ready ? &entry.picture : nullptr;
}

int SpriteTextures::OpaqueInset(const std::uint32_t* argb, int width, int height, int stride) {
    if (!argb || width <= 0 || height <= 0)
        return -1;
    // Each pixel that lets light through needs the inner rectangle to start past it.
    int inset = 0;
    // The value taken per pixel is the smallest inset that leaves it outside. In a 10 by 10
    // picture a clear pixel at (2, 5) asks for min(3, 6, 8, 5) = 3, while one at (5, 5) asks for
    // 5, which leaves no inner rectangle and gives -1.
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            if ((argb[static_cast<size_t>(y) * static_cast<size_t>(stride) + static_cast<size_t>(x)] >> 24) != 0xFFu)
                inset = std::max(inset, std::min({x + 1, y + 1, width - x, height - y}));
    return 2 * inset < std::min(width, height) ? inset : -1;
}

SDL_Surface* SpriteTextures::RoundedPixels() {
    // Rounded fills in the pixels along with the texture, so it has to run first.
    Rounded();
    return _roundedPixels;
}

SDL_Texture* SpriteTextures::Rounded() {
    if (_rounded)
        return _rounded;
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, kRoundedSize, kRoundedSize, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!surface)
        return nullptr;
    const float size = static_cast<float>(kRoundedSize);
    const float radius = size * PlaceholderStyle::CornerFraction;
    SDL_LockSurface(surface);
    for (int y = 0; y < kRoundedSize; ++y) {
        auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(surface->pixels) + y * surface->pitch);
        for (int x = 0; x < kRoundedSize; ++x) {
            // Distance outside the rounded square at the pixel's centre gives a soft edge one pixel wide.
            const float px = static_cast<float>(x) + 0.5f, py = static_cast<float>(y) + 0.5f;
            // The nearest point of the square shrunk by the radius: for a corner pixel this is the
            // centre of the corner's circle, elsewhere the distance stays below the radius. A
            // pixel centre exactly on the arc has outside 0, coverage 0.5 and alpha 128.
            const float cx = std::clamp(px, radius, size - radius), cy = std::clamp(py, radius, size - radius);
            const float outside = std::hypot(px - cx, py - cy) - radius;
            const float coverage = std::clamp(0.5f - outside, 0.0f, 1.0f);
            // Only alpha varies; the colour stays white up to the edge, so a tint gives the soft
            // rim the same colour as the middle.
            row[x] = SDL_MapRGBA(surface->format, 255, 255, 255, static_cast<Uint8>(std::lround(coverage * 255.0f)));
        }
    }
    SDL_UnlockSurface(surface);
    _rounded = SDL_CreateTextureFromSurface(_renderer, surface);
    _roundedPixels = surface;
    if (_rounded)
        SDL_SetTextureBlendMode(_rounded, SDL_BLENDMODE_BLEND);
    return _rounded;
}

} // namespace engine
