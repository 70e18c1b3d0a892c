#pragma once

#include "engine/sprite/SortingLayer.h"

#include <string>
#include <string_view>
#include <vector>

namespace engine {

// The sorting layers of the game, back to front: a sprite on a later layer is drawn over one on an earlier layer,
// whatever their orders in layer. Read on first use from content/engine/SortingLayers.json,
// {"layers": [{"name": "Default", "id": 0}, ...]}. The layer "Default" (id 0) always exists; every unknown name or id
// is logged and taken as Default.
class SortingLayers {
public:
    static constexpr int DefaultID = 0;
    static constexpr std::string_view DefaultName = "Default";

    // Replaces the layers with those of `path`. A file that cannot be read leaves only Default (logged, false).
    // Repeated names or ids are logged and left out; a missing Default is added in front.
    static bool Load(const std::string& path);
    // Forgets the layers: the next use reads the content file again.
    static void Reset();

    static const std::vector<SortingLayer>& Layers();

    static bool IsValid(int id);
    static bool Contains(std::string_view name);

    // The id of a name, DefaultID (logged) for an unknown one.
    static int NameToID(std::string_view name);
    // The name of an id, "Default" (logged) for an unknown one.
    static std::string IDToName(int id);

    // A layer's place in the order (0 for the first, backmost); unknown ids and names count as Default.
    static int GetLayerValueFromID(int id);
    static int GetLayerValueFromName(std::string_view name);
};

} // namespace engine
