#pragma once

#include "engine/audio/IAudioBackend.h"

#include <cstdint>
#include <map>
#include <vector>

namespace engine {

// A backend without sound: it records what would be played, so headless runs and tests can see it.
class NullAudioBackend final : public IAudioBackend {
public:
    enum class Call { Start, Stop, Pause, Resume, Gain, Pitch, Loop, Seek };

    struct Record {
        Call call;
        std::uint64_t voiceId;
        // The voice as it stood after the call.
        AudioVoice voice;
    };

    struct ActiveVoice {
        AudioVoice voice;
        bool paused = false;
    };

    void StartVoice(const AudioVoice& voice) override;
    void StopVoice(std::uint64_t voiceId) override;
    void PauseVoice(std::uint64_t voiceId) override;
    void ResumeVoice(std::uint64_t voiceId) override;
    void SetVoiceGain(std::uint64_t voiceId, float gain) override;
    void SetVoicePitch(std::uint64_t voiceId, float pitch) override;
    void SetVoiceLoop(std::uint64_t voiceId, bool loop) override;
    void SeekVoice(std::uint64_t voiceId, double seconds) override;

    // Every call in order.
    const std::vector<Record>& Records() const { return _records; }
    // The voices started and not yet stopped, by id.
    const std::map<std::uint64_t, ActiveVoice>& ActiveVoices() const { return _active; }
    // The voices started so far, in order (one entry per start).
    std::vector<AudioVoice> Started() const;
    void ClearRecords() { _records.clear(); }

private:
    void Note(Call call, std::uint64_t voiceId);

    std::vector<Record> _records;
    std::map<std::uint64_t, ActiveVoice> _active;
};

} // namespace engine
