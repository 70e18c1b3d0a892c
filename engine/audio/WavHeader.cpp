/*
 * Reads the format and the sample data size of a WAV file without loading the samples. ReadFile
 * finds the file size and opens the stream, and Read checks the RIFF head, then walks the chunks
 * until it meets the data chunk. The format chunk has to come before it, and chunks with other ids
 * are skipped.
 */
#include "engine/audio/WavHeader.h"

#include <array>
#include <filesystem>
#include <fstream>
#include <string_view>
#include <system_error>

namespace engine {
namespace {

// Builds the value byte by byte, so the machine's own byte order does not matter: 44 AC 00 00 in
// hex gives 44100. The casts come before the shifts because a high byte moved up 24 bits may not
// fit a signed int.
std::uint32_t Le32(const unsigned char* p) {
    return static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8) |
           (static_cast<std::uint32_t>(p[2]) << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}

std::uint16_t Le16(const unsigned char* p) {
    return static_cast<std::uint16_t>(static_cast<unsigned>(p[0]) | (static_cast<unsigned>(p[1]) << 8));
}

bool ReadBytes(std::istream& in, unsigned char* into, std::size_t count) {
    in.read(reinterpret_cast<char*>(into), static_cast<std::streamsize>(count));
    // A short read counts as failure, even if some bytes arrived.
    return in.gcount() == static_cast<std::streamsize>(count);
}

constexpr std::uint16_t kFormatExtensible = 0xFFFE;

} // namespace

bool WavHeader::ReadFile(const std::string& path, WavHeader& out, std::string& error) {
    std::error_code ec;
    // The error_code form reports a missing file through `error` instead of throwing.
    const auto size = std::filesystem::file_size(path, ec);
    if (ec) {
        error = "cannot read the file (" + ec.message() + ")";
        return false;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = "cannot open the file";
        return false;
    }
    return Read(in, static_cast<std::uint64_t>(size), out, error);
}

bool WavHeader::Read(std::istream& in, std::uint64_t streamSize, WavHeader& out, std::string& error) {
    std::array<unsigned char, 12> riff{};
    if (streamSize < riff.size() || !ReadBytes(in, riff.data(), riff.size())) {
        error = "too short for a RIFF header";
        return false;
    }
    if (std::string_view(reinterpret_cast<const char*>(riff.data()), 4) != "RIFF" ||
        std::string_view(reinterpret_cast<const char*>(riff.data() + 8), 4) != "WAVE") {
        error = "not a RIFF/WAVE file";
        return false;
    }

    // Filled on the side and copied out at the data chunk, so `out` is untouched on failure.
    WavHeader header;
    bool haveFormat = false;
    // Held in 64 bits so that adding the largest 32-bit chunk size cannot wrap. A chunk at 12 with
    // 5 body bytes puts the next at 12 + 8 + 5 + 1 = 26.
    std::uint64_t offset = riff.size();
    // Every chunk moves the offset on by at least its 8-byte head, so the walk ends within the file.
    while (offset + 8 <= streamSize) {
        std::array<unsigned char, 8> head{};
        // Seeks for each chunk, since the format branch may leave part of its body unread.
        in.seekg(static_cast<std::streamoff>(offset));
        if (!ReadBytes(in, head.data(), head.size()))
            break;
        const std::string_view id(reinterpret_cast<const char*>(head.data()), 4);
        const std::uint64_t size = Le32(head.data() + 4);
        const std::uint64_t body = offset + 8;
        // Cannot go below zero, because the loop condition leaves room for the head.
        const std::uint64_t available = streamSize - body;

        if (id == "fmt ") {
            std::array<unsigned char, 16> fmt{};
            if (size < fmt.size() || available < fmt.size() || !ReadBytes(in, fmt.data(), fmt.size())) {
                error = "format chunk is too short";
                return false;
            }
            header.audioFormat = Le16(fmt.data());
            header.channels = Le16(fmt.data() + 2);
            header.sampleRate = Le32(fmt.data() + 4);
            header.byteRate = Le32(fmt.data() + 8);
            header.blockAlign = Le16(fmt.data() + 12);
            header.bitsPerSample = Le16(fmt.data() + 14);
            // 26 is the 16 bytes already read plus the 10 read next. If they are not there, the
            // extensible code itself stays as the format.
            if (header.audioFormat == kFormatExtensible && size >= 26 && available >= 26) {
                // The real format code is the first two bytes of the sub-format after the 10-byte extension head.
                std::array<unsigned char, 10> ext{};
                if (ReadBytes(in, ext.data(), ext.size()))
                    header.audioFormat = Le16(ext.data() + 8);
            }
            if (header.channels == 0 || header.sampleRate == 0 || header.blockAlign == 0) {
                error = "format chunk has no channels, sample rate or frame size";
                return false;
            }
            haveFormat = true;
        } else if (id == "data") {
            if (!haveFormat) {
                error = "data chunk before the format chunk";
                return false;
            }
            // Limited to what the stream holds: a chunk that claims 1000 bytes with 600 left
            // reports 600.
            header.dataBytes = size < available ? size : available;
            out = header;
            return true;
        }
        // Chunks are padded to an even size.
        offset = body + size + (size & 1U);
    }
    // Also reached when a chunk head cannot be read in full.
    error = haveFormat ? "no data chunk" : "no format chunk";
    return false;
}

} // namespace engine
