#pragma once

namespace engine {

// Teaches the asset catalogue to load entries of kind "AnimatorController" (an AnimatorControllerAsset read from the
// entry's JSON file, named by the entry's key); a file that is missing or does not build fails the load with logged
// errors. Call once at start-up (again is harmless).
void RegisterAnimationAssetLoaders();

} // namespace engine
