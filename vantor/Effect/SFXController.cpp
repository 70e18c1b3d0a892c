/*
 * Plays named clips over each other on one audio source. Awake indexes the clips by their own
 * names and passes over null entries, so a clip added to audioClips later is not found by Play.
 */
#include "vantor/Effect/SFXController.h"

#include "engine/core/GameObject.h"
#include "engine/log/Format.h"
#include "engine/log/Log.h"

void SFXController::Awake() {
    if (!audioSource.Get())
        audioSource = engine::Handle<engine::AudioSource>(GetComponent<engine::AudioSource>());
    for (const auto& clip : audioClips)
        // Two clips of one name: the first listed is the one played.
        if (clip)
            _dicSfx.emplace(clip->name(), clip);
}

void SFXController::Play(const std::string& name) {
    auto it = _dicSfx.find(name);
    if (it == _dicSfx.end()) {
        engine::Log::Warning(engine::Format("{0}::{1}: Can't find effect. name({2})", TypeName, "Play", name));
        return;
    }
    // Without a source a known clip is passed over with no log entry.
    if (engine::AudioSource* source = audioSource.Get())
        source->PlayOneShot(it->second);
}

void SFXController::Stop() {
    if (engine::AudioSource* source = audioSource.Get())
        source->Stop();
}
