#pragma once

namespace engine {

// Registers the asset catalogue's loaders of kind "Sprite" (engine::Sprite: the image file must exist; params
// "pixelsPerUnit" and "pivot" [x, y] are optional) and "SpriteLibrary" (engine::SpriteLibraryAsset from its JSON).
void RegisterSpriteAssetLoaders();

} // namespace engine
