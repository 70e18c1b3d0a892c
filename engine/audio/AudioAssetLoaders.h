#pragma once

namespace engine {

// Teaches the asset catalogue to load entries of kind "AudioClip": the clip's length comes from the header of its
// WAV file, and a missing or unreadable file fails the load with a logged error. Call once at start-up (again is
// harmless).
void RegisterAudioAssetLoaders();

} // namespace engine
