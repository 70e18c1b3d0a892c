#pragma once

#include "engine/audio/AudioVoice.h"

#include <cstdint>

namespace engine {

// What makes the sound of the audio sources. Sources keep the timing themselves (a clip ends after its length in
// unscaled time whether or not a backend plays it), so a backend only follows: it is told when a voice starts,
// changes and ends. Called on the main thread only.
class IAudioBackend {
public:
    virtual ~IAudioBackend() = default;

    virtual void StartVoice(const AudioVoice& voice) = 0;
    // The voice has ended (stopped, or played out): forget it.
    virtual void StopVoice(std::uint64_t voiceId) = 0;
    virtual void PauseVoice(std::uint64_t voiceId) = 0;
    virtual void ResumeVoice(std::uint64_t voiceId) = 0;
    virtual void SetVoiceGain(std::uint64_t voiceId, float gain) = 0;
    virtual void SetVoicePitch(std::uint64_t voiceId, float pitch) = 0;
    virtual void SetVoiceLoop(std::uint64_t voiceId, bool loop) = 0;
    virtual void SeekVoice(std::uint64_t voiceId, double seconds) = 0;
};

} // namespace engine
