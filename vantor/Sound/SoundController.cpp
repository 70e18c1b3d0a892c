/*
 * Drives the exposed volume parameters of an audio mixer, one per group, through a single
 * surviving controller. Callers give linear volumes, which ToDecibels converts before they are
 * written, while the mute list holds levels already in decibels. Mute and UnlockMute work as a
 * pair on that list: an entry exists from a successful mute until the unlock.
 */
#include "vantor/Sound/SoundController.h"

#include "engine/audio/AudioSystem.h"
#include "engine/core/GameObject.h"
#include "engine/events/ProcessReset.h"

#include <algorithm>
#include <cmath>

namespace Vantor::Sound {

engine::Handle<SoundController>& SoundController::InstanceSlot() {
    static engine::Handle<SoundController> instance;
    static const int resetId = engine::ProcessReset::Register([] { instance.Reset(); });
    static_cast<void>(resetId);
    return instance;
}

SoundController* SoundController::Instance() {
    return InstanceSlot().Get();
}

void SoundController::Awake() {
    auto& instance = InstanceSlot();
    if (instance && instance.Get() != this) {
        engine::Object::Destroy(&gameObject());
        return;
    }
    instance = this;
    engine::GameObject::DontDestroyOnLoad(&gameObject());
    // A mixer assigned beforehand is kept; only the surviving instance gets this far.
    if (!mixer)
        mixer = engine::AudioSystem::MainMixer();
}

void SoundController::Initialize(float bgmVolume, float sfxVolume) {
    SetVolume(MixerGroup::BGM, bgmVolume);
    SetVolume(MixerGroup::SFXMaster, sfxVolume);
    _isInitialized = true;
}

float SoundController::ToDecibels(float value) {
    // std::clamp would let a NaN through; the mixer refuses it then.
    // Worked in double so that MIN_VOLUME gives exactly -80 dB.
    const double linear = std::min(std::max(value, MIN_VOLUME), MAX_VOLUME);
    // Amplitude to decibels: 1 gives 0 dB, 0.5 about -6 dB, and 0 is first raised to 0.0001, which
    // gives -80 dB instead of minus infinity.
    return static_cast<float>(20.0 * std::log10(linear));
}

void SoundController::SetVolume(MixerGroup group, float value) {
    if (mixer)
        mixer->SetFloat(GetVolumeName(group), ToDecibels(value));
}

std::string_view SoundController::ToString(MixerGroup group) {
    switch (group) {
    case MixerGroup::Master:
        return "Master";
    case MixerGroup::BGM:
        return "BGM";
    case MixerGroup::SFXMaster:
        return "SFXMaster";
    case MixerGroup::SFXUnducked:
        return "SFXUnducked";
    case MixerGroup::SFX:
        return "SFX";
    case MixerGroup::UI:
        return "UI";
    }
    // Reached only by a value cast from outside the enum. Without a default case the compiler can
    // warn when a new group is not handled.
    return {};
}

std::string SoundController::GetVolumeName(MixerGroup group) {
    return std::string(ToString(group)) + "Volume";
}

std::vector<std::shared_ptr<engine::AudioMixerGroup>> SoundController::FindMatchingGroups(MixerGroup group) const {
    if (!mixer)
        return {};
    return mixer->FindMatchingGroups(ToString(group));
}

std::shared_ptr<engine::AudioMixerGroup> SoundController::FindGroup(MixerGroup group) const {
    const std::string_view name = ToString(group);
    // The exact comparison matters because group names share beginnings: a group called SFXMaster
    // is not taken for SFX.
    for (auto& found : FindMatchingGroups(group))
        if (found->name() == name)
            return found;
    return nullptr;
}

void SoundController::Mute(MixerGroup group) {
    // FindGroup finds nothing without a mixer, so passing this test also means that `mixer` can be
    // used below.
    if (!FindGroup(group))
        return;
    if (std::any_of(_listMute.begin(), _listMute.end(), [group](const GroupVolume& g) { return g.group == group; }))
        return;
    const std::string name = GetVolumeName(group);
    GroupVolume entry(group, MIN_VOLUME);
    mixer->GetFloat(name, entry.volume);
    // The old level is read before this write and recorded only if the mixer accepts it, so a
    // failed mute leaves nothing to undo.
    if (mixer->SetFloat(name, ToDecibels(MIN_VOLUME)))
        _listMute.push_back(entry);
}

void SoundController::UnlockMute(MixerGroup group) {
    auto it =
        std::find_if(_listMute.begin(), _listMute.end(), [group](const GroupVolume& g) { return g.group == group; });
    if (it == _listMute.end())
        return;
    // The stored level is in decibels already and goes back without ToDecibels: a group muted at
    // -6 dB returns to -6 dB.
    if (mixer)
        mixer->SetFloat(GetVolumeName(group), it->volume);
    _listMute.erase(it);
}

} // namespace Vantor::Sound
