#pragma once

#include <memory>
#include <string>

namespace engine {

class AudioMixer;

// A group of a mixer: a named bus with a volume in decibels, under its parent. Sources that output to it are heard
// at the product of the volumes along its path. Groups belong to their mixer and are made only by it.
class AudioMixerGroup {
public:
    const std::string& name() const { return _name; }
    // The names from the root down, joined by "/": "Master/SFXMaster/UI".
    const std::string& Path() const { return _path; }
    std::shared_ptr<AudioMixerGroup> Parent() const { return _parent.lock(); }
    // None once the mixer is gone.
    std::shared_ptr<AudioMixer> audioMixer() const { return _mixer.lock(); }
    float VolumeDecibels() const { return _volumeDb; }

private:
    friend class AudioMixer;
    AudioMixerGroup(std::string name, std::string path, std::weak_ptr<AudioMixerGroup> parent,
                    std::weak_ptr<AudioMixer> mixer, float volumeDb)
        : _name(std::move(name)), _path(std::move(path)), _parent(std::move(parent)), _mixer(std::move(mixer)),
          _volumeDb(volumeDb) {}

    std::string _name;
    std::string _path;
    std::weak_ptr<AudioMixerGroup> _parent;
    std::weak_ptr<AudioMixer> _mixer;
    float _volumeDb;
};

} // namespace engine
