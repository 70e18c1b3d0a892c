#pragma once

#include "engine/prefs/PrefsStore.h"

namespace engine {

// Preferences kept only for the life of the process: the store before one is opened, and the one tests use.
class MemoryPrefsStore final : public PrefsStore {
public:
    std::optional<PrefValue> Read(std::string_view key) override;
    bool Contains(std::string_view key) override;
    Result Apply(const Changes& changes) override;
    std::string Location() const override { return {}; }

private:
    std::map<std::string, PrefValue, std::less<>> _values;
};

} // namespace engine
