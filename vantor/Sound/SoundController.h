#pragma once

#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioMixerGroup.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Vantor::Sound {

// The one owner of the audio mixer for the whole run: sets the volume of a mixer group from a linear value, and
// mutes a group and restores it. The first controller made becomes the instance and survives scene loads; any later
// one destroys its own object.
class SoundController : public engine::Component {
public:
    static constexpr std::string_view TypeName = "Vantor.Sound.SoundController";

    // Each name is the name of a mixer group and, followed by "Volume", of that group's exposed parameter.
    enum class MixerGroup : std::int32_t {
        Master = 0,
        BGM = 1,
        SFXMaster = 2,
        SFXUnducked = 3,
        SFX = 4,
        UI = 5,
    };

    // A muted group with the level (in decibels) it had before.
    struct GroupVolume {
        MixerGroup group;
        float volume;
        GroupVolume(MixerGroup group, float volume) : group(group), volume(volume) {}
    };

    // The bounds of a linear volume: 0 dB and -80 dB.
    static constexpr float MAX_VOLUME = 1.0f;
    static constexpr float MIN_VOLUME = 0.0001f;

    // The mixer; the engine's main mixer when none is given before the controller awakes.
    std::shared_ptr<engine::AudioMixer> mixer;

    static SoundController* Instance();
    bool IsInitialized() const { return _isInitialized; }

    void Awake() override;

    // Applies both volumes on every call (each scene main calls it with the stored preferences).
    void Initialize(float bgmVolume, float sfxVolume);
    // Writes the decibels of the linear `value` (clamped to [MIN_VOLUME, MAX_VOLUME]) to the group's parameter.
    void SetVolume(MixerGroup group, float value);
    static std::string GetVolumeName(MixerGroup group);
    std::vector<std::shared_ptr<engine::AudioMixerGroup>> FindMatchingGroups(MixerGroup group) const;
    // The first matching group whose name is exactly the enum name; none otherwise.
    std::shared_ptr<engine::AudioMixerGroup> FindGroup(MixerGroup group) const;
    // Silences the group, remembering its level; a group already muted keeps the level of the first mute.
    void Mute(MixerGroup group);
    // Puts a muted group back to the level it had; nothing for a group that is not muted.
    void UnlockMute(MixerGroup group);

    static float ToDecibels(float value);
    static std::string_view ToString(MixerGroup group);
    const std::vector<GroupVolume>& MutedGroups() const { return _listMute; }

private:
    static engine::Handle<SoundController>& InstanceSlot();

    std::vector<GroupVolume> _listMute;
    bool _isInitialized = false;
};

} // namespace Vantor::Sound
