#pragma once

#include <string>

namespace Vantor::Framework {

// What every storage and every holder of storages can do with its data.
class IStorage {
public:
    virtual ~IStorage() = default;

    virtual bool Load() = 0;
    // For a storage: true when it wrote its record.
    virtual bool Save() = 0;
    // Replaces the data by the record given as JSON text.
    virtual void Overwrite(const std::string& strJson) = 0;
    virtual std::string ToJson() const = 0;

protected:
    IStorage() = default;
    IStorage(const IStorage&) = default;
    IStorage& operator=(const IStorage&) = default;
};

} // namespace Vantor::Framework
