#pragma once

namespace engine {

// Registers the asset catalogue's loaders of kind "Sprite" (engine::Sprite: the image file must exist; params
// "pixelsPerUnit" and "pivot" [x, y] are optional), "PlaceholderSprite" (an engine::Sprite without an image, which
// the window draws as a placeholder; the same optional params), "ArtSprite" (a picture drawn into the build's art
// folder, `file` relative to it; the image is not read here, and its params may add "size" [w, h] in world units and
// "frames" with "frameSeconds" for a strip of frames) and "SpriteLibrary" (engine::SpriteLibraryAsset from
// its JSON file or, for an entry without a file, from the library document in its params).
void RegisterSpriteAssetLoaders();

} // namespace engine
