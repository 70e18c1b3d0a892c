/*
 * Checks how the SDL audio backend keeps its voices: which channel each has, its volume, and
 * whether it is paused, sounding or gone. SetUp opens the backend, writes a short silent WAV and
 * loads it as the clip that Voice() puts into each request. The tests then start voices and ask
 * the backend about them by id, so ids in use together must differ. Nothing is judged by ear or by
 * samples.
 */
#include "WindowTestFixture.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioVoice.h"
#include "engine/sdl/SdlAudioBackend.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

namespace {

// One second of silence: 16-bit mono at 22050 Hz.
void WriteWav(const std::string& path, int seconds = 1) {
    const uint32_t rate = 22050, samples = rate * static_cast<uint32_t>(seconds), dataBytes = samples * 2;
    std::ofstream out(path, std::ios::binary);
    // Both helpers copy the value's bytes from memory, which matches WAV's little-endian fields
    // only on a little-endian machine.
    auto u32 = [&](uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
    out.write("RIFF", 4);
    // The RIFF size leaves out its own first 8 bytes: 36 bytes of header plus the data, so 44136
    // for one second with 44100 data bytes.
    u32(36 + dataBytes);
    out.write("WAVEfmt ", 8);
    u32(16);
    // The first 1 is the PCM format, the second the channel count.
    u16(1);
    u16(1);
    u32(rate);
    u32(rate * 2);
    u16(2);
    u16(16);
    out.write("data", 4);
    u32(dataBytes);
    std::vector<char> silence(dataBytes, 0);
    out.write(silence.data(), static_cast<std::streamsize>(silence.size()));
}

class AudioBackendTest : public WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        ASSERT_TRUE(backend.Open()) << "the dummy driver is a device";
        WriteWav((dir / "tick.wav").string());
        clip = engine::AudioClip::LoadWav("Sound/Tick", (dir / "tick.wav").string());
        ASSERT_NE(clip, nullptr);
    }
    void TearDown() override {
        // The device is closed while the clip is still held, and before the base fixture cleans
        // up.
        backend.Close();
        WindowTest::TearDown();
    }

    engine::AudioVoice Voice(uint64_t id, float gain = 1.0f, double start = 0.0, bool loop = false) {
        engine::AudioVoice v;
        v.id = id;
        v.clip = clip;
        v.gain = gain;
        v.startSeconds = start;
        v.loop = loop;
        return v;
    }

    engine::SdlAudioBackend backend;
    std::shared_ptr<engine::AudioClip> clip;
};

TEST_F(AudioBackendTest, VoicesPlayPauseResumeAndStopOnTheirOwnChannels) {
    backend.StartVoice(Voice(1, 0.5f));
    // Looping keeps this voice from playing out, so its last check depends on the stop of voice 1
    // alone.
    backend.StartVoice(Voice(2, 1.0f, 0.0, true));
    EXPECT_TRUE(backend.IsSounding(1));
    EXPECT_TRUE(backend.IsSounding(2));
    EXPECT_NE(backend.ChannelOf(1), backend.ChannelOf(2));
    // Full gain is 128 on the channel: 0.5 gives 64, and 0.25 below gives 32.
    EXPECT_EQ(backend.VolumeOf(1), 64);

    backend.SetVoiceGain(1, 0.25f);
    EXPECT_EQ(backend.VolumeOf(1), 32);
    backend.PauseVoice(1);
    EXPECT_TRUE(backend.IsPaused(1));
    EXPECT_FALSE(backend.IsPaused(2));
    backend.ResumeVoice(1);
    EXPECT_FALSE(backend.IsPaused(1));

    backend.StopVoice(1);
    EXPECT_FALSE(backend.HasVoice(1));
    EXPECT_TRUE(backend.IsSounding(2)) << "stopping one voice leaves the other";
}

TEST_F(AudioBackendTest, APlayedOutVoiceKeepsItsChannelSoItsLateStopCutsOffNoOtherSound) {
    // Started past its end: the voice has nothing left to play, as if it had played out.
    backend.StartVoice(Voice(1, 1.0f, 5.0));
    ASSERT_TRUE(backend.HasVoice(1));
    EXPECT_FALSE(backend.IsSounding(1));
    backend.StartVoice(Voice(2));
    EXPECT_NE(backend.ChannelOf(2), backend.ChannelOf(1));
    // Had voice 2 been given the silent voice's channel, this stop would cut it off.
    backend.StopVoice(1);
    EXPECT_TRUE(backend.IsSounding(2));
}

TEST_F(AudioBackendTest, ManyVoicesGetMoreChannels) {
    for (uint64_t id = 1; id <= 40; ++id)
        backend.StartVoice(Voice(id));
    // Checked only after all forty have started, so a late voice that took an earlier one's
    // channel would show up.
    for (uint64_t id = 1; id <= 40; ++id)
        EXPECT_TRUE(backend.IsSounding(id)) << id;
}

TEST_F(AudioBackendTest, ClipsWithoutReadableSamplesAreSilentVoicesLoggedOnce) {
    // This clip has a name and a length but no sound file.
    auto generated = engine::AudioClip::Create("Sound/Generated", 1.0f);
    engine::AudioVoice v = Voice(1);
    v.clip = generated;
    backend.StartVoice(v);
    EXPECT_TRUE(backend.HasVoice(1));
    EXPECT_FALSE(backend.IsSounding(1));
    backend.StopVoice(1);

    { std::ofstream((dir / "broken.wav").string()) << "no sound in here"; }
    auto broken = std::make_shared<engine::AudioClip>("Sound/Broken", 1.0f, (dir / "broken.wav").string());
    v.clip = broken;
    v.id = 2;
    backend.StartVoice(v);
    // The same clip under a second id: the log line is due once per clip, not once per voice.
    v.id = 3;
    backend.StartVoice(v);
    EXPECT_FALSE(backend.IsSounding(2));
    int lines = 0;
    for (const auto& line : logLines)
        lines += line.find("Sound/Broken") != std::string::npos ? 1 : 0;
    EXPECT_EQ(lines, 1);
}

} // namespace
