#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

// The short sounds of one object, found by the clip's name and played over each other on one audio source. Assemble
// it inside an engine::SpawnBatch so that the authored fields are set before it awakes.
class SFXController : public engine::Component {
public:
    static constexpr std::string_view TypeName = "SFXController";

    // Authored. An unset source is the one on the same object.
    engine::Handle<engine::AudioSource> audioSource;
    std::vector<std::shared_ptr<engine::AudioClip>> audioClips;

    void Awake() override;

    // Plays the clip of that name once, over whatever the source already plays.
    void Play(const std::string& name);
    // Stops the source and every sound on it.
    void Stop();

    engine::AudioSource* Source() const { return audioSource.Get(); }
    bool HasClip(const std::string& name) const { return _dicSfx.contains(name); }

private:
    std::map<std::string, std::shared_ptr<engine::AudioClip>> _dicSfx;
};
