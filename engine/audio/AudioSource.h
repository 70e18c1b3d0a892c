#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixerGroup.h"
#include "engine/core/Component.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace engine {

// Plays clips on its object: one clip at a time with Play, any number of one-shots on top. Playback runs on the
// unscaled clock (a time scale of 0 does not hold sounds), so a clip that does not loop has played out once its
// length divided by the pitch has passed in unscaled time, and isPlaying is false from then on. Disabling the source
// or its object stops it.
class AudioSource : public Component {
public:
    static constexpr float MinPitch = 0.0f;
    static constexpr float MaxPitch = 3.0f;

    AudioSource();
    ~AudioSource() override;

    const std::shared_ptr<AudioClip>& clip() const { return _clip; }
    // Another clip stops the one that plays.
    void SetClip(std::shared_ptr<AudioClip> clip);
    const std::shared_ptr<AudioMixerGroup>& outputAudioMixerGroup() const { return _output; }
    // None outputs past the mixer, at the source's own volume.
    void SetOutputAudioMixerGroup(std::shared_ptr<AudioMixerGroup> group) { _output = std::move(group); }
    bool loop() const { return _loop; }
    void SetLoop(bool loop);
    float volume() const { return _volume; }
    // Clamped to [0, 1].
    void SetVolume(float volume);
    float pitch() const { return _pitch; }
    // Clamped to [MinPitch, MaxPitch]; the playback speed.
    void SetPitch(float pitch);
    bool mute() const { return _mute; }
    void SetMute(bool mute) { _mute = mute; }

    // Plays `clip` from its start (again, if it already plays or is paused). Nothing without a clip; a source that
    // is not active and enabled logs a warning and plays nothing.
    void Play();
    // Ends the clip and every one-shot.
    void Stop();
    void Pause();
    void UnPause();
    // Plays a clip once over whatever plays, at the source's volume times `volumeScale`; `clip` stays as it is.
    void PlayOneShot(std::shared_ptr<AudioClip> clip, float volumeScale = 1.0f);

    // True while the clip or a one-shot sounds (not while paused).
    bool isPlaying() const;
    // Seconds into the clip (within the loop for a looping clip); 0 with nothing playing or paused.
    float time() const;
    // Moves the playing or paused clip to that second (clamped to the clip).
    void SetTime(float seconds);

    // The linear gain a voice of the source is heard at now.
    float CurrentGain(float volumeScale = 1.0f) const;

    // The audio system, once per frame: ends the voices that have played out and passes on changed gains.
    void SyncVoices();

    void OnDisable() override;
    void OnDestroy() override;

private:
    struct Voice {
        std::uint64_t id = 0;
        std::shared_ptr<AudioClip> clip;
        bool loop = false;
        bool oneShot = false;
        float volumeScale = 1.0f;
        // Seconds into the clip at `resumedAtNs`, counted without wrapping.
        double basePosition = 0.0;
        std::int64_t resumedAtNs = 0;
        bool paused = false;
        float sentGain = 1.0f;
    };

    double Position(const Voice& voice) const;
    bool HasPlayedOut(const Voice& voice) const;
    void Rebase(Voice& voice) const;
    void StartVoice(Voice& voice);
    void EndVoice(const Voice& voice);
    std::vector<Voice*> AllVoices();

    std::shared_ptr<AudioClip> _clip;
    std::shared_ptr<AudioMixerGroup> _output;
    bool _loop = false;
    float _volume = 1.0f;
    float _pitch = 1.0f;
    bool _mute = false;
    std::optional<Voice> _main;
    std::vector<Voice> _oneShots;
};

} // namespace engine
