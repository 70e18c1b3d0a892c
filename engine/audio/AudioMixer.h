#pragma once

#include "engine/audio/AudioMixerDefinition.h"
#include "engine/audio/AudioMixerGroup.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// A tree of groups with volume parameters exposed by name, in decibels. Made from a definition (usually the content
// file "engine/AudioMixer.json"); a definition that does not make a proper tree is refused with a logged error.
class AudioMixer : public std::enable_shared_from_this<AudioMixer> {
public:
    using GroupList = std::vector<std::shared_ptr<AudioMixerGroup>>;

    static std::shared_ptr<AudioMixer> Create(const AudioMixerDefinition& definition);
    static std::shared_ptr<AudioMixer> Parse(std::string_view json);
    static std::shared_ptr<AudioMixer> LoadFile(const std::string& path);

    const std::string& name() const { return _name; }
    // Every group, root first, in the order of the definition.
    const GroupList& Groups() const { return _groups; }

    // The groups whose path, read from its start or from just after one of its "/", begins with `subPath`, in the
    // order of the definition: "SFX" finds "Master/SFXMaster", its children and "Master/SFXMaster/SFX";
    // "Master/BGM" finds that group alone; the empty sub path finds every group.
    GroupList FindMatchingGroups(std::string_view subPath) const;

    // Sets an exposed parameter, clamped to its range. False (and nothing changes) for an unknown name or a value
    // that is not a finite number.
    bool SetFloat(std::string_view name, float value);
    // The parameter's current value; false for an unknown name, leaving `value` as it was.
    bool GetFloat(std::string_view name, float& value) const;
    // Puts the parameter back to its defined value; false for an unknown name.
    bool ClearFloat(std::string_view name);
    std::vector<std::string> ExposedParameterNames() const;

    // A group at or below this level is silent, and so is everything under it.
    static constexpr float SilenceDecibels = -80.0f;

    // The linear gain a source in the group is heard at: the product of the volumes from the root down to it.
    float EffectiveGain(const AudioMixerGroup& group) const;

    static float DecibelsToLinear(float decibels);

    struct Passkey {
    private:
        friend class AudioMixer;
        Passkey() = default;
    };
    explicit AudioMixer(Passkey) {}

private:
    struct Parameter {
        std::string name;
        std::size_t group;
        float defaultValue;
        float min;
        float max;
    };
    const Parameter* FindParameter(std::string_view name) const;

    std::string _name;
    GroupList _groups;
    std::vector<Parameter> _parameters;
};

} // namespace engine
