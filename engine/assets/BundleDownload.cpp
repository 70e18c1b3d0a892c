/*
 * Fetches one bundle in steps the caller paces: Open once, then Copy again and again until it
 * returns something other than Running. Copy hands over to Finish when the host file ends at
 * exactly the expected size, and Finish checks the digest, moves the file into the cache and
 * unpacks it. Failures in Copy and Finish go through Discard, and the destructor does the same for
 * a copy abandoned midway.
 */
#include "engine/assets/BundleDownload.h"

#include "engine/assets/AssetCache.h"

#include <algorithm>
#include <filesystem>
#include <system_error>
#include <vector>

namespace engine {

namespace fs = std::filesystem;

BundleDownload::BundleDownload(AssetBundleInfo bundle, std::string hostDir, uint64_t serial)
    : _bundle(std::move(bundle)), _hostDir(std::move(hostDir)) {
    // Built from the member because the parameter has been moved from. The serial keeps copies of
    // the same bundle apart: name "x" with serial 7 gives "x.7".
    _partialPath = (fs::path(AssetCache::PartialDir()) / (_bundle.name + "." + std::to_string(serial))).string();
}

BundleDownload::~BundleDownload() {
    if (!_finished)
        Discard();
}

bool BundleDownload::Open(std::string& error) {
    fs::path source = fs::path(_hostDir) / _bundle.name;
    _in.open(source, std::ios::binary);
    if (!_in) {
        error = "bundle(" + _bundle.name + ") is not on the host " + _hostDir;
        return false;
    }
    std::error_code ec;
    fs::create_directories(AssetCache::PartialDir(), ec);
    _out.open(_partialPath, std::ios::binary | std::ios::trunc);
    if (!_out) {
        error = "cannot write " + _partialPath;
        return false;
    }
    return true;
}

BundleDownload::Step BundleDownload::Copy(int64_t budget, std::string& error) {
    // One byte beyond the expected size is asked for, so a host file that is too long shows at once.
    int64_t remaining = _bundle.size - _copied;
    // With 10 bytes expected, 8 copied and a large budget, 3 are asked for: getting 2 means the
    // file ended on time, getting 3 that it is too long. If the budget ends exactly on the last
    // byte, the next call asks for 1, gets none and finishes. The lower bound of 1 keeps a zero
    // budget from stalling the copy.
    int64_t want = std::max<int64_t>(1, std::min(budget, remaining + 1));
    std::vector<char> buffer(static_cast<std::size_t>(want));
    _in.read(buffer.data(), static_cast<std::streamsize>(want));
    int64_t got = static_cast<int64_t>(_in.gcount());
    // Tested before the sizes, or a read error would be reported as a host file that is too small.
    if (_in.bad()) {
        error = "cannot read bundle(" + _bundle.name + ") from the host";
        Discard();
        return Step::Failed;
    }
    if (got > remaining) {
        error = "bundle(" + _bundle.name + ") on the host is larger than the catalogue's " +
                std::to_string(_bundle.size) + " bytes";
        Discard();
        return Step::Failed;
    }
    _hasher.Update(buffer.data(), static_cast<std::size_t>(got));
    _out.write(buffer.data(), static_cast<std::streamsize>(got));
    _copied += got;
    if (!_out) {
        error = "cannot write " + _partialPath;
        Discard();
        return Step::Failed;
    }
    if (_copied == _bundle.size && got < want)
        return Finish(error);
    if (got < want) {
        error = "bundle(" + _bundle.name + ") on the host is smaller than the catalogue's " +
                std::to_string(_bundle.size) + " bytes";
        Discard();
        return Step::Failed;
    }
    return Step::Running;
}

BundleDownload::Step BundleDownload::Finish(std::string& error) {
    // Closing writes out what is still buffered, which must happen before the file is moved.
    _out.close();
    _in.close();
    std::string digest = _hasher.FinalHex();
    if (digest != _bundle.sha256) {
        error = "bundle(" + _bundle.name + ") does not match the catalogue's SHA-256";
        Discard();
        return Step::Failed;
    }
    std::error_code ec;
    fs::path target = AssetCache::BundlePath(_bundle);
    fs::create_directories(target.parent_path(), ec);
    fs::rename(_partialPath, target, ec);
    if (ec) {
        error = "cannot move bundle(" + _bundle.name + ") into the cache";
        Discard();
        return Step::Failed;
    }
    if (!AssetCache::Unpack(_bundle, error)) {
        error = "bundle(" + _bundle.name + ") cannot be unpacked: " + error;
        // The file has already left the partial path, so Discard alone would not take it back out
        // of the cache.
        AssetCache::Remove(_bundle);
        Discard();
        return Step::Failed;
    }
    _finished = true;
    return Step::Finished;
}

// Setting the flag keeps the destructor from discarding twice. The streams are closed before the
// removal because some platforms refuse to delete an open file.
void BundleDownload::Discard() {
    _finished = true;
    _out.close();
    _in.close();
    std::error_code ec;
    fs::remove(_partialPath, ec);
}

} // namespace engine
