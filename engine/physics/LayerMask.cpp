/*
 * Keeps one process-wide table of layer names and turns names into indices and mask bits. Lookups
 * go through Loaded, which reads the content file on first use, while an explicit Load replaces
 * the table beforehand or later. Reset only clears the table, so the next lookup reads the file
 * again.
 */
#include "engine/physics/LayerMask.h"

#include "engine/core/Paths.h"
#include "engine/events/ProcessReset.h"
#include "engine/json/Json.h"
#include "engine/log/Format.h"
#include "engine/log/Log.h"

#include <array>
#include <fstream>
#include <sstream>

namespace engine {
namespace {

struct LayerName {
    int index = 0;
    std::string name;

    ENGINE_RECORD(LayerName, index, name)
};

struct LayersFile {
    std::vector<LayerName> layers;

    ENGINE_RECORD(LayersFile, layers)
};

struct LayersState {
    bool loaded = false;
    std::array<std::string, LayerMask::LayerCount> names{};
};

LayersState& State() {
    static LayersState state;
    // The static initializer registers the callback once, on first use; clearing the state also
    // clears `loaded`.
    static const int resetId = ProcessReset::Register([] { state = LayersState{}; });
    (void)resetId;
    return state;
}

LayersState& Loaded() {
    LayersState& state = State();
    if (!state.loaded)
        LayerMask::Load(Paths::Content("engine/Layers.json"));
    return state;
}

int MaskOf(std::string_view name) {
    int layer = LayerMask::NameToLayer(name);
    if (layer < 0) {
        Log::Warning(Format("LayerMask::GetMask: unknown layer \"{0}\" left out", name));
        return 0;
    }
    // Layer 5 gives 32. The shift is unsigned so that layer 31 can reach the top bit.
    return static_cast<int>(1u << layer);
}

} // namespace

bool LayerMask::Load(const std::string& path) {
    LayersState& state = State();
    state = LayersState{};
    // Set before reading, so a missing or broken file is reported once and not again at each
    // lookup.
    state.loaded = true;
    state.names[0] = "Default";
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        Log::Error(Format("LayerMask::Load: cannot read {0}; only Default is known", path));
        return false;
    }
    std::stringstream text;
    text << in.rdbuf();
    auto result = Json::FromJson<LayersFile>(text.str());
    if (!result.ok()) {
        Log::Error(Format("LayerMask::Load: {0} is not a layer list; only Default is known", path));
        return false;
    }
    std::array<bool, LayerCount> taken{};
    taken[0] = true;
    for (const auto& layer : result.value.layers) {
        // Default is already in the table, so listing it in the file is accepted without a
        // warning.
        if (layer.index == 0 && layer.name == "Default")
            continue;
        bool badIndex = layer.index < 0 || layer.index >= LayerCount;
        // The range test guards the index into `taken`. The first entry wins: after index 3 "A",
        // both index 3 "B" and index 4 "A" are left out.
        bool repeated = layer.name.empty() || (!badIndex && taken[layer.index]);
        for (const auto& name : state.names)
            repeated = repeated || name == layer.name;
        if (badIndex || repeated) {
            Log::Warning(Format("LayerMask::Load: layer {0} \"{1}\" in {2} left out: outside 0..31, empty or repeated",
                                layer.index, layer.name, path));
            continue;
        }
        taken[layer.index] = true;
        state.names[layer.index] = layer.name;
    }
    return true;
}

void LayerMask::Reset() {
    State() = LayersState{};
}

int LayerMask::NameToLayer(std::string_view name) {
    // Unnamed layers are stored as empty strings, so without this test an empty name would match
    // the first of them.
    if (name.empty())
        return -1;
    const auto& names = Loaded().names;
    for (int i = 0; i < LayerCount; ++i)
        if (names[i] == name)
            return i;
    return -1;
}

std::string LayerMask::LayerToName(int layer) {
    // A layer out of range is answered before Loaded, so it does not cause the file to be read.
    if (layer < 0 || layer >= LayerCount)
        return {};
    return Loaded().names[layer];
}

int LayerMask::GetMask(std::initializer_list<std::string_view> names) {
    // An empty list, or one with only unknown names, gives 0, which searches no layer.
    int mask = 0;
    for (auto name : names)
        mask |= MaskOf(name);
    return mask;
}

int LayerMask::GetMask(const std::vector<std::string>& names) {
    int mask = 0;
    for (const auto& name : names)
        mask |= MaskOf(name);
    return mask;
}

} // namespace engine
