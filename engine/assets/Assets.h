#pragma once

#include "engine/assets/AssetCatalogue.h"
#include "engine/assets/AssetEntry.h"
#include "engine/assets/AssetHandle.h"
#include "engine/assets/AsyncOperation.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

namespace engine {

// The asset catalogue: keys of assets (object templates, sprites, sprite libraries, clips, animation controllers)
// with their kinds and labels, and the bundles that hold the downloadable ones. Loads and downloads never finish in
// the call that starts them: the frame loop's begin-frame pass (Update) moves them on, so a handle started in one
// frame answers in a later one.
//
// The download host is a local folder (HostDir); downloaded bundles go to the cache in the data folder
// (CacheDir) and are used only when their size and SHA-256 match the catalogue. A bundle holds data files only;
// nothing in it is ever run.
class Assets {
public:
    template <typename T>
    using Loader = std::function<std::shared_ptr<T>(const AssetEntry& entry, const std::string& filePath)>;

    // A loader makes the typed asset of an entry of that kind ("AudioClip", "Sprite", "SpriteLibrary",
    // "AnimatorController", "ObjectTemplate", ...); the owning area registers it. A later registration of the
    // same kind replaces the earlier one. "ObjectTemplate", "AudioClip" (its length and format from the WAV header;
    // a missing or unreadable file fails the load with a logged error) and "Text" (the file as a std::string) are
    // built in.
    template <typename T> static void RegisterLoader(std::string kind, Loader<T> loader) {
        RegisterErasedLoader(
            std::move(kind), std::type_index(typeid(T)),
            [loader = std::move(loader)](const AssetEntry& entry, const std::string& path) -> std::shared_ptr<void> {
                return loader(entry, path);
            });
    }

    // Loads the asset of `key` as T. Fails (on a later frame) for a key the catalogue lacks, a kind without a
    // loader, a kind whose loader makes another type, a bundle that cannot be had with the catalogue's hash, or a
    // file the loader cannot read. Loads of a key whose asset is still held share it.
    template <typename T> static AssetHandle<T> LoadAssetAsync(const std::string& key) {
        return AssetHandle<T>(StartLoad(key, std::type_index(typeid(T))));
    }

    // Lets go of the operation for one holder; with the last holder its result is no longer held by the catalogue
    // and every copy of the handle becomes invalid. Releasing a released (or empty) handle is logged and changes
    // nothing.
    template <typename T> static void Release(AssetHandle<T>& handle) { ReleaseOperation(handle); }
    static void Release(AsyncOperation& handle) { ReleaseOperation(handle); }
    // One more holder of a running or finished load (a second user of a shared reference): the load is not
    // repeated, completes for every holder, and stays held until each holder has released it once. False (logged)
    // for an empty or released handle.
    static bool Hold(const AsyncOperation& handle);
    // How many holders have not yet released the operation (0 for an empty or released handle).
    static int HolderCount(const AsyncOperation& handle);

    static const AssetEntry* Find(const std::string& key);
    static std::vector<const AssetEntry*> FindByLabel(const std::string& label);

    // Reads the catalogue now: the updated copy in the cache when there is one, else content/engine/catalogue.json.
    // Every operation below does this on first use; false (logged) when no catalogue can be read.
    static bool Initialize();
    // The same as an operation that ends on a later frame.
    static AsyncOperation InitializeAsync();
    static bool IsInitialized();
    // Replaces the catalogue with the one in `path` (tests, tools). False (logged) when it cannot be read.
    static bool LoadCatalogue(const std::string& path);
    static const AssetCatalogue& Catalogue();
    // Adds an entry to the catalogue in use, replacing one of the same key (tests, tools). The entry must be valid
    // in the catalogue (a known bundle, a safe file path); false (logged) otherwise. With no readable catalogue, an
    // empty one is started. Entries found before stay valid only until the catalogue changes.
    static bool AddEntry(AssetEntry entry);

    // The download host: a folder holding the bundles and the host's catalogue.json. Default: content/bundles/.
    static void SetHostDir(std::string dir);
    static std::string HostDir();
    // Paths::DataDir()/asset-cache/
    static std::string CacheDir();
    // Bytes copied from the host per frame and per download (default 256 KiB); at least 1.
    static void SetDownloadChunkBytes(int64_t bytes);

    // Bytes still to download for the bundles of `label`: 0 when every one is cached with the catalogue's size and
    // hash. Reads only the cache, never the host. Fails for a label no entry carries.
    static SizeHandle GetDownloadSizeAsync(const std::string& label);
    // Downloads every bundle of `label` not yet validly cached, with byte progress. A bundle that is missing on
    // the host, of another size or another hash fails the download and is not kept; bundles done before stay.
    static DownloadHandle DownloadDependenciesAsync(const std::string& label);
    // Whether `bundle` is in the cache with the catalogue's size and hash.
    static bool IsBundleCached(const std::string& bundle);

    // The ids of catalogues whose host copy has a higher version than the one in use.
    static CatalogueCheckHandle CheckForCatalogueUpdates();
    // Takes the host's copy of the given catalogues into use and keeps it in the cache for later runs. A copy that
    // cannot be read or has bad entries fails and the catalogue in use stays.
    static AsyncOperation UpdateCatalogues(std::vector<std::string> catalogueIds);
    // Removes the cached bundles of `label` (ends on a later frame).
    static AsyncOperation ClearDependencyCacheAsync(const std::string& label);

    // Moves every pending operation on; runs at most once per frame (the first call of a frame does the work).
    // The catalogue hooks itself into the frame loop's begin-frame pass on first use, so callers need not call it.
    static void Update();

private:
    using ErasedLoader = std::function<std::shared_ptr<void>(const AssetEntry&, const std::string&)>;
    static void RegisterErasedLoader(std::string kind, std::type_index type, ErasedLoader loader);
    static std::shared_ptr<detail::AsyncOperationState> StartLoad(const std::string& key, std::type_index type);
    static void ReleaseOperation(AsyncOperation& handle);
};

} // namespace engine
