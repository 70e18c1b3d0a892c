#pragma once

#include "engine/assets/AssetHandle.h"
#include "engine/core/Vector2.h"
#include "engine/sprite/Sprite.h"

#include <cstdint>
#include <string>
#include <unordered_map>
#include <utility>

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;

namespace engine {

// The pictures of sprites by key, for one drawing context. A key with a "Sprite" entry in the asset catalogue whose
// image file is there, or an "ArtSprite" whose picture scripts/make-art drew into the art folder, is loaded through
// the catalogue on first sight (a later frame has it); until then, and for every other key, there is no picture and
// the caller draws a placeholder (a key that will never have one is named once in a warning). A loaded picture's
// pixel size is registered with SpriteSizes so images can take their native size.
class SpriteTextures {
public:
    struct Picture {
        SDL_Texture* texture = nullptr;
        // The same pixels as ARGB, from which scaled copies are made.
        SDL_Surface* pixels = nullptr;
        int width = 0;
        int height = 0;
        float pixelsPerUnit = 100.0f;
        Vector2 pivot{0.5f, 0.5f};
        // The size in world units of one frame (its pixels over pixelsPerUnit unless the entry says "size").
        Vector2 worldSize{1.0f, 1.0f};
        // A strip of `frames` pictures side by side, each shown for `frameSeconds`.
        int frames = 1;
        float frameSeconds = 0.25f;
        // How many texels in from every edge all pixels are opaque; -1 when no such inner rectangle exists.
        int opaqueInset = -1;

        // The horizontal texture range [u0, u1] of the frame shown `seconds` into its loop.
        std::pair<float, float> FrameRange(double seconds) const;
    };

    explicit SpriteTextures(SDL_Renderer* renderer);
    ~SpriteTextures();
    SpriteTextures(const SpriteTextures&) = delete;
    SpriteTextures& operator=(const SpriteTextures&) = delete;

    // The picture of `key`, or none (yet).
    const Picture* Find(const std::string& key);

    // Whether the catalogue has a picture entry for `key` (drawn or not yet loaded), without starting a load.
    static bool HasPictureEntry(const std::string& key);

    // How far in from every edge of a picture of ARGB pixels (`stride` pixels a row) all pixels are opaque (see
    // Picture::opaqueInset).
    static int OpaqueInset(const std::uint32_t* argb, int width, int height, int stride);

    // A white rounded square with soft edges, tinted to draw placeholders, and its pixels.
    SDL_Texture* Rounded();
    SDL_Surface* RoundedPixels();

private:
    enum class State { Loading, Ready, None };
    struct Entry {
        State state = State::None;
        AssetHandle<Sprite> handle;
        Picture picture;
    };

    SDL_Renderer* _renderer;
    SDL_Texture* _rounded = nullptr;
    SDL_Surface* _roundedPixels = nullptr;
    std::unordered_map<std::string, Entry> _entries;
};

} // namespace engine
