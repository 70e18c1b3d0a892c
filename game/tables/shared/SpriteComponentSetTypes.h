#pragma once

#include "engine/assets/AssetReference.h"
#include "engine/json/JsonRecord.h"

// What the facility rows tell a world object's sprite sets. The world's SpriteComponentSet derives from this, so
// `SpriteComponentSetTypes::SpriteLibrarySetting` and `SpriteComponentSet::SpriteLibrarySetting` name one type.
struct SpriteComponentSetTypes {
    // One sprite library of an object's look, by its catalogue reference, and whether it is drawn mirrored. Copies
    // of a row's setting share the reference's last load, so the sets that show one row load its library once.
    struct SpriteLibrarySetting {
        engine::AssetReference assetReference;
        bool flipX = false;

        bool operator==(const SpriteLibrarySetting&) const = default;
        ENGINE_RECORD(SpriteLibrarySetting, assetReference, flipX)
    };
};
