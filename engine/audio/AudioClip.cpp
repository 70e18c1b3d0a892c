/*
 * Builds clips either from a given length or from a WAV file's header, from which LoadWav also
 * fills in channels, rate and sample count. No sample data is read here.
 */
#include "engine/audio/AudioClip.h"

#include "engine/audio/WavHeader.h"
#include "engine/log/Format.h"
#include "engine/log/Log.h"

#include <cmath>

namespace engine {

// A NaN, infinite, zero or negative length becomes 0, so length() is finite and never negative.
AudioClip::AudioClip(std::string key, float lengthSeconds, std::string filePath, AudioDataLoadState loadState)
    : _key(std::move(key)), _length(std::isfinite(lengthSeconds) && lengthSeconds > 0.0f ? lengthSeconds : 0.0f),
      _filePath(std::move(filePath)), _loadState(loadState) {}

std::shared_ptr<AudioClip> AudioClip::Create(std::string key, float lengthSeconds) {
    return std::make_shared<AudioClip>(std::move(key), lengthSeconds);
}

std::shared_ptr<AudioClip> AudioClip::LoadWav(std::string key, const std::string& filePath) {
    WavHeader header;
    std::string error;
    if (!WavHeader::ReadFile(filePath, header, error)) {
        // Logged before the key is moved into the clip below; afterwards it would be empty or
        // unspecified.
        Log::Error(Format("AudioClip::LoadWav: cannot load clip '{0}' from '{1}': {2}", key, filePath, error));
        return nullptr;
    }
    auto clip = std::make_shared<AudioClip>(std::move(key), static_cast<float>(header.LengthSeconds()), filePath);
    clip->_channels = header.channels;
    clip->_frequency = static_cast<int>(header.sampleRate);
    clip->_samples = header.SampleFrames();
    return clip;
}

} // namespace engine
