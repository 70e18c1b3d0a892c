#pragma once

#include <cstdint>
#include <istream>
#include <string>

namespace engine {

// What the header of a RIFF/WAVE file tells about its sound: the sample format and how many bytes of samples follow.
// Only the header is read; the samples stay on disk.
struct WavHeader {
    std::uint16_t audioFormat = 0;
    std::uint16_t channels = 0;
    std::uint32_t sampleRate = 0;
    std::uint32_t byteRate = 0;
    // Bytes of one sample frame (every channel once).
    std::uint16_t blockAlign = 0;
    std::uint16_t bitsPerSample = 0;
    // Bytes of samples the file really holds: a data chunk that claims more than the file has is cut to the file.
    std::uint64_t dataBytes = 0;

    std::uint64_t SampleFrames() const { return blockAlign == 0 ? 0 : dataBytes / blockAlign; }
    double LengthSeconds() const {
        return sampleRate == 0 ? 0.0 : static_cast<double>(SampleFrames()) / static_cast<double>(sampleRate);
    }

    // Reads the header of the file; false with a reason in `error` when the file is missing, unreadable or no WAVE.
    static bool ReadFile(const std::string& path, WavHeader& out, std::string& error);
    // The same for a stream of `streamSize` bytes positioned at the start of the file.
    static bool Read(std::istream& in, std::uint64_t streamSize, WavHeader& out, std::string& error);
};

} // namespace engine
