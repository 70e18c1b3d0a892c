#include "engine/sprite/SpriteAssetLoaders.h"

#include "engine/assets/Assets.h"
#include "engine/core/Paths.h"
#include "engine/log/Format.h"
#include "engine/log/Log.h"
#include "engine/sprite/Sprite.h"
#include "engine/sprite/SpriteLibraryAsset.h"

#include <filesystem>
#include <system_error>

namespace engine {
namespace {

void ReadSpriteParams(const AssetEntry& entry, Sprite& sprite) {
    const JsonValue& params = entry.params;
    if (params.is_object()) {
        auto ppu = params.find("pixelsPerUnit");
        if (ppu != params.end() && ppu->is_number() && ppu->get<double>() > 0.0)
            sprite.pixelsPerUnit = ppu->get<float>();
        auto pivot = params.find("pivot");
        if (pivot != params.end() && pivot->is_array() && pivot->size() == 2 && (*pivot)[0].is_number() &&
            (*pivot)[1].is_number())
            sprite.pivot = Vector2{(*pivot)[0].get<float>(), (*pivot)[1].get<float>()};
    }
}

std::shared_ptr<Sprite> LoadSprite(const AssetEntry& entry, const std::string& filePath) {
    std::error_code error;
    if (!std::filesystem::is_regular_file(filePath, error)) {
        Log::Error(Format("Sprite::Load: {0} has no image at {1}", entry.key, filePath));
        return nullptr;
    }
    auto sprite = std::make_shared<Sprite>();
    sprite->key = entry.key;
    sprite->file = filePath;
    ReadSpriteParams(entry, *sprite);
    return sprite;
}

// A sprite without an image: the window draws a placeholder for its key.
std::shared_ptr<Sprite> LoadPlaceholderSprite(const AssetEntry& entry, const std::string&) {
    auto sprite = std::make_shared<Sprite>();
    sprite->key = entry.key;
    ReadSpriteParams(entry, *sprite);
    return sprite;
}

// A picture drawn by scripts/make-art: its file is in the art folder of the build. Only the window reads the image,
// so a headless run (or a build whose art is not drawn yet) loads the key without touching the file.
std::shared_ptr<Sprite> LoadArtSprite(const AssetEntry& entry, const std::string&) {
    auto sprite = std::make_shared<Sprite>();
    sprite->key = entry.key;
    sprite->file = Paths::Art(entry.file);
    ReadSpriteParams(entry, *sprite);
    return sprite;
}

// A library comes from its file or, for an entry without one, from the document held in the entry's params.
std::shared_ptr<SpriteLibraryAsset> LoadSpriteLibrary(const AssetEntry& entry, const std::string& filePath) {
    if (!entry.file.empty())
        return SpriteLibraryAsset::LoadFile(filePath);
    if (!entry.params.is_object()) {
        Log::Error(Format("SpriteLibraryAsset::Load: {0} has neither a file nor a library in its params", entry.key));
        return nullptr;
    }
    return SpriteLibraryAsset::FromJsonText(entry.params.dump(), entry.key);
}

} // namespace

void RegisterSpriteAssetLoaders() {
    Assets::RegisterLoader<Sprite>("Sprite", LoadSprite);
    Assets::RegisterLoader<Sprite>("PlaceholderSprite", LoadPlaceholderSprite);
    Assets::RegisterLoader<Sprite>("ArtSprite", LoadArtSprite);
    Assets::RegisterLoader<SpriteLibraryAsset>("SpriteLibrary", LoadSpriteLibrary);
}

} // namespace engine
