/*
 * Holds the audio state of the process in one lazily made object that the static methods share.
 * Sources register themselves and draw voice ids here, then talk to the current backend directly;
 * Update walks the registered sources to sync their voices.
 */
#include "engine/audio/AudioSystem.h"

#include "engine/audio/AudioSource.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/core/Paths.h"
#include "engine/events/ProcessReset.h"

#include <algorithm>
#include <string>
#include <vector>

namespace engine {
namespace {

struct AudioState {
    std::shared_ptr<IAudioBackend> backend = std::make_shared<NullAudioBackend>();
    std::shared_ptr<AudioMixer> mainMixer;
    // Tells a mixer not yet asked for from one that failed to load, so a bad file is tried once
    // and not at each call.
    bool mainMixerRead = false;
    std::uint64_t nextVoiceId = 1;
    std::vector<AudioSource*> sources;
};

AudioState& State() {
    // Never destroyed: sources may unregister while the process shuts down.
    static AudioState* state = new AudioState();
    static const int resetId = ProcessReset::Register([] {
        // Sources that are still alive will not register again, so their list is carried over the
        // reset while the backend, mixer and id counter start afresh.
        std::vector<AudioSource*> sources = std::move(state->sources);
        *state = AudioState{};
        state->sources = std::move(sources);
    });
    static_cast<void>(resetId);
    return *state;
}

} // namespace

// The reference is good only until the backend is replaced or the state is reset, so fetch it anew
// for each use.
IAudioBackend& AudioSystem::Backend() {
    return *State().backend;
}

void AudioSystem::SetBackend(std::shared_ptr<IAudioBackend> backend) {
    State().backend = backend ? std::move(backend) : std::make_shared<NullAudioBackend>();
}

std::shared_ptr<AudioMixer> AudioSystem::MainMixer() {
    AudioState& s = State();
    if (!s.mainMixer && !s.mainMixerRead) {
        s.mainMixerRead = true;
        s.mainMixer = AudioMixer::LoadFile(Paths::Content(std::string(MainMixerFile)));
    }
    return s.mainMixer;
}

void AudioSystem::SetMainMixer(std::shared_ptr<AudioMixer> mixer) {
    AudioState& s = State();
    s.mainMixer = std::move(mixer);
    // Also set for a null mixer, which then stays null instead of bringing the content file back.
    s.mainMixerRead = true;
}

void AudioSystem::Update() {
    // A copy: nothing a source does here adds or removes sources, but the books must not move under the loop.
    const std::vector<AudioSource*> sources = State().sources;
    for (AudioSource* source : sources)
        if (source->IsAlive())
            source->SyncVoices();
}

std::uint64_t AudioSystem::NewVoiceId() {
    return State().nextVoiceId++;
}

void AudioSystem::Register(AudioSource* source) {
    State().sources.push_back(source);
}

void AudioSystem::Unregister(AudioSource* source) {
    std::erase(State().sources, source);
}

} // namespace engine
