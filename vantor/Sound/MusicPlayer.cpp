/*
 * Plays layered music by starting the stems' sources silently together and from then on changing
 * only their volumes. Awake settles which player is the instance, Start launches the routine that
 * hands the clips to the sources, and UpdateVolumes has to be called again and again for a fade to
 * advance.
 */
#include "vantor/Sound/MusicPlayer.h"

#include "engine/core/GameObject.h"
#include "engine/events/ProcessReset.h"
#include "engine/log/Format.h"
#include "engine/log/Log.h"
#include "engine/routine/Waits.h"
#include "engine/time/Time.h"

#include <cmath>

namespace Vantor::Sound {

// The reset is registered once, on the first call, because it is the initialiser of a static.
engine::Handle<MusicPlayer>& MusicPlayer::InstanceSlot() {
    static engine::Handle<MusicPlayer> s_Instance;
    static const int resetId = engine::ProcessReset::Register([] { s_Instance.Reset(); });
    static_cast<void>(resetId);
    return s_Instance;
}

MusicPlayer* MusicPlayer::instance() {
    return InstanceSlot().Get();
}

void MusicPlayer::Awake() {
    auto& slot = InstanceSlot();
    // A second player leaves the slot as it is; the `this` test lets the instance itself pass.
    if (slot && slot.Get() != this) {
        engine::Object::Destroy(&gameObject());
        return;
    }
    slot = this;
    engine::GameObject::DontDestroyOnLoad(&gameObject());
}

void MusicPlayer::Start() {
    StartRoutine(RestartAllStems());
}

engine::Routine MusicPlayer::RestartAllStems() {
    for (Stem& stem : stems) {
        if (engine::AudioSource* source = stem.source.Get()) {
            source->SetClip(stem.clip);
            source->SetVolume(0.0f);
            source->Play();
        }
    }
    engine::WaitForSeconds settle{0.05};
    // The handles are looked up again after the wait, since a source may have gone meanwhile.
    co_await settle;
    for (Stem& stem : stems)
        if (engine::AudioSource* source = stem.source.Get())
            source->SetVolume(stem.startingSpeedRatio <= 0.0f ? maxVolume : 0.0f);
}

void MusicPlayer::UpdateVolumes(float ratio) {
    const float step = 0.5f * engine::Time::DeltaTime();
    for (Stem& stem : stems) {
        engine::AudioSource* source = stem.source.Get();
        if (!source)
            continue;
        const float target = stem.startingSpeedRatio <= ratio ? maxVolume : 0.0f;
        const float current = source->volume();
        // Snapping to the target within one step keeps the volume from swinging around it. At 0.02
        // s a frame the step is 0.01, so 0 to 0.1 takes about ten calls.
        const float next = std::fabs(target - current) <= step ? target : current + (target > current ? step : -step);
        source->SetVolume(next);
    }
}

void MusicPlayer::SetStem(int index, std::shared_ptr<engine::AudioClip> clip) {
    if (index < 0 || index >= static_cast<int>(stems.size())) {
        engine::Log::Error(engine::Format("{0}::{1} - Trying to set an undefined stem", TypeName, "SetStem"));
        return;
    }
    // Only the stored clip changes; the source gets it when RestartAllStems runs.
    stems[static_cast<std::size_t>(index)].clip = std::move(clip);
}

std::shared_ptr<engine::AudioClip> MusicPlayer::GetStem(int index) const {
    if (index < 0 || index >= static_cast<int>(stems.size()))
        return nullptr;
    return stems[static_cast<std::size_t>(index)].clip;
}

} // namespace Vantor::Sound
