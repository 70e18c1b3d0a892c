#pragma once

#include "engine/core/Component.h"
#include "engine/sprite/SpriteLibraryAsset.h"

#include <memory>
#include <string>

namespace engine {

// Holds the sprite library asset that the sprite resolvers on its object and below it pick their sprites from.
class SpriteLibrary : public Component {
public:
    const std::shared_ptr<SpriteLibraryAsset>& spriteLibraryAsset() const { return _asset; }
    // Takes another asset (or none) and lets every resolver that reads from this library, and has a category, pick
    // its sprite anew.
    void SetSpriteLibraryAsset(std::shared_ptr<SpriteLibraryAsset> asset);

    // The sprite key of category and label in the asset; empty without an asset or entry.
    std::string GetSprite(const std::string& category, const std::string& label) const;

private:
    std::shared_ptr<SpriteLibraryAsset> _asset;
};

} // namespace engine
