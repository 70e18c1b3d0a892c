/*
 * Links the catalogue kind "AudioClip" to AudioClip::LoadWav, which gets the entry's key and the
 * resolved file path.
 */
#include "engine/audio/AudioAssetLoaders.h"

#include "engine/assets/Assets.h"
#include "engine/audio/AudioClip.h"

namespace engine {

void RegisterAudioAssetLoaders() {
    Assets::RegisterLoader<AudioClip>("AudioClip", [](const AssetEntry& entry, const std::string& filePath) {
        return AudioClip::LoadWav(entry.key, filePath);
    });
}

} // namespace engine
