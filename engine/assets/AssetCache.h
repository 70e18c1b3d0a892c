#pragma once

#include "engine/assets/AssetCatalogue.h"

#include <string>
#include <vector>

namespace engine {

// The download cache in the data folder:
//     asset-cache/bundles/<bundle>          verified bundle files
//     asset-cache/unpacked/<bundle>/...     their data files, with <bundle>.sha256 beside the folder
//     asset-cache/partial/                  downloads in progress (never read)
//     asset-cache/catalogues/<id>.json      catalogue updates taken from the host
class AssetCache {
public:
    static std::string Dir();
    static std::string BundlePath(const AssetBundleInfo& bundle);
    static std::string PartialDir();
    static std::string UnpackedFile(const AssetBundleInfo& bundle, const std::string& file);
    static std::string HostCataloguePath();

    // The bundle file is there with the catalogue's size and SHA-256.
    static bool IsCached(const AssetBundleInfo& bundle);
    // Unpacks a cached bundle unless its files are there already from the same bundle version.
    static bool EnsureUnpacked(const AssetBundleInfo& bundle, std::string& error);
    // The same for a bundle the caller has just found cached (IsCached), so it is not hashed a second time.
    static bool EnsureUnpackedChecked(const AssetBundleInfo& bundle, std::string& error);
    // Unpacks the cached bundle afresh.
    static bool Unpack(const AssetBundleInfo& bundle, std::string& error);
    static void Remove(const AssetBundleInfo& bundle);

    static bool StoreCatalogue(const AssetCatalogue& catalogue, std::string& error);
    static bool ReadStoredCatalogue(const std::string& id, AssetCatalogue& out, std::vector<std::string>& problems);
};

} // namespace engine
