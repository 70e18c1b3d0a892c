/*
 * Holds one process-wide table, built on first use, from sprite key to pixel size; a missing key
 * yields nullopt, and registering a key again replaces its size.
 */
#include "engine/ui/SpriteSizes.h"

#include "engine/events/ProcessReset.h"

#include <map>

namespace engine {

namespace {

std::map<std::string, Vector2>& Sizes() {
    static std::map<std::string, Vector2> sizes;
    // A static initialiser runs once, so the clearing callback is registered a single time.
    static const int resetId = ProcessReset::Register([] { sizes.clear(); });
    (void)resetId;
    return sizes;
}

} // namespace

void SpriteSizes::Register(const std::string& key, Vector2 pixelSize) {
    Sizes()[key] = pixelSize;
}

std::optional<Vector2> SpriteSizes::Find(const std::string& key) {
    const auto& sizes = Sizes();
    auto it = sizes.find(key);
    if (it == sizes.end())
        return std::nullopt;
    return it->second;
}

void SpriteSizes::Clear() {
    Sizes().clear();
}

} // namespace engine
