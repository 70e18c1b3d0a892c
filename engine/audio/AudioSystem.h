#pragma once

#include "engine/audio/AudioMixer.h"
#include "engine/audio/IAudioBackend.h"

#include <cstdint>
#include <memory>
#include <string_view>

namespace engine {

class AudioSource;

// The process-wide side of audio: the backend that makes the sound (a NullAudioBackend until the window sets a real
// one), the main mixer read from content, and the books of live audio sources. The frame loop calls Update once per
// frame so the backend hears of volume changes and of clips that have played out.
class AudioSystem {
public:
    static constexpr std::string_view MainMixerFile = "engine/AudioMixer.json";

    static IAudioBackend& Backend();
    // None puts a fresh NullAudioBackend back.
    static void SetBackend(std::shared_ptr<IAudioBackend> backend);

    // The mixer of the content file, read on first use; none (logged once) when the file cannot be read.
    static std::shared_ptr<AudioMixer> MainMixer();
    static void SetMainMixer(std::shared_ptr<AudioMixer> mixer);

    // Once per frame, after the routine pass: every live source ends the voices that have played out and passes
    // changed gains on to the backend.
    static void Update();

    // Used by the audio sources.
    static std::uint64_t NewVoiceId();
    static void Register(AudioSource* source);
    static void Unregister(AudioSource* source);
};

} // namespace engine
