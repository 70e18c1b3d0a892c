/*
 * Holds the reset callbacks in a map under rising ids, so walking the map follows registration
 * order.
 */
#include "engine/events/ProcessReset.h"

#include <map>

namespace engine {
namespace {

struct Registry {
    int nextId = 1;
    std::map<int, ProcessReset::Resetter> resetters;
};

Registry& TheRegistry() {
    static Registry registry;
    return registry;
}

} // namespace

int ProcessReset::Register(Resetter resetter) {
    Registry& r = TheRegistry();
    int id = r.nextId++;
    r.resetters.emplace(id, std::move(resetter));
    return id;
}

void ProcessReset::Unregister(int id) { TheRegistry().resetters.erase(id); }

void ProcessReset::ResetAll() {
    // Iterates over a copy, because a resetter may register or unregister others; such changes
    // take effect from the next ResetAll.
    auto copy = TheRegistry().resetters;
    for (auto& [id, reset] : copy)
        reset();
}

} // namespace engine
