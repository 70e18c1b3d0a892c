/*
 * Keeps one map from key to shared controller for the process, filled by hand or from folders of
 * JSON files. A look-up tries the map first and, on the first miss, reads the content folder
 * without replacing anything, so a controller registered earlier wins over the file of its key.
 * The flag that stops a second content read lives beside the map and is reset with it, so the next
 * miss after a clear reads the folder again.
 */
#include "engine/animation/AnimatorControllerRegistry.h"

#include "engine/core/Paths.h"
#include "engine/events/ProcessReset.h"
#include "engine/log/Format.h"
#include "engine/log/Log.h"

#include <algorithm>
#include <filesystem>
#include <map>
#include <system_error>

namespace engine {

namespace {

struct RegistryState {
    std::map<std::string, std::shared_ptr<const AnimatorControllerAsset>, std::less<>> controllers;
    bool contentLoaded = false;
};

RegistryState& State() {
    static RegistryState state;
    static const int resetId = ProcessReset::Register([] { State() = RegistryState{}; });
    (void)resetId;
    return state;
}

} // namespace

void AnimatorControllerRegistry::Register(const std::string& key,
                                          std::shared_ptr<const AnimatorControllerAsset> controller) {
    // Removal does not block the content read: if that has not run yet, the next Find of the key
    // can still load its file.
    if (!controller) {
        State().controllers.erase(key);
        return;
    }
    State().controllers[key] = std::move(controller);
}

std::shared_ptr<const AnimatorControllerAsset> AnimatorControllerRegistry::Find(std::string_view key) {
    auto& state = State();
    auto it = state.controllers.find(key);
    if (it != state.controllers.end())
        return it->second;
    if (state.contentLoaded)
        return nullptr;
    LoadContent();
    it = state.controllers.find(key);
    return it == state.controllers.end() ? nullptr : it->second;
}

int AnimatorControllerRegistry::LoadDirectory(const std::string& directory, bool replace) {
    namespace fs = std::filesystem;
    std::error_code ec;
    if (!fs::is_directory(directory, ec)) {
        Log::Error(Format("AnimatorControllerRegistry::LoadDirectory: no folder '{0}'", directory));
        return 0;
    }
    std::vector<fs::path> files;
    for (fs::directory_iterator it(directory, ec), end; !ec && it != end; it.increment(ec))
        if (it->is_regular_file(ec) && it->path().extension() == ".json")
            files.push_back(it->path());
    // Directory iteration has no set order; sorting makes the load order and the log the same on
    // each run.
    std::sort(files.begin(), files.end());
    int loaded = 0;
    for (const auto& file : files) {
        std::string key = file.stem().string();
        // Tested before the load, so a file that would be dropped is not parsed.
        if (!replace && State().controllers.count(key) != 0)
            continue;
        auto controller = AnimatorControllerAsset::LoadFile(file.string(), key);
        if (!controller)
            continue;
        State().controllers[key] = std::move(controller);
        ++loaded;
    }
    return loaded;
}

int AnimatorControllerRegistry::LoadContent() {
    auto& state = State();
    if (state.contentLoaded)
        return 0;
    // Set before the read, so a missing folder or a broken file is not tried again on every miss.
    state.contentLoaded = true;
    return LoadDirectory(Paths::Content("engine/animators"), false);
}

std::vector<std::string> AnimatorControllerRegistry::Keys() {
    std::vector<std::string> keys;
    for (const auto& [key, controller] : State().controllers)
        keys.push_back(key);
    return keys;
}

void AnimatorControllerRegistry::Clear() {
    State() = RegistryState{};
}

} // namespace engine
