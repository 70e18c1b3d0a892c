/*
 * Checks the length found for WAV audio, from the bare header up to a clip loaded through the
 * asset system. The header tests build small files in memory with MakeWav and pass them through
 * ReadHeader, so they need neither disk nor engine fixture. The other tests run on EngineTest: one
 * loads a shipped clip and plays it, the other writes its own content directory, loads a catalogue
 * from it and steps the runtime until the handle is done. Both release the handle after looking at
 * its result.
 */
#include "engine/EngineTestFixture.h"

#include "engine/assets/Assets.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/WavHeader.h"
#include "engine/core/GameObject.h"
#include "engine/core/Paths.h"
#include "engine/time/Runtime.h"

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

using engine::AudioClip;
using engine::WavHeader;

namespace {

using Bytes = std::vector<unsigned char>;

// WAV numbers are little-endian, so the low byte goes first whatever the host uses: 8000 (0x1F40)
// becomes 40 1F 00 00.
void Put32(Bytes& b, std::uint32_t v) {
    for (int i = 0; i < 4; ++i)
        b.push_back(static_cast<unsigned char>(v >> (8 * i)));
}
void Put16(Bytes& b, std::uint16_t v) {
    b.push_back(static_cast<unsigned char>(v));
    b.push_back(static_cast<unsigned char>(v >> 8));
}
// Copies exactly four characters and leaves the terminator out. The id must be that long, which is
// why "fmt " carries a trailing space.
void PutId(Bytes& b, const char* id) {
    b.insert(b.end(), id, id + 4);
}

// The cases fill this struct by position, so the order of the fields matters: {1, 2, 44100, 16,
// 88200, 88200} is 16-bit stereo at 44.1 kHz. An empty {} describes one second, 16000 bytes /
// (8000 * 2).
struct WavLayout {
    std::uint16_t format = 1;
    std::uint16_t channels = 1;
    std::uint32_t rate = 8000;
    std::uint16_t bits = 16;
    std::uint32_t dataBytes = 16000;   // what the data chunk claims
    std::uint32_t actualBytes = 16000; // what follows it in the file
    bool extraChunkBeforeData = false; // an odd-sized chunk that must be skipped with its pad byte
    // Wins over extraChunkBeforeData, which MakeWav looks at only in the normal chunk order.
    bool dataBeforeFormat = false;
};

Bytes MakeWav(const WavLayout& s) {
    // Size of one sample across the channels: 2 * (16 / 8) = 4 for 16-bit stereo. Zero channels
    // give 0 here and in the byte rate, and are written out as they are.
    const std::uint16_t blockAlign = static_cast<std::uint16_t>(s.channels * (s.bits / 8));
    Bytes fmt;
    PutId(fmt, "fmt ");
    Put32(fmt, 16);
    Put16(fmt, s.format);
    Put16(fmt, s.channels);
    Put32(fmt, s.rate);
    Put32(fmt, s.rate * blockAlign);
    Put16(fmt, blockAlign);
    Put16(fmt, s.bits);
    Bytes data;
    PutId(data, "data");
    Put32(data, s.dataBytes);
    data.resize(data.size() + s.actualBytes, 0);

    Bytes body;
    PutId(body, "WAVE");
    if (s.dataBeforeFormat) {
        body.insert(body.end(), data.begin(), data.end());
        body.insert(body.end(), fmt.begin(), fmt.end());
    } else {
        body.insert(body.end(), fmt.begin(), fmt.end());
        // The size says 3 but four bytes follow, since chunks are padded to an even length. A
        // reader that skipped just 3 would take the pad byte as the start of the next id and miss
        // the data chunk.
        if (s.extraChunkBeforeData) {
            PutId(body, "LIST");
            Put32(body, 3);
            body.insert(body.end(), {'a', 'b', 'c', 0});
        }
        body.insert(body.end(), data.begin(), data.end());
    }
    Bytes file;
    PutId(file, "RIFF");
    // The RIFF size leaves out the 8 bytes of id and size before it. For the default layout it is
    // 4 + 24 + 8 + 16000 = 16036. It follows the bytes present, even where the data chunk claims
    // another length.
    Put32(file, static_cast<std::uint32_t>(body.size()));
    file.insert(file.end(), body.begin(), body.end());
    return file;
}

bool ReadHeader(const Bytes& bytes, WavHeader& header, std::string& error) {
    std::istringstream in(std::string(bytes.begin(), bytes.end()));
    return WavHeader::Read(in, bytes.size(), header, error);
}

TEST(AudioClipWavTest, LengthComesFromTheHeader) {
    struct Case {
        const char* what;
        WavLayout layout;
        double seconds;
    };
    // The length is data bytes / (rate * block align): 88200 / (44100 * 4) = 0.5. For the
    // oversized claim the 4000 bytes present count, 4000 / 16000 = 0.25.
    const std::vector<Case> cases = {
        {"mono 16-bit, one second", {}, 1.0},
        {"stereo 16-bit 44.1 kHz, half a second", {1, 2, 44100, 16, 88200, 88200}, 0.5},
        {"8-bit mono", {1, 1, 22050, 8, 11025, 11025}, 0.5},
        {"chunks before the data are skipped", {1, 1, 8000, 16, 8000, 8000, true}, 0.5},
        {"a data chunk claiming more than the file holds is cut", {1, 1, 8000, 16, 0xFFFFFFFFu, 4000}, 0.25},
        {"no samples", {1, 1, 8000, 16, 0, 0}, 0.0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        WavHeader header;
        std::string error;
        ASSERT_TRUE(ReadHeader(MakeWav(c.layout), header, error)) << error;
        EXPECT_DOUBLE_EQ(header.LengthSeconds(), c.seconds);
        EXPECT_EQ(header.channels, c.layout.channels);
    }
}

TEST(AudioClipWavTest, FilesThatAreNoWaveAreRefused) {
    WavLayout noChannels;
    noChannels.channels = 0;
    WavLayout dataFirst;
    dataFirst.dataBeforeFormat = true;
    Bytes noData = MakeWav({});
    noData.resize(12 + 24); // RIFF head and the format chunk only
    Bytes notRiff = MakeWav({});
    notRiff[0] = 'X';
    Bytes truncatedFormat = MakeWav({});
    // Ends 6 bytes into the 16-byte format body: after the format, the channels and half of the
    // rate.
    truncatedFormat.resize(12 + 8 + 6);

    struct Case {
        const char* what;
        Bytes bytes;
    };
    const std::vector<Case> cases = {
        {"empty", {}},
        {"not RIFF", notRiff},
        {"no data chunk", noData},
        {"format chunk cut short", truncatedFormat},
        {"no channels", MakeWav(noChannels)},
        {"data before format", MakeWav(dataFirst)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Fresh for each case, so a message left by an earlier refusal cannot satisfy the check on
        // error.
        WavHeader header;
        std::string error;
        EXPECT_FALSE(ReadHeader(c.bytes, header, error));
        EXPECT_FALSE(error.empty());
    }
}

// The shipped content with nothing but the engine: no window, so no audio device either.
class HeadlessAudioClipTest : public EngineTest {};

TEST_F(HeadlessAudioClipTest, AShippedClipLoadsAndPlaysSilentlyWithNoErrorLine) {
    auto handle = engine::Assets::LoadAssetAsync<AudioClip>("sound/sfx/default_click");
    ASSERT_TRUE(engine::Runtime::RunUntil([&] { return handle.IsDone(); }, 10));
    ASSERT_EQ(handle.Status(), engine::AsyncStatus::Succeeded);
    std::shared_ptr<AudioClip> clip = handle.Result();
    ASSERT_NE(clip, nullptr);
    EXPECT_GT(clip->length(), 0.0f);

    auto* source = engine::GameObject::Create("Speaker")->AddComponent<engine::AudioSource>();
    source->PlayOneShot(clip);
    engine::Runtime::Step();
    // rfind with position 0 matches only at the start of the line, so this rejects lines that
    // begin with "error" and lets the word pass further in.
    for (const std::string& line : logLines)
        EXPECT_NE(line.rfind("error", 0), 0u) << line;
    engine::Assets::Release(handle);
}

class AudioClipLoaderTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        _savedContent = engine::Paths::ContentDir();
        // The process id keeps test processes running side by side out of each other's directory.
        dir = std::filesystem::temp_directory_path() / ("audio-clip-test-" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir / "engine");
        engine::Paths::SetContentDir(dir.string());
    }
    void TearDown() override {
        // The content path goes back before its directory is deleted, so it does not point at a
        // removed place during the base teardown.
        engine::Paths::SetContentDir(_savedContent);
        std::filesystem::remove_all(dir);
        EngineTest::TearDown();
    }
    // The directory must exist already, as the stream creates none. The file is closed on return,
    // so a load started afterwards sees all of it.
    void Write(const std::string& relative, const Bytes& bytes) {
        std::ofstream out(dir / relative, std::ios::binary);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }
    // Takes the entries as comma-separated JSON objects. The temporary stream closes at the end of
    // its statement, before LoadCatalogue reads the file. A failed ASSERT leaves only this helper;
    // the calling test runs on.
    void WriteCatalogue(const std::string& entries) {
        std::ofstream(dir / "engine" / "catalogue.json")
            << R"({"id":"main","version":1,"bundles":[],"entries":[)" << entries << "]}";
        ASSERT_TRUE(engine::Assets::LoadCatalogue((dir / "engine" / "catalogue.json").string()));
    }

    std::filesystem::path dir;

private:
    std::string _savedContent;
};

TEST_F(AudioClipLoaderTest, ClipEntriesLoadWithTheirLengthOrFailWithALoggedError) {
    Write("quarter.wav", MakeWav({1, 1, 8000, 16, 4000, 4000}));
    Write("broken.wav", Bytes{'n', 'o', 'p', 'e'});
    WriteCatalogue(R"({"key":"Sound/Quarter","kind":"AudioClip","file":"quarter.wav"},
                      {"key":"Sound/Missing","kind":"AudioClip","file":"missing.wav"},
                      {"key":"Sound/Broken","kind":"AudioClip","file":"broken.wav"})");
    struct Case {
        const char* key;
        bool loads;
        float length;
    };
    const std::vector<Case> cases = {
        {"Sound/Quarter", true, 0.25f},
        {"Sound/Missing", false, 0.0f},
        {"Sound/Broken", false, 0.0f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        // Without this, the log line of one failing case would satisfy the Logged check of the
        // next.
        logLines.clear();
        auto handle = engine::Assets::LoadAssetAsync<AudioClip>(c.key);
        EXPECT_FALSE(handle.IsDone()) << "a load answers on a later frame";
        ASSERT_TRUE(engine::Runtime::RunUntil([&] { return handle.IsDone(); }, 10));
        if (c.loads) {
            ASSERT_EQ(handle.Status(), engine::AsyncStatus::Succeeded);
            auto clip = handle.Result();
            ASSERT_NE(clip, nullptr);
            EXPECT_EQ(clip->key(), c.key);
            EXPECT_FLOAT_EQ(clip->length(), c.length);
            EXPECT_EQ(clip->loadState(), engine::AudioDataLoadState::Loaded);
            EXPECT_EQ(clip->frequency(), 8000);
        } else {
            EXPECT_EQ(handle.Status(), engine::AsyncStatus::Failed);
            EXPECT_EQ(handle.Result(), nullptr);
            EXPECT_TRUE(Logged("AudioClip::LoadWav")) << "the clip's own reason is logged";
        }
        engine::Assets::Release(handle);
    }
}

} // namespace
