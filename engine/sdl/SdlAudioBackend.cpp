/*
 * Plays voices through SDL_mixer, keeping for each voice id its loop, gain and pause state and,
 * when its sound could be loaded, a chunk and a mixer channel. StartVoice does nothing until Open
 * has succeeded. Chunks are cached by path until Close, and voices share them. _channelOwners has
 * one slot per mixer channel holding the owning voice's id, with 0 for free. A voice holds its
 * channel after its sound ends, until it is stopped, replaced or closed, so later calls never
 * reach another voice's sound.
 */
#include "engine/sdl/SdlAudioBackend.h"

#include "engine/log/Format.h"
#include "engine/log/Log.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

namespace engine {
namespace {

constexpr int kInitialChannels = 16;

// Maps gain 0 to 1 onto the mixer's 0 to 128, so 0.5 gives 64. The clamp matters below zero, since
// Mix_Volume takes a negative volume as a question, not a setting.
int MixVolume(float gain) {
    return std::clamp(static_cast<int>(std::lround(std::clamp(gain, 0.0f, 1.0f) * MIX_MAX_VOLUME)), 0, MIX_MAX_VOLUME);
}

// The sound library and the system's audio drivers write their own complaints straight to stderr while a device is
// sought (lines that mean nothing to a player without a sound card); for that moment they go into the log instead.
class StderrIntoLog {
public:
    // Works on the file descriptor, so output from C libraries is caught too. Flushing first sends
    // earlier text to the real stderr. If a step fails, _saved is -1 and stderr stays as it was.
    StderrIntoLog() {
        std::fflush(stderr);
        _kept = std::tmpfile();
        _saved = _kept ? ::dup(STDERR_FILENO) : -1;
        if (_saved >= 0 && ::dup2(::fileno(_kept), STDERR_FILENO) < 0) {
            ::close(_saved);
            _saved = -1;
        }
    }
    ~StderrIntoLog() {
        if (_saved >= 0) {
            // Flushed while still redirected, so buffered text lands in the temporary file; stderr
            // is then restored before anything is logged.
            std::fflush(stderr);
            ::dup2(_saved, STDERR_FILENO);
            ::close(_saved);
            // The redirected descriptor shares its position with _kept, which now stands at the
            // end of what was written.
            std::rewind(_kept);
            // A line longer than 1023 characters is logged in pieces.
            char line[1024];
            while (std::fgets(line, sizeof line, _kept)) {
                std::string text(line);
                while (!text.empty() && (text.back() == '\n' || text.back() == '\r'))
                    text.pop_back();
                if (!text.empty())
                    Log::Info("sound library: " + text);
            }
        }
        if (_kept)
            std::fclose(_kept);
    }
    // A copy would restore and close the same descriptors twice.
    StderrIntoLog(const StderrIntoLog&) = delete;
    StderrIntoLog& operator=(const StderrIntoLog&) = delete;

private:
    std::FILE* _kept = nullptr;
    int _saved = -1;
};

} // namespace

// A tail borrows its samples from a cached chunk, so only the small struct is deleted here.
void SdlAudioBackend::TailDeleter::operator()(Mix_Chunk* chunk) const {
    delete chunk;
}

SdlAudioBackend::~SdlAudioBackend() {
    Close();
}

bool SdlAudioBackend::Open() {
    if (_open)
        return true;
    // The reason is gathered here and logged after the block, once stderr is back.
    std::string silent;
    {
        const StderrIntoLog quiet;
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
            silent = "the audio system did not start (" + std::string(SDL_GetError()) + ")";
        } else if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
            silent = "no sound device (" + std::string(Mix_GetError()) + ")";
            // Balances the init above, so a failed Open leaves the audio subsystem as it found it
            // and can be tried again.
            SDL_QuitSubSystem(SDL_INIT_AUDIO);
        }
    }
    if (!silent.empty()) {
        // Said once a run, however often a sound is asked for.
        static bool told = false;
        if (!told)
            Log::Warning("SdlAudioBackend::Open: " + silent + "; the game is silent");
        told = true;
        return false;
    }
    // The mixer's channel count and the owner table must stay the same size, since one index
    // serves both.
    Mix_AllocateChannels(kInitialChannels);
    _channelOwners.assign(kInitialChannels, 0);
    _open = true;
    return true;
}

// Order matters: the mixer stops reading first, then the voices go with their tails, then the
// chunks those tails point into, and the device last. Paths in _unreadable are remembered past a
// Close.
void SdlAudioBackend::Close() {
    if (!_open)
        return;
    Mix_HaltChannel(-1);
    _voices.clear();
    for (auto& [path, chunk] : _chunks)
        Mix_FreeChunk(chunk);
    _chunks.clear();
    _channelOwners.clear();
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    _open = false;
}

// Null for an empty path or an unreadable file. A failed path is remembered, so it is loaded and
// warned about once; the key serves only the message.
Mix_Chunk* SdlAudioBackend::ChunkFor(const std::string& path, const std::string& key) {
    if (path.empty())
        return nullptr;
    if (auto it = _chunks.find(path); it != _chunks.end())
        return it->second;
    if (_unreadable.count(path))
        return nullptr;
    Mix_Chunk* chunk = Mix_LoadWAV(path.c_str());
    if (!chunk) {
        _unreadable.insert(path);
        Log::Warning(Format("SdlAudioBackend::StartVoice: the sound of {0} could not be read from {1} ({2}); it "
                            "plays silently",
                            key, path, std::string(Mix_GetError())));
        return nullptr;
    }
    _chunks.emplace(path, chunk);
    return chunk;
}

// Takes the lowest free channel or doubles the table: with 16 in use it grows to 32 and returns
// 16. The channel is not reserved here; the caller must write its owner.
int SdlAudioBackend::FreeChannel() {
    for (size_t i = 0; i < _channelOwners.size(); ++i)
        if (_channelOwners[i] == 0)
            return static_cast<int>(i);
    const int count = static_cast<int>(_channelOwners.size());
    const int grown = std::max(kInitialChannels, count * 2);
    Mix_AllocateChannels(grown);
    _channelOwners.resize(static_cast<size_t>(grown), 0);
    return count;
}

// The channel is halted before the tail is freed, because the mixer may still be reading it.
void SdlAudioBackend::Silence(Voice& voice) {
    if (voice.channel >= 0) {
        Mix_HaltChannel(voice.channel);
        _channelOwners[static_cast<size_t>(voice.channel)] = 0;
        voice.channel = -1;
    }
    voice.tail.reset();
}

// Needs a chunk and a channel that is no longer playing, since the old tail is freed at once. A
// later start plays a tail, a second chunk struct pointing into the loaded samples.
void SdlAudioBackend::Play(Voice& voice, double startSeconds) {
    Mix_Chunk* chunk = voice.chunk;
    voice.tail.reset();
    if (startSeconds > 0.0) {
        int frequency = 0, channels = 0;
        Uint16 format = 0;
        Mix_QuerySpec(&frequency, &format, &channels);
        // Loaded samples are in the device's format, so its spec gives the offset. With 16-bit
        // stereo at 44100 Hz a frame is 4 bytes, and 0.5 seconds is 22050 frames or 88200 bytes.
        // Whole frames keep left and right from being swapped.
        const Uint32 frameBytes = static_cast<Uint32>(SDL_AUDIO_BITSIZE(format) / 8 * channels);
        const double frames = std::floor(startSeconds * frequency);
        const double offset = frames * frameBytes;
        if (frameBytes == 0 || offset >= static_cast<double>(chunk->alen))
            return; // starting at or past the end: nothing left to hear
        voice.tail.reset(new Mix_Chunk{});
        // Zero marks the samples as not owned by this struct; they stay the cached chunk's, which
        // must outlive the tail.
        voice.tail->allocated = 0;
        voice.tail->abuf = chunk->abuf + static_cast<Uint32>(offset);
        voice.tail->alen = chunk->alen - static_cast<Uint32>(offset);
        voice.tail->volume = chunk->volume;
        chunk = voice.tail.get();
    }
    // Set before playing, so the first samples already have the voice's gain.
    Mix_Volume(voice.channel, MixVolume(voice.gain));
    if (Mix_PlayChannel(voice.channel, chunk, voice.loop ? -1 : 0) < 0)
        Log::Warning(Format("SdlAudioBackend::StartVoice: {0}", std::string(Mix_GetError())));
    // Keeps a paused voice paused when a seek starts it again at a new place.
    if (voice.paused)
        Mix_Pause(voice.channel);
}

void SdlAudioBackend::StartVoice(const AudioVoice& voice) {
    if (!_open)
        return;
    // Starting an id again replaces its old voice and frees that channel first.
    if (auto old = _voices.find(voice.id); old != _voices.end()) {
        Silence(old->second);
        _voices.erase(old);
    }
    Voice& v = _voices[voice.id];
    v.loop = voice.loop;
    v.gain = voice.gain;
    // Without a clip or a readable sound the voice keeps its entry, so later calls still find it.
    if (!voice.clip)
        return;
    v.chunk = ChunkFor(voice.clip->filePath(), voice.clip->key());
    if (!v.chunk)
        return;
    v.channel = FreeChannel();
    // Reserves the channel; an id of 0 would read as free.
    _channelOwners[static_cast<size_t>(v.channel)] = voice.id;
    Play(v, voice.startSeconds);
    if (voice.pitch != 1.0f)
        SetVoicePitch(voice.id, voice.pitch);
}

void SdlAudioBackend::StopVoice(std::uint64_t voiceId) {
    auto it = _voices.find(voiceId);
    if (it == _voices.end())
        return;
    Silence(it->second);
    _voices.erase(it);
}

void SdlAudioBackend::PauseVoice(std::uint64_t voiceId) {
    auto it = _voices.find(voiceId);
    if (it == _voices.end())
        return;
    // Remembered even without a channel, because Play reads it.
    it->second.paused = true;
    if (it->second.channel >= 0)
        Mix_Pause(it->second.channel);
}

void SdlAudioBackend::ResumeVoice(std::uint64_t voiceId) {
    auto it = _voices.find(voiceId);
    if (it == _voices.end())
        return;
    it->second.paused = false;
    if (it->second.channel >= 0)
        Mix_Resume(it->second.channel);
}

void SdlAudioBackend::SetVoiceGain(std::uint64_t voiceId, float gain) {
    auto it = _voices.find(voiceId);
    if (it == _voices.end())
        return;
    // Stored as given; clamping happens only on the way to the mixer.
    it->second.gain = gain;
    if (it->second.channel >= 0)
        Mix_Volume(it->second.channel, MixVolume(gain));
}

// Changes no sound: the first pitch other than 1 is logged, and later ones pass silently.
void SdlAudioBackend::SetVoicePitch(std::uint64_t /*voiceId*/, float pitch) {
    if (pitch == 1.0f || _pitchReported)
        return;
    _pitchReported = true;
    Log::Info("SdlAudioBackend::SetVoicePitch: sounds play at their own pitch in this build");
}

void SdlAudioBackend::SetVoiceLoop(std::uint64_t voiceId, bool loop) {
    auto it = _voices.find(voiceId);
    if (it == _voices.end() || it->second.loop == loop)
        return;
    it->second.loop = loop;
    // The mixer fixes the loop count when a sound starts; a voice that has played out needs no change.
    Voice& v = it->second;
    if (v.channel >= 0 && loop && Mix_Playing(v.channel) == 0)
        Play(v, 0.0);
}

// Halts first because Play frees the tail the mixer may be reading. Negative times count as 0; a
// time past the end leaves the voice silent but still holding its channel.
void SdlAudioBackend::SeekVoice(std::uint64_t voiceId, double seconds) {
    auto it = _voices.find(voiceId);
    if (it == _voices.end() || it->second.channel < 0 || !it->second.chunk)
        return;
    Voice& v = it->second;
    Mix_HaltChannel(v.channel);
    Play(v, std::max(seconds, 0.0));
}

// The mixer counts a paused channel as playing, so a paused voice is still sounding here.
bool SdlAudioBackend::IsSounding(std::uint64_t voiceId) const {
    auto it = _voices.find(voiceId);
    return it != _voices.end() && it->second.channel >= 0 && Mix_Playing(it->second.channel) != 0;
}

bool SdlAudioBackend::IsPaused(std::uint64_t voiceId) const {
    auto it = _voices.find(voiceId);
    return it != _voices.end() && it->second.channel >= 0 && Mix_Paused(it->second.channel) != 0;
}

int SdlAudioBackend::ChannelOf(std::uint64_t voiceId) const {
    auto it = _voices.find(voiceId);
    return it == _voices.end() ? -1 : it->second.channel;
}

// Passing -1 asks for the channel's volume without changing it; the answer is on the mixer's 0 to
// 128 scale, or -1 for a voice without a channel.
int SdlAudioBackend::VolumeOf(std::uint64_t voiceId) const {
    const int channel = ChannelOf(voiceId);
    return channel < 0 ? -1 : Mix_Volume(channel, -1);
}

} // namespace engine
