#pragma once

#include "engine/audio/IAudioBackend.h"

#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

struct Mix_Chunk;

namespace engine {

// Plays the audio sources' voices through the system's sound device, one mixer channel per voice. The sources keep
// the timing; this only follows their starts, stops, pauses, gains and seeks. A clip's samples are read from its
// file on first use and kept; a clip without a file, or with one that cannot be read (logged once), is a silent
// voice. A channel stays with its voice until the voice is stopped, even after its sound has played out, so a late
// stop never cuts off another voice's sound. Pitch is not changed: the mixer has no resampling per channel (logged
// once). A voice started part-way (or seeked), if looping, loops from that point.
class SdlAudioBackend : public IAudioBackend {
public:
    SdlAudioBackend() = default;
    ~SdlAudioBackend() override;
    SdlAudioBackend(const SdlAudioBackend&) = delete;
    SdlAudioBackend& operator=(const SdlAudioBackend&) = delete;

    // Starts the audio system and opens the device; false (logged) when there is none.
    bool Open();
    void Close();
    bool IsOpen() const { return _open; }

    void StartVoice(const AudioVoice& voice) override;
    void StopVoice(std::uint64_t voiceId) override;
    void PauseVoice(std::uint64_t voiceId) override;
    void ResumeVoice(std::uint64_t voiceId) override;
    void SetVoiceGain(std::uint64_t voiceId, float gain) override;
    void SetVoicePitch(std::uint64_t voiceId, float pitch) override;
    void SetVoiceLoop(std::uint64_t voiceId, bool loop) override;
    void SeekVoice(std::uint64_t voiceId, double seconds) override;

    // What the device is doing for a voice (tests): whether it has a channel that is playing, and whether that
    // channel is paused.
    bool HasVoice(std::uint64_t voiceId) const { return _voices.count(voiceId) != 0; }
    bool IsSounding(std::uint64_t voiceId) const;
    bool IsPaused(std::uint64_t voiceId) const;
    int ChannelOf(std::uint64_t voiceId) const;
    // The mixer volume (0..128) of a voice's channel; -1 for a silent voice.
    int VolumeOf(std::uint64_t voiceId) const;

private:
    // Frees only the chunk header: its samples belong to the chunk it points into.
    struct TailDeleter {
        void operator()(Mix_Chunk* chunk) const;
    };
    struct Voice {
        int channel = -1;
        Mix_Chunk* chunk = nullptr;
        // The part of the chunk after a start point, pointing into the chunk's samples.
        std::unique_ptr<Mix_Chunk, TailDeleter> tail;
        bool loop = false;
        bool paused = false;
        float gain = 1.0f;
    };

    Mix_Chunk* ChunkFor(const std::string& path, const std::string& key);
    int FreeChannel();
    void Play(Voice& voice, double startSeconds);
    void Silence(Voice& voice);

    bool _open = false;
    bool _pitchReported = false;
    std::map<std::string, Mix_Chunk*> _chunks;
    std::set<std::string> _unreadable;
    std::map<std::uint64_t, Voice> _voices;
    std::vector<std::uint64_t> _channelOwners;
};

} // namespace engine
