/*
 * Keeps one process-wide, ordered list of sorting layers and answers lookups by id, name or place
 * in it. Lookups go through Loaded, which reads the content file on first use. Load fills the list
 * and falls back to Default alone on failure, so there is a Default layer to fall back on either
 * way. Reset and the process reset drop the list, and the next lookup reads it again.
 */
#include "engine/sprite/SortingLayers.h"

#include "engine/core/Paths.h"
#include "engine/core/SceneChanges.h"
#include "engine/events/ProcessReset.h"
#include "engine/json/Json.h"
#include "engine/log/Format.h"
#include "engine/log/Log.h"

#include <fstream>
#include <sstream>

namespace engine {
namespace {

struct SortingLayersFile {
    std::vector<SortingLayer> layers;

    ENGINE_RECORD(SortingLayersFile, layers)
};

struct SortingLayersState {
    bool loaded = false;
    std::vector<SortingLayer> layers;
};

SortingLayersState& State() {
    static SortingLayersState state;
    // A function-local static, so the reset callback is registered once, on the first call,
    // however often State runs.
    static const int resetId = ProcessReset::Register([] { state = SortingLayersState{}; });
    (void)resetId;
    return state;
}

std::vector<SortingLayer> OnlyDefault() {
    return {SortingLayer{std::string(SortingLayers::DefaultName), SortingLayers::DefaultID}};
}

// Keeps the first of every name and id; Default goes in front when the file has none.
std::vector<SortingLayer> Cleaned(const std::vector<SortingLayer>& layers, const std::string& path) {
    std::vector<SortingLayer> out;
    for (const auto& layer : layers) {
        bool repeated = false;
        // Compares with the kept layers only, so a layer that was left out does not block a later
        // one with its name or id.
        for (const auto& kept : out)
            repeated = repeated || kept.name == layer.name || kept.id == layer.id;
        // True when just one of the two matches: "Default" with id 3 or "Back" with id 0 is left
        // out, while "Default" with 0 and "Back" with 3 pass.
        bool badDefault = (layer.name == SortingLayers::DefaultName) != (layer.id == SortingLayers::DefaultID);
        if (layer.name.empty() || repeated || badDefault) {
            Log::Warning(Format("SortingLayers::Load: layer \"{0}\" (id {1}) in {2} left out: empty, repeated or "
                                "not the Default pairing of name and id 0",
                                layer.name, layer.id, path));
            continue;
        }
        out.push_back(layer);
    }
    bool hasDefault = false;
    for (const auto& kept : out)
        hasDefault = hasDefault || kept.id == SortingLayers::DefaultID;
    if (!hasDefault) {
        Log::Warning(Format("SortingLayers::Load: {0} has no Default layer; it is put first", path));
        // The others move up by one: Back, Front becomes Default, Back, Front with values 0, 1 and
        // 2.
        out.insert(out.begin(), OnlyDefault().front());
    }
    return out;
}

SortingLayersState& Loaded() {
    SortingLayersState& state = State();
    if (!state.loaded)
        SortingLayers::Load(Paths::Content("engine/SortingLayers.json"));
    return state;
}

// The result points into the state's vector, so it must not be kept across a Load or Reset.
const SortingLayer* FindID(int id) {
    for (const auto& layer : Loaded().layers)
        if (layer.id == id)
            return &layer;
    return nullptr;
}

const SortingLayer* FindName(std::string_view name) {
    for (const auto& layer : Loaded().layers)
        if (layer.name == name)
            return &layer;
    return nullptr;
}

} // namespace

bool SortingLayers::Load(const std::string& path) {
    SortingLayersState& state = State();
    // Set before reading, so a failed read counts as loaded too: Loaded then keeps the
    // Default-only list instead of reading and logging again at every lookup.
    state.loaded = true;
    // Canvases sort by these layers' order.
    SceneChanges::StructureChanged();
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        Log::Error(Format("SortingLayers::Load: cannot read {0}; only Default is known", path));
        state.layers = OnlyDefault();
        return false;
    }
    std::stringstream text;
    text << in.rdbuf();
    auto result = Json::FromJson<SortingLayersFile>(text.str());
    if (!result.ok()) {
        Log::Error(Format("SortingLayers::Load: {0} is not a sorting layer list; only Default is known", path));
        state.layers = OnlyDefault();
        return false;
    }
    state.layers = Cleaned(result.value.layers, path);
    return true;
}

void SortingLayers::Reset() {
    State() = SortingLayersState{};
    SceneChanges::StructureChanged();
}

const std::vector<SortingLayer>& SortingLayers::Layers() {
    return Loaded().layers;
}

bool SortingLayers::IsValid(int id) {
    return FindID(id) != nullptr;
}

bool SortingLayers::Contains(std::string_view name) {
    return FindName(name) != nullptr;
}

int SortingLayers::NameToID(std::string_view name) {
    if (const SortingLayer* layer = FindName(name))
        return layer->id;
    Log::Warning(Format("SortingLayers::NameToID: unknown sorting layer \"{0}\", Default used", name));
    return DefaultID;
}

std::string SortingLayers::IDToName(int id) {
    if (const SortingLayer* layer = FindID(id))
        return layer->name;
    Log::Warning(Format("SortingLayers::IDToName: unknown sorting layer id {0}, Default used", id));
    return std::string(DefaultName);
}

// One pass looks for the id and notes Default's index on the way. With ids 5, 0, 7 in that order,
// id 7 gives 2 and the unknown id 9 gives 1, Default's place.
int SortingLayers::GetLayerValueFromID(int id) {
    const auto& layers = Loaded().layers;
    int defaultValue = 0;
    for (size_t i = 0; i < layers.size(); ++i) {
        if (layers[i].id == id)
            return static_cast<int>(i);
        if (layers[i].id == DefaultID)
            defaultValue = static_cast<int>(i);
    }
    return defaultValue;
}

// Uses FindName rather than NameToID, so an unknown name gets Default's place without a warning.
int SortingLayers::GetLayerValueFromName(std::string_view name) {
    const SortingLayer* layer = FindName(name);
    return GetLayerValueFromID(layer ? layer->id : DefaultID);
}

} // namespace engine
