#include "engine/sprite/SpriteAssetLoaders.h"

#include "engine/assets/Assets.h"
#include "engine/log/Format.h"
#include "engine/log/Log.h"
#include "engine/sprite/Sprite.h"
#include "engine/sprite/SpriteLibraryAsset.h"

#include <filesystem>
#include <system_error>

namespace engine {
namespace {

std::shared_ptr<Sprite> LoadSprite(const AssetEntry& entry, const std::string& filePath) {
    std::error_code error;
    if (!std::filesystem::is_regular_file(filePath, error)) {
        Log::Error(Format("Sprite::Load: {0} has no image at {1}", entry.key, filePath));
        return nullptr;
    }
    auto sprite = std::make_shared<Sprite>();
    sprite->key = entry.key;
    sprite->file = filePath;
    const JsonValue& params = entry.params;
    if (params.is_object()) {
        auto ppu = params.find("pixelsPerUnit");
        if (ppu != params.end() && ppu->is_number() && ppu->get<double>() > 0.0)
            sprite->pixelsPerUnit = ppu->get<float>();
        auto pivot = params.find("pivot");
        if (pivot != params.end() && pivot->is_array() && pivot->size() == 2 && (*pivot)[0].is_number() &&
            (*pivot)[1].is_number())
            sprite->pivot = Vector2{(*pivot)[0].get<float>(), (*pivot)[1].get<float>()};
    }
    return sprite;
}

} // namespace

void RegisterSpriteAssetLoaders() {
    Assets::RegisterLoader<Sprite>("Sprite", LoadSprite);
    Assets::RegisterLoader<SpriteLibraryAsset>("SpriteLibrary", [](const AssetEntry&, const std::string& filePath) {
        return SpriteLibraryAsset::LoadFile(filePath);
    });
}

} // namespace engine
