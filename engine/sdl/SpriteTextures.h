#pragma once

#include "engine/assets/AssetHandle.h"
#include "engine/core/Vector2.h"
#include "engine/sprite/Sprite.h"

#include <string>
#include <unordered_map>

struct SDL_Renderer;
struct SDL_Texture;

namespace engine {

// The pictures of sprites by key, for one drawing context. A key with a "Sprite" entry in the asset catalogue whose
// image file is there is loaded through the catalogue on first sight (a later frame has it); until then, and for
// every other key, there is no picture and the caller draws a placeholder. A loaded picture's pixel size is
// registered with SpriteSizes so images can take their native size.
class SpriteTextures {
public:
    struct Picture {
        SDL_Texture* texture = nullptr;
        int width = 0;
        int height = 0;
        float pixelsPerUnit = 100.0f;
        Vector2 pivot{0.5f, 0.5f};
    };

    explicit SpriteTextures(SDL_Renderer* renderer);
    ~SpriteTextures();
    SpriteTextures(const SpriteTextures&) = delete;
    SpriteTextures& operator=(const SpriteTextures&) = delete;

    // The picture of `key`, or none (yet).
    const Picture* Find(const std::string& key);

    // A white rounded square with soft edges, tinted to draw placeholders.
    SDL_Texture* Rounded();

private:
    enum class State { Loading, Ready, None };
    struct Entry {
        State state = State::None;
        AssetHandle<Sprite> handle;
        Picture picture;
    };

    SDL_Renderer* _renderer;
    SDL_Texture* _rounded = nullptr;
    std::unordered_map<std::string, Entry> _entries;
};

} // namespace engine
