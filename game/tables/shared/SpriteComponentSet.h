#pragma once

#include "engine/json/JsonRecord.h"

#include <string>

// What the facility rows tell a world object's sprite sets; the sprite sets themselves belong to the world objects.
namespace SpriteComponentSet {

// One sprite library of an object's look, by its key in the asset catalogue, and whether it is drawn mirrored.
struct SpriteLibrarySetting {
    std::string assetReference;
    bool flipX = false;

    bool operator==(const SpriteLibrarySetting&) const = default;
    ENGINE_RECORD(SpriteLibrarySetting, assetReference, flipX)
};

} // namespace SpriteComponentSet
