/*
 * On start, looks up the mixer groups for the chosen name through the sound controller and sends
 * each audio source on the object to the first one whose name matches exactly.
 */
#include "vantor/Sound/AssignAudioOutputChannel.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/log/Format.h"
#include "engine/log/Log.h"

namespace Vantor::Sound {

void AssignAudioOutputChannel::Start() {
    const std::vector<engine::AudioSource*> sources = gameObject().GetComponents<engine::AudioSource>();
    if (sources.empty()) {
        engine::Log::Error("That object don't have any audio source, can't change it's output");
        // With nothing to route, the component removes itself; the object stays.
        engine::Object::Destroy(this);
        return;
    }

    // Without a sound controller there is no mixer to find a group in: the same as a mixer without the group.
    SoundController* controller = SoundController::Instance();
    const auto groups =
        controller ? controller->FindMatchingGroups(group) : std::vector<std::shared_ptr<engine::AudioMixerGroup>>{};
    // No return is needed here, since the loop below does nothing on an empty list.
    if (groups.empty())
        engine::Log::Error(engine::Format("Could not find any group called {0}", SoundController::ToString(group)));

    const std::string_view name = SoundController::ToString(group);
    for (const auto& found : groups) {
        // The lookup's results are compared by full name, and sources keep their output when none
        // is equal.
        if (found->name() != name)
            continue;
        for (engine::AudioSource* source : sources)
            source->SetOutputAudioMixerGroup(found);
        return;
    }
}

} // namespace Vantor::Sound
