/*
 * Builds a tree of volume groups from a definition and lets named parameters change the groups'
 * volumes at run time. LoadFile passes its text to Parse, Parse passes the record to Create, and
 * Create builds only what Validate has accepted, so the later code relies on those checks instead
 * of repeating them. A parameter stores its range, its default and the index of its group, while
 * the current value lives only in the group. EffectiveGain reads it from there, together with the
 * volumes of the parent groups.
 */
#include "engine/audio/AudioMixer.h"

#include "engine/json/Json.h"
#include "engine/log/Format.h"
#include "engine/log/Log.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>

namespace engine {
namespace {

// Returns false so that Validate can log and refuse in a single return statement.
bool Refuse(std::string_view mixerName, std::string_view reason) {
    Log::Error(Format("AudioMixer::Create: mixer '{0}' refused: {1}", mixerName, reason));
    return false;
}

bool Validate(const AudioMixerDefinition& def) {
    if (def.groups.empty())
        return Refuse(def.name, "it has no groups");
    for (std::size_t i = 0; i < def.groups.size(); ++i) {
        const auto& g = def.groups[i];
        // The slash separates the parts of a group path, so a name containing one would make paths
        // ambiguous.
        if (g.name.empty() || g.name.find('/') != std::string::npos)
            return Refuse(def.name, Format("group {0} has an empty name or one with '/'", i));
        if (!std::isfinite(g.volume))
            return Refuse(def.name, Format("group '{0}' has no finite volume", g.name));
        auto before = def.groups.begin() + static_cast<std::ptrdiff_t>(i);
        if (std::any_of(def.groups.begin(), before, [&](const auto& o) { return o.name == g.name; }))
            return Refuse(def.name, Format("group '{0}' is defined twice", g.name));
        if (i == 0 && !g.parent.empty())
            return Refuse(def.name, Format("the first group '{0}' must be the root", g.name));
        // Parents must come earlier in the list. This rules out cycles, leaves the first group as
        // the only root and lets Create link the groups in a single pass.
        if (i > 0 && std::none_of(def.groups.begin(), before, [&](const auto& o) { return o.name == g.parent; }))
            return Refuse(def.name, Format("group '{0}' names no parent defined before it", g.name));
    }
    for (std::size_t i = 0; i < def.exposedParameters.size(); ++i) {
        const auto& p = def.exposedParameters[i];
        if (p.name.empty())
            return Refuse(def.name, Format("parameter {0} has no name", i));
        auto before = def.exposedParameters.begin() + static_cast<std::ptrdiff_t>(i);
        if (std::any_of(def.exposedParameters.begin(), before, [&](const auto& o) { return o.name == p.name; }))
            return Refuse(def.name, Format("parameter '{0}' is defined twice", p.name));
        // Two parameters on one group would overwrite each other, as both would write the same
        // volume.
        if (std::any_of(def.exposedParameters.begin(), before, [&](const auto& o) { return o.group == p.group; }))
            return Refuse(def.name, Format("group '{0}' has a second volume parameter '{1}'", p.group, p.name));
        if (std::none_of(def.groups.begin(), def.groups.end(), [&](const auto& g) { return g.name == p.group; }))
            return Refuse(def.name, Format("parameter '{0}' names no group", p.name));
        // A range with min equal to max is allowed, and so is a value outside the range, which
        // Create clamps. Ordered bounds are a precondition of std::clamp.
        if (!std::isfinite(p.min) || !std::isfinite(p.max) || p.min > p.max || !std::isfinite(p.value))
            return Refuse(def.name, Format("parameter '{0}' has no proper range or value", p.name));
    }
    return true;
}

} // namespace

std::shared_ptr<AudioMixer> AudioMixer::Create(const AudioMixerDefinition& definition) {
    if (!Validate(definition))
        return nullptr;
    auto mixer = std::make_shared<AudioMixer>(Passkey{});
    mixer->_name = definition.name;
    for (const auto& g : definition.groups) {
        std::shared_ptr<AudioMixerGroup> parent;
        // The root's empty parent matches nothing, since group names are never empty, and so its
        // path is just its own name.
        for (const auto& existing : mixer->_groups)
            if (existing->name() == g.parent)
                parent = existing;
        std::string path = parent ? parent->Path() + "/" + g.name : g.name;
        mixer->_groups.push_back(
            std::shared_ptr<AudioMixerGroup>(new AudioMixerGroup(g.name, std::move(path), parent, mixer, g.volume)));
    }
    for (const auto& p : definition.exposedParameters) {
        std::size_t index = 0;
        // Needs no end check, because Validate has made sure that the group exists.
        while (mixer->_groups[index]->name() != p.group)
            ++index;
        const float value = std::clamp(p.value, p.min, p.max);
        mixer->_parameters.push_back(Parameter{p.name, index, value, p.min, p.max});
        // The parameter's start value replaces the volume the group was defined with. A value of 5
        // in the range -80 to 0 starts at 0, and ClearFloat later returns to that clamped value.
        mixer->_groups[index]->_volumeDb = value;
    }
    return mixer;
}

std::shared_ptr<AudioMixer> AudioMixer::Parse(std::string_view json) {
    auto result = Json::FromJson<AudioMixerDefinition>(json, JsonMode::Strict);
    if (!result.ok()) {
        Log::Error("AudioMixer::Parse: the mixer definition is no proper JSON record");
        return nullptr;
    }
    return Create(result.value);
}

std::shared_ptr<AudioMixer> AudioMixer::LoadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        Log::Error(Format("AudioMixer::LoadFile: cannot read '{0}'", path));
        return nullptr;
    }
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return Parse(text);
}

// Matches subPath as a prefix of the full path or of any rest that starts after a slash. For
// "Master/Music/Ambient", both "Mus" and "Music/Amb" match but "usic" does not. An empty subPath
// matches every group, and the result keeps the order of definition.
AudioMixer::GroupList AudioMixer::FindMatchingGroups(std::string_view subPath) const {
    GroupList found;
    for (const auto& group : _groups) {
        std::string_view path = group->Path();
        bool matches = path.substr(0, subPath.size()) == subPath;
        for (std::size_t slash = path.find('/'); !matches && slash != std::string_view::npos;
             slash = path.find('/', slash + 1))
            matches = path.substr(slash + 1, subPath.size()) == subPath;
        if (matches)
            found.push_back(group);
    }
    return found;
}

const AudioMixer::Parameter* AudioMixer::FindParameter(std::string_view name) const {
    for (const auto& p : _parameters)
        if (p.name == name)
            return &p;
    return nullptr;
}

// False means an unknown name or a value that is not finite; a value outside the range is clamped
// and still returns true. NaN has to be stopped here because std::clamp would let it through.
bool AudioMixer::SetFloat(std::string_view name, float value) {
    const Parameter* p = FindParameter(name);
    if (!p || !std::isfinite(value))
        return false;
    _groups[p->group]->_volumeDb = std::clamp(value, p->min, p->max);
    return true;
}

bool AudioMixer::GetFloat(std::string_view name, float& value) const {
    const Parameter* p = FindParameter(name);
    if (!p)
        return false;
    // Read from the group itself, so it gives the clamped value, not the one passed to SetFloat.
    // On failure the caller's variable is left alone.
    value = _groups[p->group]->_volumeDb;
    return true;
}

bool AudioMixer::ClearFloat(std::string_view name) {
    const Parameter* p = FindParameter(name);
    if (!p)
        return false;
    _groups[p->group]->_volumeDb = p->defaultValue;
    return true;
}

std::vector<std::string> AudioMixer::ExposedParameterNames() const {
    std::vector<std::string> names;
    for (const auto& p : _parameters)
        names.push_back(p.name);
    return names;
}

// Decibels add up where linear gains would multiply: a group at -6 under a parent at -14 gives
// -20, a gain of 0.1. Silence is tracked separately, so that one silent group in the chain mutes
// the result even when another group's boost lifts the sum above the threshold.
float AudioMixer::EffectiveGain(const AudioMixerGroup& group) const {
    float decibels = group.VolumeDecibels();
    bool silent = decibels <= SilenceDecibels;
    for (auto g = group.Parent(); g; g = g->Parent()) {
        decibels += g->VolumeDecibels();
        silent = silent || g->VolumeDecibels() <= SilenceDecibels;
    }
    return silent ? 0.0f : DecibelsToLinear(decibels);
}

float AudioMixer::DecibelsToLinear(float decibels) {
    // Amplitude scale, where 20 dB is a factor of ten: 0 gives 1 and -20 gives 0.1.
    return std::pow(10.0f, decibels / 20.0f);
}

} // namespace engine
