#pragma once

namespace engine {

// The end of a frame for a cache whose entries mark `used` whenever they are drawn: the entries left unmarked are
// dropped (`drop` frees what each holds first) and the others are unmarked for the next frame.
template <typename Map, typename Drop> void DropUnusedEntries(Map& entries, Drop drop) {
    for (auto it = entries.begin(); it != entries.end();) {
        if (!it->second.used) {
            drop(it->second);
            it = entries.erase(it);
        } else {
            it->second.used = false;
            ++it;
        }
    }
}

} // namespace engine
