/*
 * Holds preferences in an ordered map that Apply changes directly and that Read copies values out
 * of.
 */
#include "engine/prefs/MemoryPrefsStore.h"

namespace engine {

std::optional<PrefValue> MemoryPrefsStore::Read(std::string_view key) {
    auto it = _values.find(key);
    if (it == _values.end())
        return std::nullopt;
    return it->second;
}

bool MemoryPrefsStore::Contains(std::string_view key) {
    return _values.find(key) != _values.end();
}

PrefsStore::Result MemoryPrefsStore::Apply(const Changes& changes) {
    // Clearing comes first, so keys written after a DeleteAll in the same batch survive it;
    // deleting an absent key does nothing.
    if (changes.clearAll)
        _values.clear();
    for (const auto& [key, value] : changes.writes) {
        if (value)
            _values.insert_or_assign(key, *value);
        else if (auto it = _values.find(key); it != _values.end())
            _values.erase(it);
    }
    return {};
}

} // namespace engine
