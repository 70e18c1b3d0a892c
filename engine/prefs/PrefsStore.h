#pragma once

#include "engine/prefs/PrefValue.h"

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// Where the preferences live. Reads are immediate; writes arrive in batches that land whole or not at all.
class PrefsStore {
public:
    // A batch of writes: when clearAll is set every key is removed first, then each write is applied (no value
    // deletes the key).
    struct Changes {
        bool clearAll = false;
        std::map<std::string, std::optional<PrefValue>, std::less<>> writes;

        bool Empty() const { return !clearAll && writes.empty(); }
    };

    struct Result {
        bool ok = true;
        std::string error;
    };

    virtual ~PrefsStore() = default;

    virtual std::optional<PrefValue> Read(std::string_view key) = 0;
    virtual bool Contains(std::string_view key) = 0;

    // Either every change lands or none does; on failure the store is as it was before.
    virtual Result Apply(const Changes& changes) = 0;

    // The file behind the store, empty for a store in memory.
    virtual std::string Location() const = 0;
};

} // namespace engine
