/*
 * Keeps downloaded bundles and their unpacked files on disk and decides whether each can be used
 * as it stands. A bundle counts as cached when its size and SHA-256 match the catalogue's, and as
 * unpacked when its folder exists and the marker beside it holds that same hash. EnsureUnpacked
 * goes through both tests and extracts when the second fails. Catalogues and markers are written
 * through a temporary file and a rename.
 */
#include "engine/assets/AssetCache.h"

#include "engine/assets/Assets.h"
#include "engine/assets/BundleArchive.h"
#include "engine/assets/Sha256.h"
#include "engine/core/Paths.h"
#include "engine/json/Json.h"

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>
#include <unordered_map>

namespace engine {
namespace {

namespace fs = std::filesystem;

fs::path Root() {
    return fs::path(Paths::DataDir()) / "asset-cache";
}
fs::path UnpackedDir(const AssetBundleInfo& bundle) {
    return Root() / "unpacked" / bundle.name;
}
fs::path MarkerPath(const AssetBundleInfo& bundle) {
    return Root() / "unpacked" / (bundle.name + ".sha256");
}

// A file that cannot be opened reads as empty text, so a missing marker looks like one that does
// not match a 64-digit hash.
std::string ReadSmallFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return std::string();
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// Writes to "<path>.writing" and then renames it over the target, so a failed write returns false
// with the old file still in place. A folder that cannot be created shows up as a failure to open
// the stream.
bool WriteWhole(const fs::path& path, const std::string& text) {
    std::error_code ec;
    fs::create_directories(path.parent_path(), ec);
    fs::path temporary = path;
    temporary += ".writing";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out.write(text.data(), static_cast<std::streamsize>(text.size()));
        if (!out)
            return false;
    }
    // The stream's block has ended, so the file is closed by now; Windows can refuse to rename one
    // that is still open.
    fs::rename(temporary, path, ec);
    return !ec;
}

} // namespace

std::string AssetCache::Dir() {
    return Root().string();
}
std::string AssetCache::BundlePath(const AssetBundleInfo& bundle) {
    return (Root() / "bundles" / bundle.name).string();
}
std::string AssetCache::PartialDir() {
    return (Root() / "partial").string();
}

std::string AssetCache::UnpackedFile(const AssetBundleInfo& bundle, const std::string& file) {
    return (UnpackedDir(bundle) / fs::path(file)).string();
}

std::string AssetCache::HostCataloguePath() {
    return (fs::path(Assets::HostDir()) / "catalogue.json").string();
}

bool AssetCache::IsCached(const AssetBundleInfo& bundle) {
    std::error_code ec;
    fs::path path = BundlePath(bundle);
    if (!fs::is_regular_file(path, ec))
        return false;
    // Comparing sizes costs far less than hashing, so a file of the wrong length is turned away
    // without being read.
    auto size = fs::file_size(path, ec);
    if (ec || static_cast<int64_t>(size) != bundle.size)
        return false;
    // Every load from a bundle asks this; a file already hashed is not read again while its size and time of
    // change stay those it had then, so a bundle written over (even to the same size) is hashed afresh. Only a
    // file unchanged for a second before its hash is trusted: file times are coarse, and a write in the same
    // tick as the hash could otherwise keep the old time.
    struct Verified {
        fs::file_time_type changed{};
        std::string sha256;
    };
    static std::unordered_map<std::string, Verified> verified;
    // Taken before the hash: a write that lands while the file is being read gives it a later
    // time, which will not match the remembered one.
    const fs::file_time_type changed = fs::last_write_time(path, ec);
    if (ec)
        return false;
    const std::string key = path.string();
    // The hash is compared too, so when a catalogue update gives the same bundle name a new hash,
    // the remembered result does not answer for it.
    if (auto it = verified.find(key); it != verified.end() && it->second.changed == changed &&
                                      it->second.sha256 == bundle.sha256)
        return true;
    auto digest = Sha256::OfFile(key);
    if (!digest || *digest != bundle.sha256) {
        verified.erase(key);
        return false;
    }
    // A file changed 0.4 seconds ago with the right hash still returns true, but is not
    // remembered, so the next call hashes it again.
    if (changed < fs::file_time_type::clock::now() - std::chrono::seconds(1))
        verified[key] = Verified{changed, *digest};
    else
        verified.erase(key);
    return true;
}

bool AssetCache::EnsureUnpacked(const AssetBundleInfo& bundle, std::string& error) {
    if (!IsCached(bundle)) {
        error = "not in the cache with the catalogue's size and hash";
        return false;
    }
    return EnsureUnpackedChecked(bundle, error);
}

bool AssetCache::EnsureUnpackedChecked(const AssetBundleInfo& bundle, std::string& error) {
    std::error_code ec;
    // Both tests are needed: the marker can outlive a deleted folder, and a folder can hold the
    // files of an earlier bundle with another hash.
    if (fs::is_directory(UnpackedDir(bundle), ec) && ReadSmallFile(MarkerPath(bundle)) == bundle.sha256)
        return true;
    return Unpack(bundle, error);
}

bool AssetCache::Unpack(const AssetBundleInfo& bundle, std::string& error) {
    std::error_code ec;
    // The marker goes first and comes back last, so an extraction that fails or is cut short
    // leaves none, and the next EnsureUnpacked extracts again.
    fs::remove(MarkerPath(bundle), ec);
    if (!BundleArchive::ExtractFile(BundlePath(bundle), UnpackedDir(bundle).string(), error))
        return false;
    if (!WriteWhole(MarkerPath(bundle), bundle.sha256)) {
        error = "cannot write " + MarkerPath(bundle).string();
        return false;
    }
    return true;
}

void AssetCache::Remove(const AssetBundleInfo& bundle) {
    std::error_code ec;
    // Each removal ignores its error, so a bundle that was downloaded but not unpacked, or is
    // already gone, needs no special case.
    fs::remove(BundlePath(bundle), ec);
    fs::remove(MarkerPath(bundle), ec);
    fs::remove_all(UnpackedDir(bundle), ec);
}

bool AssetCache::StoreCatalogue(const AssetCatalogue& catalogue, std::string& error) {
    fs::path path = Root() / "catalogues" / (catalogue.id + ".json");
    if (!WriteWhole(path, Json::ToJson(catalogue))) {
        error = "cannot write " + path.string();
        return false;
    }
    return true;
}

bool AssetCache::ReadStoredCatalogue(const std::string& id, AssetCatalogue& out, std::vector<std::string>& problems) {
    std::error_code ec;
    fs::path path = Root() / "catalogues" / (id + ".json");
    // The id becomes part of the path, so it is checked before the disk is touched. This exit adds
    // nothing to `problems`, which lets a caller tell an absent catalogue from a broken one.
    if (!BundleArchive::IsSafeFileName(id) || !fs::is_regular_file(path, ec))
        return false;
    return AssetCatalogue::ReadFile(path.string(), out, problems);
}

} // namespace engine
