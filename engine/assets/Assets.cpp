/*
 * Runs asset loads, bundle downloads and catalogue work as queued operations that a begin-frame
 * hook moves on frame by frame. The public calls put an operation in the pending list and hand
 * back a handle to its shared state; Update passes the waiting ones to Advance, which does the
 * work and completes that state. Loads and downloads first plan which bundles are lacking, copy
 * them piece by piece over as many frames as needed, and then finish. All of this shares one
 * AssetsData object, whose catalogue must be replaced through UseCatalogue so that the key index
 * follows it. Callbacks run in the middle of a pass and may queue operations or reset everything,
 * which is why Update checks its list again after each step.
 */
#include "engine/assets/Assets.h"

#include "engine/assets/AssetCache.h"
#include "engine/assets/BundleDownload.h"
#include "engine/assets/ObjectTemplates.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Paths.h"
#include "engine/events/ProcessReset.h"
#include "engine/log/Format.h"
#include "engine/log/Log.h"
#include "engine/time/Runtime.h"
#include "engine/time/Time.h"

#include <exception>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <unordered_map>

namespace engine {
namespace {

constexpr int64_t kDefaultChunkBytes = 256 * 1024;

// The loader's result is a shared_ptr<void>, which carries no type of its own. The type kept
// beside it is what FinishLoad compares with the type asked for before it runs the loader.
struct LoaderInfo {
    std::type_index type = typeid(void);
    std::function<std::shared_ptr<void>(const AssetEntry&, const std::string&)> load;
};

std::map<std::string, LoaderInfo>& Loaders();

enum class OpKind { Initialize, Load, Size, Download, CheckCatalogue, UpdateCatalogue, ClearCache };

// The pending list owns this working part; the state is shared with the handles, so it outlives
// the operation once that has ended.
struct PendingOp {
    OpKind kind = OpKind::Load;
    std::shared_ptr<detail::AsyncOperationState> state;
    // Update runs the operation only in a frame with a higher number: queued in frame 10, it first
    // moves in frame 11.
    uint64_t startFrame = 0;
    std::type_index type = typeid(void);
    // Filled and read for UpdateCatalogue alone.
    std::vector<std::string> ids;
    // Downloads: the bundles still to fetch, then the one being copied.
    bool planned = false;
    // Copies, not pointers into the catalogue: a download spans frames, and the catalogue may be
    // replaced between two of them.
    std::vector<AssetBundleInfo> queue;
    std::size_t next = 0;
    int64_t doneBytes = 0;
    // Null between two bundles; AdvanceDownloads then opens the one at `next`.
    std::unique_ptr<BundleDownload> active;
};

struct LoadedAsset {
    // Weak, so this record does not keep an asset alive. Once its last owner has let go, lock()
    // gives null and the next load of the key runs the loader again.
    std::weak_ptr<void> asset;
    std::type_index type = typeid(void);
};

struct AssetsData {
    AssetCatalogue catalogue;
    bool initialized = false;
    std::string hostDir;
    int64_t chunkBytes = kDefaultChunkBytes;
    std::vector<std::unique_ptr<PendingOp>> pending;
    std::map<std::string, LoadedAsset> loaded;
    // The catalogue's entries by key, drawn up at the first search after the catalogue changes: a pending load looks
    // its key up each frame, and the catalogue holds every sprite and sound of the game.
    std::unordered_map<std::string, std::size_t> entryIndex;
    // A flag of its own, because an empty catalogue has an empty index even after it has been
    // drawn up.
    bool indexed = false;
    // Empty until the first pass, so that a first frame numbered 0 is not taken for one already
    // done.
    std::optional<uint64_t> lastFrame;
    // 0 means no hook is installed; EnsureHook and Reset both go by that.
    int hookId = 0;
    uint64_t nextOperation = 1;

    void Reset() {
        if (hookId != 0)
            Runtime::RemoveHook(hookId);
        // Operations cut off here never end; their callbacks go, so nothing they hold is kept alive.
        for (auto& op : pending)
            if (op)
                op->state->completed.clear();
        *this = AssetsData();
    }
};

// Made on first use and never deleted. A reset empties the same object, so a reference taken
// before a callback still points at live data after it.
AssetsData& Data() {
    static AssetsData* data = [] {
        auto* made = new AssetsData();
        ProcessReset::Register([made] { made->Reset(); });
        return made;
    }();
    return *data;
}

// The index holds positions in the entry list, which mean nothing in another catalogue, so it goes
// together with the old one. Entry and bundle pointers taken earlier end here too.
void UseCatalogue(AssetsData& d, AssetCatalogue catalogue) {
    d.catalogue = std::move(catalogue);
    d.entryIndex.clear();
    d.indexed = false;
}

// As AssetCatalogue::Find: the first entry of the key.
const AssetEntry* FindEntry(AssetsData& d, const std::string& key) {
    if (!d.indexed) {
        // try_emplace leaves an existing key alone: entries a, b, a give a the position 0, not 2.
        for (std::size_t i = 0; i < d.catalogue.entries.size(); ++i)
            d.entryIndex.try_emplace(d.catalogue.entries[i].key, i);
        d.indexed = true;
    }
    const auto found = d.entryIndex.find(key);
    // Points into the catalogue's own list, so it must not be kept past the next UseCatalogue.
    return found != d.entryIndex.end() ? &d.catalogue.entries[found->second] : nullptr;
}

// Adds the hook at most once between resets; after a reset the id is 0 again and the next queued
// operation puts it back.
void EnsureHook() {
    AssetsData& d = Data();
    if (d.hookId == 0)
        d.hookId = Runtime::AddHook(Runtime::Hook::BeginFrame, [] { Assets::Update(); });
}

// The new operation goes to the end of the list, which UpdateCatalogues counts on to add its ids.
std::shared_ptr<detail::AsyncOperationState> Queue(OpKind kind, std::string key, std::type_index type = typeid(void)) {
    EnsureHook();
    auto op = std::make_unique<PendingOp>();
    op->kind = kind;
    op->state = std::make_shared<detail::AsyncOperationState>();
    op->state->key = std::move(key);
    op->startFrame = Time::FrameCount();
    op->type = type;
    // Taken before the operation is moved into the list, since `op` is null afterwards.
    auto state = op->state;
    Data().pending.push_back(std::move(op));
    return state;
}

// Completing runs the callbacks at once, and a reset in one of them destroys `op`. Callers
// therefore return straight after this without touching it.
void Fail(PendingOp& op, const std::string& method, const std::string& error) {
    Log::Error(Format("Assets::{0}: {1}", method, error));
    detail::CompleteOperation(*op.state, AsyncStatus::Failed, error);
}

// `ok` tells an empty file from an unreadable one, as both give an empty string. Binary mode keeps
// the line ends as they are in the file.
std::string ReadText(const std::string& path, bool& ok) {
    std::ifstream in(path, std::ios::binary);
    ok = static_cast<bool>(in);
    if (!ok)
        return std::string();
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    ok = !in.bad();
    return text;
}

// The built-in loaders are put in on the first call, before a registration can store its own, so a
// registered loader of the same kind replaces the built-in one.
std::map<std::string, LoaderInfo>& Loaders() {
    static std::map<std::string, LoaderInfo> loaders = [] {
        std::map<std::string, LoaderInfo> builtIn;
        builtIn["ObjectTemplate"] = LoaderInfo{
            typeid(ObjectTemplate), [](const AssetEntry& entry, const std::string& path) -> std::shared_ptr<void> {
                // An entry without a file carries the template document in its params.
                std::optional<ObjectTemplate> made = path.empty()
                                                         ? ObjectTemplates::Parse(entry.params.dump(), entry.key)
                                                         : ObjectTemplates::ReadFile(path);
                // Null is how a loader says it could not read its asset; FinishLoad turns it into
                // a failed operation.
                if (!made)
                    return nullptr;
                return std::make_shared<ObjectTemplate>(std::move(*made));
            }};
        // A clip needs nothing beyond its WAV header here; without an audio device the null backend plays it
        // silently, so a headless run loads every clip a windowed one does.
        builtIn["AudioClip"] = LoaderInfo{
            typeid(AudioClip), [](const AssetEntry& entry, const std::string& path) -> std::shared_ptr<void> {
                return AudioClip::LoadWav(entry.key, path);
            }};
        builtIn["Text"] = LoaderInfo{
            typeid(std::string), [](const AssetEntry&, const std::string& path) {
                bool ok = false;
                std::string text = ReadText(path, ok);
                return ok ? std::static_pointer_cast<void>(std::make_shared<std::string>(std::move(text))) : nullptr;
            }};
        return builtIn;
    }();
    return loaders;
}

// A failed read is not remembered: each later call tries again until a catalogue can be read.
bool EnsureInitialized() {
    return Data().initialized || Assets::Initialize();
}

// One frame of a download queue: copies up to the frame's byte budget of the current bundle, moving to the next
// bundle when one is done. True once every bundle is in; false with the reason on the first bundle that fails.
enum class Progress { Running, Done, Failed };

Progress AdvanceDownloads(PendingOp& op, std::string& error) {
    AssetsData& d = Data();
    if (!op.active) {
        // An empty queue is done on the first call, so a load that needs no download can finish in
        // its first pass.
        if (op.next >= op.queue.size())
            return Progress::Done;
        op.active = std::make_unique<BundleDownload>(op.queue[op.next], Assets::HostDir(), d.nextOperation++);
        if (!op.active->Open(error))
            return Progress::Failed;
    }
    BundleDownload::Step step = op.active->Copy(d.chunkBytes, error);
    // Counts the finished bundles plus the current one: with a bundle of 100 bytes done and 20
    // bytes of the second copied, this is 120.
    op.state->downloadedBytes = op.doneBytes + op.active->CopiedBytes();
    if (step == BundleDownload::Step::Failed)
        return Progress::Failed;
    if (step == BundleDownload::Step::Finished) {
        // Adds the size the catalogue gives, the same figure PlanDownloads put into the total, so
        // the two are equal after the last bundle.
        op.doneBytes += op.queue[op.next].size;
        op.state->downloadedBytes = op.doneBytes;
        op.active.reset();
        ++op.next;
        // The last bundle ends the queue in the same frame. Otherwise the next one is opened a
        // frame later, even if this frame's budget was not used up.
        if (op.next >= op.queue.size())
            return Progress::Done;
    }
    return Progress::Running;
}

// Puts every bundle of `names` that is not validly cached on the download queue of `op`.
void PlanDownloads(PendingOp& op, const std::vector<const AssetBundleInfo*>& bundles) {
    for (const AssetBundleInfo* bundle : bundles)
        if (!AssetCache::IsCached(*bundle)) {
            op.queue.push_back(*bundle);
            // The whole total is known before the first byte is copied, so the share in
            // PercentComplete is measured against a fixed sum.
            op.state->totalBytes += bundle->size;
        }
    // Set even when nothing was queued, so that later frames do not plan again.
    op.planned = true;
}

// `bundleChecked`: the entry's bundle was found cached by this same pass, with nothing run since.
void FinishLoad(PendingOp& op, bool bundleChecked) {
    AssetsData& d = Data();
    const std::string& key = op.state->key;
    // Looked up again rather than carried over from planning: the catalogue may have been replaced
    // while the bundles were being copied.
    const AssetEntry* entry = FindEntry(d, key);
    if (!entry)
        return Fail(op, "LoadAssetAsync", "no asset of key(" + key + ")");
    auto loader = Loaders().find(entry->kind);
    if (loader == Loaders().end())
        return Fail(op, "LoadAssetAsync", "no loader for kind(" + entry->kind + "), key(" + key + ")");
    // Must come before both the shared asset and the loader, as nothing after this point checks
    // the type against the kind.
    if (loader->second.type != op.type)
        return Fail(op, "LoadAssetAsync",
                    "key(" + key + ") is of kind(" + entry->kind + "), which loads another type than asked");

    // Stays empty for an entry without a file; the loader then has only the entry itself to work
    // from.
    std::string path;
    if (!entry->file.empty()) {
        if (entry->bundle.empty()) {
            path = Paths::Content(entry->file);
        } else {
            const AssetBundleInfo* bundle = d.catalogue.FindBundle(entry->bundle);
            std::string error;
            // The bundle check made during planning is reused only within the same pass. After a
            // download or on a later frame the full variant is used.
            const bool unpacked =
                bundle != nullptr && (bundleChecked ? AssetCache::EnsureUnpackedChecked(*bundle, error)
                                                    : AssetCache::EnsureUnpacked(*bundle, error));
            if (!unpacked)
                return Fail(op, "LoadAssetAsync",
                            "bundle(" + entry->bundle + ") of key(" + key + ") unusable: " + error);
            path = AssetCache::UnpackedFile(*bundle, entry->file);
        }
    }

    // Comes after the bundle step, so a load of an asset still in memory also fails when its
    // bundle cannot be used. The pointer from lock() keeps the asset alive while it is handed
    // over.
    if (auto it = d.loaded.find(key); it != d.loaded.end() && it->second.type == op.type)
        if (auto shared = it->second.asset.lock()) {
            op.state->asset = shared;
            op.state->assetType = op.type;
            detail::CompleteOperation(*op.state, AsyncStatus::Succeeded, "");
            return;
        }

    std::shared_ptr<void> asset;
    // Loaders can be registered from outside. An exception let through here would break off the
    // whole pass in Update and leave this operation without an end.
    try {
        asset = loader->second.load(*entry, path);
    } catch (const std::exception& e) {
        return Fail(op, "LoadAssetAsync",
                    "loader of kind(" + entry->kind + ") failed for key(" + key + "): " + e.what());
    } catch (...) {
        return Fail(op, "LoadAssetAsync", "loader of kind(" + entry->kind + ") failed for key(" + key + ")");
    }
    if (!asset)
        return Fail(op, "LoadAssetAsync", "cannot read key(" + key + ") from " + (path.empty() ? "its params" : path));
    // If the last holder released the load while it was pending, it still completes for its
    // callbacks, but the new asset is neither stored nor recorded and goes when this function
    // returns.
    if (!op.state->released) {
        op.state->asset = asset;
        op.state->assetType = op.type;
        d.loaded[key] = LoadedAsset{asset, op.type};
    }
    detail::CompleteOperation(*op.state, AsyncStatus::Succeeded, "");
}

// Moves one operation on; true when it has ended.
bool Advance(PendingOp& op) {
    AssetsData& d = Data();
    const std::string& key = op.state->key;
    switch (op.kind) {
    case OpKind::Initialize:
        if (EnsureInitialized())
            detail::CompleteOperation(*op.state, AsyncStatus::Succeeded, "");
        else
            detail::CompleteOperation(*op.state, AsyncStatus::Failed, "no catalogue");
        return true;

    case OpKind::Load: {
        // Remembered before PlanDownloads sets the flag, because FinishLoad needs to know whether
        // the cache was checked in this very call.
        const bool plannedNow = !op.planned;
        if (plannedNow) {
            if (!EnsureInitialized()) {
                Fail(op, "LoadAssetAsync", "no catalogue, key(" + key + ")");
                return true;
            }
            const AssetEntry* entry = FindEntry(d, key);
            if (!entry) {
                Fail(op, "LoadAssetAsync", "no asset of key(" + key + ")");
                return true;
            }
            std::vector<const AssetBundleInfo*> bundles;
            if (!entry->bundle.empty())
                bundles.push_back(d.catalogue.FindBundle(entry->bundle));
            PlanDownloads(op, bundles);
        }
        std::string error;
        Progress progress = AdvanceDownloads(op, error);
        if (progress == Progress::Failed)
            Fail(op, "LoadAssetAsync", "key(" + key + "): " + error);
        else if (progress == Progress::Done)
            FinishLoad(op, plannedNow && op.queue.empty());
        // A failed load has ended just as a finished one has; only Running keeps it in the list.
        return progress != Progress::Running;
    }

    case OpKind::Size: {
        if (!EnsureInitialized()) {
            Fail(op, "GetDownloadSizeAsync", "no catalogue, label(" + key + ")");
            return true;
        }
        // Separates an unknown label, which fails, from a known one with nothing to fetch, which
        // succeeds with 0.
        if (!d.catalogue.HasLabel(key)) {
            Fail(op, "GetDownloadSizeAsync", "no asset carries label(" + key + ")");
            return true;
        }
        // Counts whole bundles: with one of 100 bytes cached and two of 40 and 60 not, the result
        // is 100.
        int64_t size = 0;
        for (const AssetBundleInfo* bundle : d.catalogue.BundlesOfLabel(key))
            if (!AssetCache::IsCached(*bundle))
                size += bundle->size;
        op.state->size = size;
        detail::CompleteOperation(*op.state, AsyncStatus::Succeeded, "");
        return true;
    }

    case OpKind::Download: {
        if (!op.planned) {
            if (!EnsureInitialized()) {
                Fail(op, "DownloadDependenciesAsync", "no catalogue, label(" + key + ")");
                return true;
            }
            if (!d.catalogue.HasLabel(key)) {
                Fail(op, "DownloadDependenciesAsync", "no asset carries label(" + key + ")");
                return true;
            }
            // Planned once; the copying starts in this same pass and goes on from the queue in
            // later frames.
            PlanDownloads(op, d.catalogue.BundlesOfLabel(key));
        }
        std::string error;
        Progress progress = AdvanceDownloads(op, error);
        if (progress == Progress::Failed)
            Fail(op, "DownloadDependenciesAsync", "label(" + key + "): " + error);
        else if (progress == Progress::Done)
            detail::CompleteOperation(*op.state, AsyncStatus::Succeeded, "");
        return progress != Progress::Running;
    }

    case OpKind::CheckCatalogue: {
        if (!EnsureInitialized()) {
            Fail(op, "CheckForCatalogueUpdates", "no catalogue");
            return true;
        }
        std::vector<std::string> problems;
        AssetCatalogue host;
        if (!AssetCatalogue::ReadFile(AssetCache::HostCataloguePath(), host, problems)) {
            Fail(op, "CheckForCatalogueUpdates", problems.empty() ? "no host catalogue" : problems.front());
            return true;
        }
        // No newer version is a success with an empty list, not a failure. A host catalogue of
        // another id is passed over in the same way.
        if (host.id == d.catalogue.id && host.version > d.catalogue.version)
            op.state->names.push_back(host.id);
        detail::CompleteOperation(*op.state, AsyncStatus::Succeeded, "");
        return true;
    }

    case OpKind::UpdateCatalogue: {
        if (!EnsureInitialized()) {
            Fail(op, "UpdateCatalogues", "no catalogue");
            return true;
        }
        std::vector<std::string> problems;
        AssetCatalogue host;
        if (!AssetCatalogue::ReadFile(AssetCache::HostCataloguePath(), host, problems)) {
            Fail(op, "UpdateCatalogues", problems.empty() ? "no host catalogue" : problems.front());
            return true;
        }
        // Every id is checked before anything is stored, so one wrong id leaves the cache and the
        // catalogue in use as they were. An empty list passes.
        for (const auto& id : op.ids)
            if (id != d.catalogue.id || id != host.id) {
                Fail(op, "UpdateCatalogues", "no catalogue of id(" + id + ") to update");
                return true;
            }
        if (host.id == d.catalogue.id && host.version > d.catalogue.version) {
            std::string error;
            // Stored first and taken into use second: if storing fails, the running game keeps the
            // catalogue it had.
            if (!AssetCache::StoreCatalogue(host, error)) {
                Fail(op, "UpdateCatalogues", error);
                return true;
            }
            UseCatalogue(d, std::move(host));
            // Read from the catalogue in use, since `host` was moved from just above.
            op.state->names.push_back(d.catalogue.id);
        }
        detail::CompleteOperation(*op.state, AsyncStatus::Succeeded, "");
        return true;
    }

    case OpKind::ClearCache: {
        if (!EnsureInitialized()) {
            Fail(op, "ClearDependencyCacheAsync", "no catalogue");
            return true;
        }
        if (!d.catalogue.HasLabel(key)) {
            Fail(op, "ClearDependencyCacheAsync", "no asset carries label(" + key + ")");
            return true;
        }
        // Works on the cached bundles only; assets already loaded from them stay with their
        // holders.
        for (const AssetBundleInfo* bundle : d.catalogue.BundlesOfLabel(key))
            AssetCache::Remove(*bundle);
        detail::CompleteOperation(*op.state, AsyncStatus::Succeeded, "");
        return true;
    }
    }
    return true;
}

} // namespace

void Assets::RegisterErasedLoader(std::string kind, std::type_index type, ErasedLoader loader) {
    Loaders()[std::move(kind)] = LoaderInfo{type, std::move(loader)};
}

std::shared_ptr<detail::AsyncOperationState> Assets::StartLoad(const std::string& key, std::type_index type) {
    return Queue(OpKind::Load, key, type);
}

void Assets::ReleaseOperation(AsyncOperation& handle) {
    const auto& state = handle.State();
    if (!state) {
        Log::Warning("Assets::Release: the handle names no operation");
        return;
    }
    if (state->released) {
        Log::Warning(Format("Assets::Release: the handle of key({0}) was released already", state->key));
        return;
    }
    // A load starts with one holder; after one Hold it has two, so the first release only counts
    // down and the second goes on to let the asset go.
    if (--state->holders > 0)
        return;
    // The flag is in the shared state, so every copy of the handle turns invalid at once. A load
    // still pending is not taken off the list; FinishLoad looks at this flag instead.
    state->released = true;
    state->asset.reset();
}

bool Assets::Hold(const AsyncOperation& handle) {
    const auto& state = handle.State();
    if (!state || state->released) {
        Log::Warning(Format("Assets::Hold: the handle of key({0}) holds no load", state ? state->key : std::string()));
        return false;
    }
    ++state->holders;
    return true;
}

int Assets::HolderCount(const AsyncOperation& handle) {
    const auto& state = handle.State();
    return state && !state->released ? state->holders : 0;
}

const AssetEntry* Assets::Find(const std::string& key) {
    if (!EnsureInitialized())
        return nullptr;
    return FindEntry(Data(), key);
}

std::vector<const AssetEntry*> Assets::FindByLabel(const std::string& label) {
    std::vector<const AssetEntry*> out;
    if (!EnsureInitialized())
        return out;
    for (const auto& entry : Data().catalogue.entries)
        if (entry.HasLabel(label))
            out.push_back(&entry);
    return out;
}

// Reads the files again on every call and replaces the catalogue in use, added entries included;
// EnsureInitialized is the way to read only when needed. If the shipped catalogue cannot be read,
// the one in use stays.
bool Assets::Initialize() {
    AssetsData& d = Data();
    std::vector<std::string> problems;
    AssetCatalogue shipped;
    if (!AssetCatalogue::ReadFile(Paths::Content("engine/catalogue.json"), shipped, problems)) {
        for (const auto& problem : problems)
            Log::Error("Assets::Initialize: " + problem);
        return false;
    }
    // An update kept from an earlier run counts only while it is newer than what the game shipped with.
    AssetCatalogue cached;
    // Problems of the stored copy are not logged, as the shipped catalogue is there to take its
    // place.
    std::vector<std::string> ignored;
    // With version 5 shipped, a stored 6 is used, while a stored 5 or 4 gives way to the shipped
    // one.
    if (AssetCache::ReadStoredCatalogue(shipped.id, cached, ignored) && cached.version > shipped.version)
        UseCatalogue(d, std::move(cached));
    else
        UseCatalogue(d, std::move(shipped));
    d.initialized = true;
    return true;
}

AsyncOperation Assets::InitializeAsync() {
    return AsyncOperation(Queue(OpKind::Initialize, ""));
}

bool Assets::IsInitialized() {
    return Data().initialized;
}

bool Assets::LoadCatalogue(const std::string& path) {
    std::vector<std::string> problems;
    AssetCatalogue catalogue;
    if (!AssetCatalogue::ReadFile(path, catalogue, problems)) {
        for (const auto& problem : problems)
            Log::Error("Assets::LoadCatalogue: " + problem);
        return false;
    }
    UseCatalogue(Data(), std::move(catalogue));
    // Keeps a later first use from reading the shipped catalogue over this one.
    Data().initialized = true;
    return true;
}

const AssetCatalogue& Assets::Catalogue() {
    // The result is not looked at: when no catalogue can be read, the caller gets the one held in
    // Data(), which is empty at the start.
    EnsureInitialized();
    return Data().catalogue;
}

bool Assets::AddEntry(AssetEntry entry) {
    AssetsData& d = Data();
    if (!d.initialized && !Initialize()) {
        UseCatalogue(d, AssetCatalogue());
        d.initialized = true;
    }
    // The change is made on a copy and checked there, so a refused entry leaves the catalogue, its
    // index and pointers into it untouched.
    AssetCatalogue candidate = d.catalogue;
    // Has to run before the entry is moved into the list, because it compares with the entry's
    // key.
    std::erase_if(candidate.entries, [&](const AssetEntry& e) { return e.key == entry.key; });
    candidate.entries.push_back(std::move(entry));
    std::vector<std::string> problems;
    if (!AssetCatalogue::Validate(candidate, problems)) {
        for (const auto& problem : problems)
            Log::Error("Assets::AddEntry: " + problem);
        return false;
    }
    UseCatalogue(d, std::move(candidate));
    return true;
}

void Assets::SetHostDir(std::string dir) {
    Data().hostDir = std::move(dir);
}

std::string Assets::HostDir() {
    const std::string& dir = Data().hostDir;
    // Worked out on each call, so setting an empty folder brings the default back.
    return dir.empty() ? Paths::Content("bundles") : dir;
}

std::string Assets::CacheDir() {
    return AssetCache::Dir();
}

void Assets::SetDownloadChunkBytes(int64_t bytes) {
    // With 0 or less a download would have no bytes to copy per frame, so such values become 1.
    Data().chunkBytes = bytes < 1 ? 1 : bytes;
}

SizeHandle Assets::GetDownloadSizeAsync(const std::string& label) {
    return SizeHandle(Queue(OpKind::Size, label));
}

DownloadHandle Assets::DownloadDependenciesAsync(const std::string& label) {
    return DownloadHandle(Queue(OpKind::Download, label));
}

bool Assets::IsBundleCached(const std::string& bundle) {
    if (!EnsureInitialized())
        return false;
    const AssetBundleInfo* info = Data().catalogue.FindBundle(bundle);
    return info && AssetCache::IsCached(*info);
}

CatalogueCheckHandle Assets::CheckForCatalogueUpdates() {
    return CatalogueCheckHandle(Queue(OpKind::CheckCatalogue, ""));
}

AsyncOperation Assets::UpdateCatalogues(std::vector<std::string> catalogueIds) {
    auto state = Queue(OpKind::UpdateCatalogue, "");
    // Queue has just added this operation at the end. Setting the ids afterwards is early enough,
    // as it cannot run before a later frame.
    Data().pending.back()->ids = std::move(catalogueIds);
    return AsyncOperation(state);
}

AsyncOperation Assets::ClearDependencyCacheAsync(const std::string& label) {
    return AsyncOperation(Queue(OpKind::ClearCache, label));
}

void Assets::Update() {
    AssetsData& d = Data();
    const uint64_t frame = Time::FrameCount();
    if (d.lastFrame && *d.lastFrame == frame)
        return;
    // Set before the work, so a callback that calls Update in this frame returns at once instead
    // of starting a second pass.
    d.lastFrame = frame;

    // Operations started during this pass (from completion callbacks) wait for the next frame.
    const std::size_t count = d.pending.size();
    for (std::size_t i = 0; i < count && i < d.pending.size(); ++i) {
        // Points at the operation itself, not at its slot: a callback that queues more may move
        // the slots, but not what they own.
        PendingOp* op = d.pending[i].get();
        if (!op || op->startFrame >= frame)
            continue;
        // Keeps the state alive if a callback's reset destroys the operation, so that `done` can
        // still be read after Advance.
        std::shared_ptr<detail::AsyncOperationState> keep = op->state;
        if (Advance(*op) || keep->done) {
            // A reset from a callback empties the list; the index check above covers it.
            if (i < d.pending.size() && d.pending[i].get() == op)
                d.pending[i].reset();
        }
    }
    // Ended operations are taken out only after the loop, so positions do not shift while it runs.
    std::erase_if(d.pending, [](const std::unique_ptr<PendingOp>& op) { return !op; });
}

} // namespace engine
