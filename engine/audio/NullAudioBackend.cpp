/*
 * Mirrors the state of the running voices in a map and logs each call with a copy of its voice.
 * The setters change the map before they call Note, so the record shows the new value. Calls for
 * an unknown id change no voice but are still recorded.
 */
#include "engine/audio/NullAudioBackend.h"

namespace engine {

void NullAudioBackend::Note(Call call, std::uint64_t voiceId) {
    auto it = _active.find(voiceId);
    // An id that is not active gets a default voice carrying just that id.
    AudioVoice voice = it != _active.end() ? it->second.voice : AudioVoice{};
    voice.id = voiceId;
    _records.push_back(Record{call, voiceId, std::move(voice)});
}

void NullAudioBackend::StartVoice(const AudioVoice& voice) {
    // Starting an id again replaces its voice and clears the pause.
    _active[voice.id] = ActiveVoice{voice, false};
    Note(Call::Start, voice.id);
}

void NullAudioBackend::StopVoice(std::uint64_t voiceId) {
    // Noted before the erase, while the voice can still be copied into the record.
    Note(Call::Stop, voiceId);
    _active.erase(voiceId);
}

void NullAudioBackend::PauseVoice(std::uint64_t voiceId) {
    if (auto it = _active.find(voiceId); it != _active.end())
        it->second.paused = true;
    Note(Call::Pause, voiceId);
}

void NullAudioBackend::ResumeVoice(std::uint64_t voiceId) {
    if (auto it = _active.find(voiceId); it != _active.end())
        it->second.paused = false;
    Note(Call::Resume, voiceId);
}

void NullAudioBackend::SetVoiceGain(std::uint64_t voiceId, float gain) {
    if (auto it = _active.find(voiceId); it != _active.end())
        it->second.voice.gain = gain;
    Note(Call::Gain, voiceId);
}

void NullAudioBackend::SetVoicePitch(std::uint64_t voiceId, float pitch) {
    if (auto it = _active.find(voiceId); it != _active.end())
        it->second.voice.pitch = pitch;
    Note(Call::Pitch, voiceId);
}

void NullAudioBackend::SetVoiceLoop(std::uint64_t voiceId, bool loop) {
    if (auto it = _active.find(voiceId); it != _active.end())
        it->second.voice.loop = loop;
    Note(Call::Loop, voiceId);
}

void NullAudioBackend::SeekVoice(std::uint64_t voiceId, double seconds) {
    if (auto it = _active.find(voiceId); it != _active.end())
        it->second.voice.startSeconds = seconds;
    Note(Call::Seek, voiceId);
}

std::vector<AudioVoice> NullAudioBackend::Started() const {
    std::vector<AudioVoice> out;
    // Reads the copies made at each start, so later gain or pitch changes do not show, and
    // ClearRecords empties this list too.
    for (const auto& r : _records)
        if (r.call == Call::Start)
            out.push_back(r.voice);
    return out;
}

} // namespace engine
