#pragma once

#include "vantor/Framework/BaseStorageContainer.h"

// The sample's storage container registers nothing: it only shows the shape of a container.
class SampleStorageContainer : public Vantor::Framework::BaseStorageContainer {
public:
    void RegisterStorages() override { _storages.clear(); }
    Vantor::Utility::LongBitFlags SaveAndGetSaved() override {
        _savedTypes.Clear();
        return _savedTypes;
    }
    bool Save() override {
        SaveAndGetSaved();
        return true;
    }
    void Overwrite(const std::string&) override {}
    std::string ToJson() const override { return std::string(); }
};
