/*
 * Keeps one optional main voice and a list of one-shots, and works out where each one is from the
 * unscaled clock instead of asking the backend. A voice holds a base position and the time it was
 * taken at; Position adds the elapsed time times the pitch, so a pause, a pitch change or a loop
 * switch first rebases the voice. StartVoice gives a voice its id, which later backend calls use.
 * Volume, mute and output changes only alter fields here; their effect on the gain reaches the
 * backend at the next SyncVoices.
 */
#include "engine/audio/AudioSource.h"

#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/GameObject.h"
#include "engine/log/Format.h"
#include "engine/log/Log.h"
#include "engine/time/Time.h"

#include <algorithm>
#include <cmath>

namespace engine {

AudioSource::AudioSource() {
    AudioSystem::Register(this);
}

AudioSource::~AudioSource() {
    // The system holds a plain pointer to this source, so it must be taken out before the memory
    // goes.
    AudioSystem::Unregister(this);
}

void AudioSource::SetClip(std::shared_ptr<AudioClip> clip) {
    if (clip == _clip)
        return;
    if (_main) {
        EndVoice(*_main);
        _main.reset();
    }
    _clip = std::move(clip);
}

void AudioSource::SetLoop(bool loop) {
    if (loop == _loop)
        return;
    _loop = loop;
    if (!_main)
        return;
    // A loop switched off ends at the end of the pass it is in, not at once.
    Rebase(*_main);
    // The position counts whole passes, so it is cut back to the current one: 10 s into a 4 s loop
    // becomes 2 s, leaving 2 s to play. Left at 10 it would count as played out at once.
    if (!loop && _main->clip->length() > 0.0f)
        _main->basePosition = std::fmod(_main->basePosition, static_cast<double>(_main->clip->length()));
    _main->loop = loop;
    AudioSystem::Backend().SetVoiceLoop(_main->id, loop);
}

void AudioSource::SetVolume(float volume) {
    // NaN would pass through std::clamp, so a value that is not finite becomes silence.
    _volume = std::isfinite(volume) ? std::clamp(volume, 0.0f, 1.0f) : 0.0f;
}

void AudioSource::SetPitch(float pitch) {
    const float clamped = std::isfinite(pitch) ? std::clamp(pitch, MinPitch, MaxPitch) : 1.0f;
    if (clamped == _pitch)
        return;
    // Must run before _pitch changes, since Position applies the current pitch to all the time
    // since the last rebase. After 2 s at pitch 1, a switch to 2 puts the voice at 4 s one second
    // later; without the rebase it would be at 6 s.
    for (Voice* v : AllVoices())
        Rebase(*v);
    _pitch = clamped;
    for (Voice* v : AllVoices())
        AudioSystem::Backend().SetVoicePitch(v->id, _pitch);
}

void AudioSource::Play() {
    if (!_clip)
        return;
    if (!isActiveAndEnabled() || !IsAlive()) {
        Log::Warning(Format("AudioSource::Play: cannot play a disabled audio source ({0})", gameObject().Name()));
        return;
    }
    if (_main)
        EndVoice(*_main);
    Voice voice;
    voice.clip = _clip;
    voice.loop = _loop;
    // Stored first and started in place, so that the id and sent gain StartVoice writes land in
    // the voice that is kept.
    _main = voice;
    StartVoice(*_main);
}

void AudioSource::Stop() {
    for (Voice* v : AllVoices())
        EndVoice(*v);
    _main.reset();
    _oneShots.clear();
}

void AudioSource::Pause() {
    for (Voice* v : AllVoices()) {
        if (v->paused || HasPlayedOut(*v))
            continue;
        // Has to come before the flag: a paused voice reports its base position alone, and the
        // time since the last rebase would be lost.
        Rebase(*v);
        v->paused = true;
        AudioSystem::Backend().PauseVoice(v->id);
    }
}

void AudioSource::UnPause() {
    for (Voice* v : AllVoices()) {
        if (!v->paused)
            continue;
        v->paused = false;
        // The base position still holds the place of the pause; restarting the clock here keeps
        // the paused time from counting as played.
        v->resumedAtNs = Time::UnscaledTimeNs();
        AudioSystem::Backend().ResumeVoice(v->id);
    }
}

void AudioSource::PlayOneShot(std::shared_ptr<AudioClip> clip, float volumeScale) {
    if (!clip) {
        Log::Warning("AudioSource::PlayOneShot: called without a clip");
        return;
    }
    if (!isActiveAndEnabled() || !IsAlive()) {
        Log::Warning(
            Format("AudioSource::PlayOneShot: cannot play a disabled audio source ({0})", gameObject().Name()));
        return;
    }
    // Played-out one-shots are dropped here as well as in the frame's sync, so a burst within one frame stays small.
    std::erase_if(_oneShots, [this](const Voice& v) {
        if (!HasPlayedOut(v))
            return false;
        EndVoice(v);
        return true;
    });
    Voice voice;
    voice.clip = std::move(clip);
    voice.oneShot = true;
    // No upper limit, so a scale of 2 on a source at volume 0.5 gives 1.0 before the group's gain.
    voice.volumeScale = std::isfinite(volumeScale) ? std::max(volumeScale, 0.0f) : 0.0f;
    _oneShots.push_back(std::move(voice));
    StartVoice(_oneShots.back());
}

bool AudioSource::isPlaying() const {
    if (_main && !_main->paused && !HasPlayedOut(*_main))
        return true;
    return std::any_of(_oneShots.begin(), _oneShots.end(),
                       [this](const Voice& v) { return !v.paused && !HasPlayedOut(v); });
}

float AudioSource::time() const {
    if (!_main || HasPlayedOut(*_main))
        return 0.0f;
    const double position = Position(*_main);
    const double length = _main->clip->length();
    if (_main->loop && length > 0.0)
        return static_cast<float>(std::fmod(position, length));
    return static_cast<float>(std::min(position, length));
}

void AudioSource::SetTime(float seconds) {
    if (!_main || HasPlayedOut(*_main) || !std::isfinite(seconds))
        return;
    // A clip that does not loop and is moved to its very end counts as played out from then on.
    const double at = std::clamp(static_cast<double>(seconds), 0.0, static_cast<double>(_main->clip->length()));
    _main->basePosition = at;
    _main->resumedAtNs = Time::UnscaledTimeNs();
    AudioSystem::Backend().SeekVoice(_main->id, at);
}

float AudioSource::CurrentGain(float volumeScale) const {
    if (_mute)
        return 0.0f;
    float gain = _volume * volumeScale;
    // A group whose mixer is gone adds no factor, leaving the source's own volume times the scale.
    if (_output)
        if (auto mixer = _output->audioMixer())
            gain *= mixer->EffectiveGain(*_output);
    return gain;
}

void AudioSource::SyncVoices() {
    // Ended voices go first, so no gain is sent for an id the backend was told to forget.
    if (_main && HasPlayedOut(*_main)) {
        EndVoice(*_main);
        _main.reset();
    }
    std::erase_if(_oneShots, [this](const Voice& v) {
        if (!HasPlayedOut(v))
            return false;
        EndVoice(v);
        return true;
    });
    for (Voice* v : AllVoices()) {
        const float gain = CurrentGain(v->volumeScale);
        // Compared with the last value sent, so a steady gain costs no backend call.
        if (gain != v->sentGain) {
            v->sentGain = gain;
            AudioSystem::Backend().SetVoiceGain(v->id, gain);
        }
    }
}

void AudioSource::OnDisable() {
    Stop();
}

void AudioSource::OnDestroy() {
    Stop();
}

double AudioSource::Position(const Voice& voice) const {
    if (voice.paused)
        return voice.basePosition;
    // Nanoseconds to seconds: a base of 1.0 resumed 2,000,000,000 ns ago at pitch 1.5 gives 1.0 +
    // 2 * 1.5 = 4.0.
    const double elapsed = static_cast<double>(Time::UnscaledTimeNs() - voice.resumedAtNs) * 1e-9;
    return voice.basePosition + elapsed * static_cast<double>(_pitch);
}

// A looping voice never plays out, and neither does one held by pitch 0 or a pause before its end.
// A clip of length 0 has played out as soon as it starts.
bool AudioSource::HasPlayedOut(const Voice& voice) const {
    return !voice.loop && Position(voice) >= static_cast<double>(voice.clip->length());
}

void AudioSource::Rebase(Voice& voice) const {
    voice.basePosition = Position(voice);
    voice.resumedAtNs = Time::UnscaledTimeNs();
}

void AudioSource::StartVoice(Voice& voice) {
    voice.id = AudioSystem::NewVoiceId();
    voice.resumedAtNs = Time::UnscaledTimeNs();
    // Remembered as sent, so the next SyncVoices does not repeat the gain the voice starts with.
    voice.sentGain = CurrentGain(voice.volumeScale);
    AudioVoice out;
    out.id = voice.id;
    out.clip = voice.clip;
    out.loop = voice.loop;
    out.oneShot = voice.oneShot;
    out.gain = voice.sentGain;
    out.pitch = _pitch;
    out.startSeconds = voice.basePosition;
    out.groupPath = _output ? _output->Path() : std::string();
    AudioSystem::Backend().StartVoice(out);
}

void AudioSource::EndVoice(const Voice& voice) {
    AudioSystem::Backend().StopVoice(voice.id);
}

// The pointers lead into _main and _oneShots and hold only until either is changed, so callers
// finish with them before adding or removing voices.
std::vector<AudioSource::Voice*> AudioSource::AllVoices() {
    std::vector<Voice*> all;
    if (_main)
        all.push_back(&*_main);
    for (Voice& v : _oneShots)
        all.push_back(&v);
    return all;
}

} // namespace engine
