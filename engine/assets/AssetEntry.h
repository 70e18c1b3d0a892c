#pragma once

#include "engine/json/JsonRecord.h"
#include "engine/json/JsonValue.h"

#include <string>
#include <vector>

namespace engine {

// One asset of the catalogue. `bundle` empty: the file ships with the game and `file` is relative to the content
// folder. Otherwise `file` is a path inside that bundle, found in the download cache once the bundle is there.
struct AssetEntry {
    std::string key;
    std::string kind;
    std::string bundle;
    std::string file;
    std::vector<std::string> labels;
    JsonValue params;

    bool HasLabel(const std::string& label) const {
        for (const auto& l : labels)
            if (l == label)
                return true;
        return false;
    }

    ENGINE_RECORD(AssetEntry, key, kind, bundle, file, labels, params)
};

} // namespace engine
