#pragma once

#include "vantor/Framework/BaseStorage.h"
#include "vantor/Framework/IStorage.h"
#include "vantor/Utility/LongBitFlags.h"

#include "engine/core/Component.h"

#include <string>
#include <vector>

namespace Vantor::Framework {

// Holds the registered storages: loads them once, initialises them in registration order, and saves the changed
// ones, telling which it wrote as a set of bits. The subclass owns the storages and fixes their order and bits.
class BaseStorageContainer : public engine::Component, public IStorage {
public:
    // True once every registered storage has been loaded.
    bool IsLoaded() const { return _isLoaded; }

    virtual void Clear() {}
    // Loads every registered storage once; a container already loaded does nothing. False when a storage failed to
    // load: the walk ends there and the container stays not loaded.
    bool Load() override;
    bool Save() override = 0;
    void Overwrite(const std::string& strJson) override = 0;
    std::string ToJson() const override = 0;
    // The subclass empties the list and registers its storages in its fixed order.
    virtual void RegisterStorages() = 0;
    // Appends without looking for repeats: a storage registered twice is loaded and initialised twice.
    virtual void RegisterStorage(BaseStorage* storage);
    // Registers, loads once, then initialises every storage in registration order, so each storage's initialisation
    // sees all the others loaded. False when a storage failed to load or to initialise.
    virtual bool Initialize();
    // The subclass clears _savedTypes and, when loaded, saves its storages in its fixed order, adding the bit of
    // each one that wrote; it returns _savedTypes.
    virtual Utility::LongBitFlags SaveAndGetSaved() = 0;

    const std::vector<BaseStorage*>& RegisteredStorages() const { return _storages; }

protected:
    // Not owned: the storages are the subclass's members.
    std::vector<BaseStorage*> _storages;
    Utility::LongBitFlags _savedTypes;

private:
    bool _isLoaded = false;
};

} // namespace Vantor::Framework
