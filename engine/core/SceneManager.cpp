/*
 * Keeps the scene registrations and swaps the active scene in two steps. LoadScene only records
 * which registration is wanted; ProcessPendingLoad later tears down the old scene, runs the
 * builder on a fresh one and raises OnSceneLoaded. The static methods share one SceneData, and
 * ActiveScene and PersistentScene create their scene when there is none.
 */
#include "engine/core/SceneManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/ObjectRegistry.h"
#include "engine/core/SpawnBatch.h"
#include "engine/log/Log.h"

#include <map>

namespace engine {
namespace {

struct Registration {
    std::string name;
    int buildIndex;
    SceneManager::Builder builder;
};

struct SceneData {
    std::vector<Registration> registrations;
    std::unique_ptr<Scene> active;
    std::unique_ptr<Scene> persistent;
    // A position in registrations, not a build index. A later successful LoadScene overwrites it,
    // so the last request before the load wins.
    std::optional<size_t> pending;
};

// Built on first use, so a scene can be registered during static initialization of another source
// file.
SceneData& Data() {
    static SceneData data;
    return data;
}

const Registration* FindByName(std::string_view name) {
    for (auto& r : Data().registrations)
        if (r.name == name)
            return &r;
    return nullptr;
}

} // namespace

Event<Scene&> SceneManager::OnSceneLoaded;

int SceneManager::Register(std::string name, Builder builder) {
    // Ends one past the highest index in use and leaves gaps unfilled: with 0 and 5 taken, the
    // next is 6.
    int next = 0;
    for (auto& r : Data().registrations)
        next = std::max(next, r.buildIndex + 1);
    return Register(std::move(name), next, std::move(builder));
}

int SceneManager::Register(std::string name, int buildIndex, Builder builder) {
    auto& regs = Data().registrations;
    // A clash on either key evicts the old entry: registering "Menu" at 2 removes both an earlier
    // "Menu" at 0 and whatever held 2. The comparison reads name, so it must come before the move
    // below.
    std::erase_if(regs, [&](const Registration& r) { return r.name == name || r.buildIndex == buildIndex; });
    regs.push_back(Registration{std::move(name), buildIndex, std::move(builder)});
    return buildIndex;
}

bool SceneManager::IsRegistered(std::string_view name) { return FindByName(name) != nullptr; }

std::optional<int> SceneManager::BuildIndexOf(std::string_view name) {
    if (auto* r = FindByName(name))
        return r->buildIndex;
    return std::nullopt;
}

int SceneManager::SceneCountInBuildSettings() { return static_cast<int>(Data().registrations.size()); }

bool SceneManager::LoadScene(std::string_view name) {
    auto& regs = Data().registrations;
    for (size_t i = 0; i < regs.size(); ++i)
        if (regs[i].name == name) {
            Data().pending = i;
            return true;
        }
    Log::Error("SceneManager::LoadScene: no scene named '" + std::string(name) + "' is registered");
    return false;
}

bool SceneManager::LoadScene(int buildIndex) {
    auto& regs = Data().registrations;
    for (size_t i = 0; i < regs.size(); ++i)
        if (regs[i].buildIndex == buildIndex) {
            Data().pending = i;
            return true;
        }
    Log::Error("SceneManager::LoadScene: no scene has build index " + std::to_string(buildIndex));
    return false;
}

bool SceneManager::IsLoadPending() { return Data().pending.has_value(); }

void SceneManager::ProcessPendingLoad() {
    SceneData& d = Data();
    if (!d.pending)
        return;
    // A copy, so it stays valid if the builder registers scenes and the vector changes.
    Registration reg = d.registrations[*d.pending];
    // Cleared before the builder and the event handlers run, so a load they ask for stays pending
    // for the next call.
    d.pending.reset();
    // The old scene's objects are destroyed before the new scene is built, as a load replaces the scene.
    std::unique_ptr<Scene> old = std::move(d.active);
    if (old)
        old->DestroyAll();
    d.active = std::make_unique<Scene>(reg.name, reg.buildIndex);
    {
        // The inner scope closes the batch before OnSceneLoaded is raised, so handlers find the
        // components already awake.
        SpawnBatch batch;
        if (reg.builder)
            reg.builder(*d.active);
    }
    old.reset();
    ObjectRegistry::ReleaseDestroyed();
    OnSceneLoaded.Invoke(*d.active);
}

Scene& SceneManager::ActiveScene() {
    SceneData& d = Data();
    if (!d.active)
        d.active = std::make_unique<Scene>("Untitled", -1);
    return *d.active;
}

Scene& SceneManager::PersistentScene() {
    SceneData& d = Data();
    if (!d.persistent)
        d.persistent = std::make_unique<Scene>("DontDestroyOnLoad", -1);
    return *d.persistent;
}

// Creates nothing, unlike the two accessors above; the pointers are borrowed and last until a load
// or Reset frees the scene.
std::vector<Scene*> SceneManager::LoadedScenes() {
    SceneData& d = Data();
    std::vector<Scene*> scenes;
    if (d.active)
        scenes.push_back(d.active.get());
    if (d.persistent)
        scenes.push_back(d.persistent.get());
    return scenes;
}

void SceneManager::Reset(bool keepRegistrations) {
    SceneData& d = Data();
    d.pending.reset();
    if (d.active)
        d.active->DestroyAll();
    if (d.persistent)
        d.persistent->DestroyAll();
    // Runs while both scenes still exist; they are freed only afterwards.
    ObjectRegistry::ProcessDestroys();
    d.active.reset();
    d.persistent.reset();
    ObjectRegistry::Clear();
    if (!keepRegistrations)
        d.registrations.clear();
}

} // namespace engine
