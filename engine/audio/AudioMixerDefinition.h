#pragma once

#include "engine/json/JsonRecord.h"

#include <string>
#include <vector>

namespace engine {

// A group of the mixer as the content file writes it. The first group is the root; every other names a parent
// written before it.
struct AudioMixerGroupDefinition {
    std::string name;
    std::string parent;
    // The group's own volume in decibels while no exposed parameter sets it.
    float volume = 0.0f;

    ENGINE_RECORD(AudioMixerGroupDefinition, name, parent, volume)
};

// A volume parameter exposed by name: it holds the decibels of the group it names, within [min, max].
struct AudioMixerParameterDefinition {
    std::string name;
    std::string group;
    float value = 0.0f;
    float min = -80.0f;
    float max = 20.0f;

    ENGINE_RECORD(AudioMixerParameterDefinition, name, group, value, min, max)
};

struct AudioMixerDefinition {
    std::string name;
    std::vector<AudioMixerGroupDefinition> groups;
    std::vector<AudioMixerParameterDefinition> exposedParameters;

    ENGINE_RECORD(AudioMixerDefinition, name, groups, exposedParameters)
};

} // namespace engine
