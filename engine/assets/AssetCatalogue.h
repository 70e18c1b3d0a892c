#pragma once

#include "engine/assets/AssetEntry.h"
#include "engine/json/JsonRecord.h"

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

// A downloadable bundle: a file of that name on the host, of `size` bytes with the SHA-256 `sha256` (lower-case hex).
struct AssetBundleInfo {
    std::string name;
    int64_t size = 0;
    std::string sha256;

    ENGINE_RECORD(AssetBundleInfo, name, size, sha256)
};

// content/engine/catalogue.json: {"id", "version", "bundles": [...], "entries": [...]}. A host copy with a higher
// version is an update.
struct AssetCatalogue {
    std::string id = "main";
    int64_t version = 0;
    std::vector<AssetBundleInfo> bundles;
    std::vector<AssetEntry> entries;

    const AssetEntry* Find(const std::string& key) const;
    const AssetBundleInfo* FindBundle(const std::string& name) const;
    // The distinct bundles of the entries carrying `label`, in catalogue order of the entries.
    std::vector<const AssetBundleInfo*> BundlesOfLabel(const std::string& label) const;
    bool HasLabel(const std::string& label) const;

    // Reads and checks a catalogue file. Problems (unsafe names or paths, entries naming unknown bundles, repeated
    // keys, malformed hashes) are put in `problems`; false when there is any, and `out` is left as it was.
    static bool ReadFile(const std::string& path, AssetCatalogue& out, std::vector<std::string>& problems);
    static bool Validate(const AssetCatalogue& catalogue, std::vector<std::string>& problems);

    ENGINE_RECORD(AssetCatalogue, id, version, bundles, entries)
};

} // namespace engine
