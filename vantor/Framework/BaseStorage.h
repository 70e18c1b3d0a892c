#pragma once

#include "vantor/Framework/IStorage.h"

#include <string>

namespace Vantor::Framework {

// One part of the player's data. It knows whether it holds data (loaded) and whether that data changed since it was
// last written (dirty); a subclass owns the record, reads and writes it, and calls the base operations at the end of
// its own.
class BaseStorage : public IStorage {
public:
    BaseStorage() = default;
    BaseStorage(const BaseStorage&) = delete;
    BaseStorage& operator=(const BaseStorage&) = delete;

    bool IsLoaded() const { return _isLoaded; }
    bool IsDirty() const { return _isDirty; }

    // Back to not loaded and clean.
    virtual void Clear();
    // Marks the storage loaded; true.
    bool Load() override;
    // Answers whether the storage was dirty, and leaves it clean.
    bool Save() override;
    void Overwrite(const std::string& strJson) override = 0;
    std::string ToJson() const override = 0;
    // Prepares what the storage derives from its data, once every storage has loaded.
    virtual void Initialize() = 0;

    // Every change of the data calls this, so the next save writes it.
    void SetDirty() { _isDirty = true; }

private:
    bool _isLoaded = false;
    bool _isDirty = false;
};

} // namespace Vantor::Framework
