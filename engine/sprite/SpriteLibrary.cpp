/*
 * Serves sprite keys from a shared asset and, when that asset is swapped, refreshes the resolvers
 * that read from it.
 */
#include "engine/sprite/SpriteLibrary.h"

#include "engine/core/GameObject.h"
#include "engine/sprite/SpriteResolver.h"

namespace engine {

void SpriteLibrary::SetSpriteLibraryAsset(std::shared_ptr<SpriteLibraryAsset> asset) {
    _asset = std::move(asset);
    // Runs after the swap, so the resolvers that pick again read the new asset.
    for (SpriteResolver* resolver : gameObject().GetComponentsInChildren<SpriteResolver>(true))
        if (!resolver->GetCategory().empty() && resolver->FindLibrary() == this)
            resolver->ResolveSpriteToSpriteRenderer();
}

std::string SpriteLibrary::GetSprite(const std::string& category, const std::string& label) const {
    return _asset ? _asset->GetSprite(category, label) : std::string();
}

} // namespace engine
