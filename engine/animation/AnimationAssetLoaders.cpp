/*
 * Registers with Assets the loader for "AnimatorController" entries, which hands the file path and
 * the entry's key to AnimatorControllerAsset::LoadFile; it must run before such an asset is first
 * loaded.
 */
#include "engine/animation/AnimationAssetLoaders.h"

#include "engine/animation/AnimatorControllerAsset.h"
#include "engine/assets/Assets.h"

namespace engine {

void RegisterAnimationAssetLoaders() {
    Assets::RegisterLoader<AnimatorControllerAsset>("AnimatorController",
                                                    [](const AssetEntry& entry, const std::string& filePath) {
                                                        return AnimatorControllerAsset::LoadFile(filePath, entry.key);
                                                    });
}

} // namespace engine
