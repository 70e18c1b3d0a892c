#pragma once

#include <cstdint>
#include <memory>
#include <string>

namespace engine {

enum class AudioDataLoadState { Unloaded, Loading, Loaded, Failed };

// A sound known by its catalogue key: its length in seconds, the file its samples are in and whether they are
// loaded. Headless, a clip is its header; a backend that makes sound reads the samples from the file.
class AudioClip {
public:
    AudioClip(std::string key, float lengthSeconds, std::string filePath = {},
              AudioDataLoadState loadState = AudioDataLoadState::Loaded);

    // A clip of the given length without a file (generated sounds, tests).
    static std::shared_ptr<AudioClip> Create(std::string key, float lengthSeconds);
    // A clip whose length comes from the header of a WAV file; none (with a logged error) when the file is missing,
    // unreadable or no WAV.
    static std::shared_ptr<AudioClip> LoadWav(std::string key, const std::string& filePath);

    const std::string& key() const { return _key; }
    const std::string& name() const { return _key; }
    float length() const { return _length; }
    const std::string& filePath() const { return _filePath; }
    AudioDataLoadState loadState() const { return _loadState; }
    void SetLoadState(AudioDataLoadState state) { _loadState = state; }

    int channels() const { return _channels; }
    int frequency() const { return _frequency; }
    std::uint64_t samples() const { return _samples; }

private:
    std::string _key;
    float _length;
    std::string _filePath;
    AudioDataLoadState _loadState;
    int _channels = 0;
    int _frequency = 0;
    std::uint64_t _samples = 0;
};

} // namespace engine
