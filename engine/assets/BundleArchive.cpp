/*
 * Turns a list of path and bytes pairs into one string and back, and carries that string to and
 * from disk. Unpack checks each count line, path and data length and hands out files only when the
 * whole text has parsed, so ExtractFile starts writing only after that. ExtractFile then fills a
 * staging folder and swaps it in for the target. The functions share no state.
 */
#include "engine/assets/BundleArchive.h"

#include <charconv>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <system_error>

namespace engine {
namespace {

constexpr std::string_view kHeader = "petaltown-bundle 1\n";
constexpr std::size_t kMaxLine = 4096;

bool ReadWhole(const std::string& path, std::string& out) {
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return false;
    out.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return !in.bad();
}

} // namespace

// Paths are written as given, so each must pass IsSafeRelativePath and occur once, or Unpack
// refuses the result. A file "a/b" holding "xyz" becomes "3 a/b", a newline, "xyz" and a newline.
std::string BundleArchive::Pack(const std::vector<File>& files) {
    std::string out(kHeader);
    for (const auto& [path, bytes] : files) {
        out += std::to_string(bytes.size());
        out += ' ';
        out += path;
        out += '\n';
        out += bytes;
        out += '\n';
    }
    return out;
}

bool BundleArchive::WriteFile(const std::string& path, const std::vector<File>& files) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (!out)
        return false;
    std::string packed = Pack(files);
    out.write(packed.data(), static_cast<std::streamsize>(packed.size()));
    return static_cast<bool>(out);
}

bool BundleArchive::Unpack(std::string_view bytes, std::vector<File>& out, std::string& error) {
    if (bytes.substr(0, kHeader.size()) != kHeader) {
        error = "not a bundle (header missing)";
        return false;
    }
    // Collected in a local list, so a failure halfway leaves the caller's `out` untouched.
    std::vector<File> files;
    std::set<std::string> seen;
    std::size_t at = kHeader.size();
    while (at < bytes.size()) {
        std::size_t lineEnd = bytes.find('\n', at);
        if (lineEnd == std::string_view::npos || lineEnd - at > kMaxLine) {
            error = "unterminated file line at byte " + std::to_string(at);
            return false;
        }
        std::string_view line = bytes.substr(at, lineEnd - at);
        std::size_t space = line.find(' ');
        std::size_t count = 0;
        if (space == std::string_view::npos || space == 0) {
            error = "malformed file line at byte " + std::to_string(at);
            return false;
        }
        // The digits must run right up to the space: for "12x a" the parse stops at the 'x' and
        // the line is refused. A count too large for size_t sets ec.
        auto [end, ec] = std::from_chars(line.data(), line.data() + space, count);
        if (ec != std::errc() || end != line.data() + space) {
            error = "malformed byte count at byte " + std::to_string(at);
            return false;
        }
        std::string path(line.substr(space + 1));
        if (!IsSafeRelativePath(path)) {
            error = "unsafe path in bundle: " + path;
            return false;
        }
        if (!seen.insert(path).second) {
            error = "path twice in bundle: " + path;
            return false;
        }
        std::size_t dataStart = lineEnd + 1;
        // The order of the tests matters: the sizes are unsigned, so the second subtraction cannot
        // wrap once count is known to fit. The newline after the data shows that the count ended
        // where Pack ended the file.
        if (count > bytes.size() - dataStart || bytes.size() - dataStart - count < 1 ||
            bytes[dataStart + count] != '\n') {
            error = "truncated file in bundle: " + path;
            return false;
        }
        files.emplace_back(std::move(path), std::string(bytes.substr(dataStart, count)));
        // With the first line "3 a/b" at byte 19, the data starts at 25, its closing newline is at
        // 28 and the next line at 29.
        at = dataStart + count + 1;
    }
    out = std::move(files);
    return true;
}

bool BundleArchive::ExtractFile(const std::string& archivePath, const std::string& targetDir, std::string& error) {
    namespace fs = std::filesystem;
    std::string bytes;
    if (!ReadWhole(archivePath, bytes)) {
        error = "cannot read " + archivePath;
        return false;
    }
    std::vector<File> files;
    if (!Unpack(bytes, files, error))
        return false;

    // Unpacked beside the target first, so a half-written folder is never taken for a good one.
    std::error_code ec;
    fs::path target(targetDir);
    fs::path staging = target;
    staging += ".unpacking";
    // A run that was cut short may have left files here, which would otherwise move in with the
    // new ones.
    fs::remove_all(staging, ec);
    fs::create_directories(staging, ec);
    if (ec) {
        error = "cannot create " + staging.string();
        return false;
    }
    for (const auto& [path, data] : files) {
        fs::path file = staging / fs::path(path);
        fs::create_directories(file.parent_path(), ec);
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        out.write(data.data(), static_cast<std::streamsize>(data.size()));
        if (ec || !out) {
            error = "cannot write " + file.string();
            fs::remove_all(staging, ec);
            return false;
        }
    }
    // The old folder goes first because a rename does not replace a folder that has files in it.
    // Failures before this step leave the old target as it was.
    fs::remove_all(target, ec);
    fs::rename(staging, target, ec);
    if (ec) {
        error = "cannot move the unpacked files to " + target.string();
        fs::remove_all(staging, ec);
        return false;
    }
    return true;
}

// Judges the text alone, without asking the file system. Parts are compared whole, so "a/../b" is
// refused while "a/..b" passes.
bool BundleArchive::IsSafeRelativePath(std::string_view path) {
    if (path.empty() || path.front() == '/' || path.back() == '/')
        return false;
    for (char c : path)
        if (c == '\\' || c == ':' || c == '\0' || c == '\n' || c == '\r')
            return false;
    std::size_t start = 0;
    while (start <= path.size()) {
        std::size_t end = path.find('/', start);
        if (end == std::string_view::npos)
            end = path.size();
        std::string_view part = path.substr(start, end - start);
        if (part.empty() || part == "." || part == "..")
            return false;
        start = end + 1;
    }
    return true;
}

bool BundleArchive::IsSafeFileName(std::string_view name) {
    return IsSafeRelativePath(name) && name.find('/') == std::string_view::npos;
}

} // namespace engine
