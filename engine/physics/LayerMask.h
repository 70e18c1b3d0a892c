#pragma once

#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// The 32 physics layers of the game objects and the masks of them that the physics queries take (bit n set: layer n
// is searched). The names are read on first use from content/engine/Layers.json,
// {"layers": [{"index": 0, "name": "Default"}, ...]}; layer 0 is always "Default".
class LayerMask {
public:
    static constexpr int LayerCount = 32;
    static constexpr int Everything = -1;
    static constexpr int Nothing = 0;

    // Replaces the names with those of `path`. A file that cannot be read leaves only Default (logged, false);
    // indices outside 0..31 and repeated names or indices are logged and left out.
    static bool Load(const std::string& path);
    // Forgets the names: the next use reads the content file again.
    static void Reset();

    // The layer of a name, -1 for an unknown one.
    static int NameToLayer(std::string_view name);
    // The name of a layer, empty when it has none.
    static std::string LayerToName(int layer);
    // The mask of the named layers; unknown names are logged and add nothing.
    static int GetMask(std::initializer_list<std::string_view> names);
    static int GetMask(const std::vector<std::string>& names);

    static bool Contains(int mask, int layer) {
        return layer >= 0 && layer < LayerCount && (mask & (1u << layer)) != 0;
    }
};

} // namespace engine
