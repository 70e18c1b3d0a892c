#pragma once

namespace engine {

// Registers the asset catalogue's loaders of kind "Sprite" (engine::Sprite: the image file must exist; params
// "pixelsPerUnit" and "pivot" [x, y] are optional), "PlaceholderSprite" (an engine::Sprite without an image, which
// the window draws as a placeholder; the same optional params) and "SpriteLibrary" (engine::SpriteLibraryAsset from
// its JSON file or, for an entry without a file, from the library document in its params).
void RegisterSpriteAssetLoaders();

} // namespace engine
