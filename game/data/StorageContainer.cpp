#include "game/data/StorageContainer.h"

#include "game/data/settings/AppSettingContainer.h"

#include "engine/core/ObjectRegistry.h"

#include <utility>

const StorageContainer::TypeInfo* StorageContainer::FindType(Type type) {
    for (const TypeInfo& info : Types)
        if (info.type == type)
            return &info;
    return nullptr;
}

StorageContainer::StorageContainer() {
    // The sources are asked at every load, not now: the assets are set with the content after construction.
    _user.SetStartupSource([this] { return &ChosenStartupData().user; });
    _currency.SetStartupSource([this] { return &ChosenStartupData().currency; });
    _social.SetStartupSource([this] { return &ChosenStartupData().social; });
}

bool StorageContainer::Save() {
    SaveAndGetSaved();
    return true;
}

void StorageContainer::Overwrite(const std::string&) {}

std::string StorageContainer::ToJson() const {
    return {};
}

void StorageContainer::RegisterStorages() {
    _storages.clear();
    for (const Slot& slot : PlayerSlots())
        if (slot.storage)
            RegisterStorage(slot.storage);
    for (Vantor::Framework::BaseStorage* host : HostSlots())
        if (host)
            RegisterStorage(host);
}

Vantor::Utility::LongBitFlags StorageContainer::SaveAndGetSaved() {
    _savedTypes.Clear();
    if (!IsLoaded())
        return _savedTypes;
    for (const Slot& slot : PlayerSlots())
        if (slot.storage && slot.storage->Save())
            _savedTypes.Add(Bit(slot.type));
    return _savedTypes;
}

bool StorageContainer::LoadFromContent() {
    auto [startupOk, startupRecord] = ::StartupData::LoadAsset(::StartupData::AssetName);
    auto [sampleOk, sampleRecord] = ::StartupData::LoadAsset(::StartupData::SampleBuildAssetName);
    startupData = std::move(startupRecord);
    startupDataForSampleBuild = std::move(sampleRecord);
    return startupOk && sampleOk;
}

std::array<StorageContainer::Slot, StorageContainer::PlayerStorageCount> StorageContainer::PlayerSlots() {
    return {{
        {Type::Preferences, &_preferences},
        {Type::User, &_user},
        {Type::Currency, &_currency},
        {Type::World, nullptr},
        {Type::Facility, nullptr},
        {Type::Staff, nullptr},
        {Type::AreaProduct, nullptr},
        {Type::Visitor, nullptr},
        {Type::Animal, nullptr},
        {Type::Consumables, nullptr},
        {Type::DeliveryOrder, nullptr},
        {Type::Contents, nullptr},
        {Type::Store, nullptr},
        {Type::Social, &_social},
    }};
}

std::array<Vantor::Framework::BaseStorage*, 4> StorageContainer::HostSlots() {
    // _hostUser, _hostWorld, _hostFacility, _hostStaff.
    return {nullptr, nullptr, nullptr, nullptr};
}

const ::StartupData& StorageContainer::ChosenStartupData() const {
    // The settings container is an object of the same persistent scene; without one the game runs as a normal build.
    const auto* settings = engine::FindObjectOfType<AppSettingContainer>(true);
    return settings && settings->System().sampleBuild ? startupDataForSampleBuild : startupData;
}
