/*
 * Wires each storage except Preferences to its start-up record, lists the storages for the base
 * container, and writes the player's changed ones on a save. PlayerSlots pairs each flag with its
 * storage and drives both registration and saving, so the two share one order. Start-up records
 * are looked up through callbacks that pick one of two assets at the moment of use, so
 * LoadFromContent has to run before the first load that needs them.
 */
#include "game/data/StorageContainer.h"

#include "game/data/AppDataManager.h"
#include "game/data/settings/AppSettingContainer.h"

#include "engine/core/ObjectRegistry.h"

#include <utility>

const StorageContainer::TypeInfo* StorageContainer::FindType(Type type) {
    for (const TypeInfo& info : Types)
        if (info.type == type)
            return &info;
    // The comparison is by whole value, not by bit: 24, World with Facility, equals no entry and
    // ends here.
    return nullptr;
}

StorageContainer::StorageContainer() {
    // The sources are asked at every load, not now: the assets are set with the content after construction.
    _user.SetStartupSource([this] { return &ChosenStartupData().user; });
    // Each source captures this and returns a pointer into a member, so the container must stay at
    // one address while its storages are in use.
    _currency.SetStartupSource([this] { return &ChosenStartupData().currency; });
    _world.SetStartupSource([this] { return &ChosenStartupData().world; });
    _facility.SetStartupSource([this] { return &ChosenStartupData().facility; });
    _staff.SetStartupSource([this] { return &ChosenStartupData().staff; });
    _areaProduct.SetStartupSource([this] { return &ChosenStartupData().areaProduct; });
    _visitor.SetStartupSource([this] { return &ChosenStartupData().visitor; });
    _animal.SetStartupSource([this] { return &ChosenStartupData().animal; });
    _consumables.SetStartupSource([this] { return &ChosenStartupData().consumables; });
    _deliveryOrder.SetStartupSource([this] { return &ChosenStartupData().deliveryOrder; });
    _contents.SetStartupSource([this] { return &ChosenStartupData().contents; });
    _store.SetStartupSource([this] { return &ChosenStartupData().store; });
    _social.SetStartupSource([this] { return &ChosenStartupData().social; });
    _hostUser.SetStartupSource([this] { return &ChosenStartupData().hostUser; });
    _hostWorld.SetStartupSource([this] { return &ChosenStartupData().hostWorld; });
    _hostFacility.SetStartupSource([this] { return &ChosenStartupData().hostFacility; });
    _hostStaff.SetStartupSource([this] { return &ChosenStartupData().hostStaff; });
}

namespace {
bool IsVisiting() {
    const AppDataManager* manager = AppDataManager::Instance();
    // Without a manager the answer is false, which selects the player's own storages.
    return manager && manager->IsVisitMode();
}
} // namespace

// The mode is asked at each call; a reference kept across a change of mode still points to the
// earlier choice.
WorldStorage& StorageContainer::World() { return GetWorld(IsVisiting()); }
FacilityStorage& StorageContainer::Facility() { return GetFacility(IsVisiting()); }
StaffStorage& StorageContainer::Staff() { return GetStaff(IsVisiting()); }

bool StorageContainer::Save() {
    SaveAndGetSaved();
    return true;
}

void StorageContainer::Overwrite(const std::string&) {}

std::string StorageContainer::ToJson() const {
    return {};
}

void StorageContainer::RegisterStorages() {
    // Without this a second call would list every storage twice.
    _storages.clear();
    for (const Slot& slot : PlayerSlots())
        if (slot.storage)
            RegisterStorage(slot.storage);
    for (Vantor::Framework::BaseStorage* host : HostSlots())
        if (host)
            RegisterStorage(host);
}

Vantor::Utility::LongBitFlags StorageContainer::SaveAndGetSaved() {
    // Cleared before the loaded check, so an early return cannot hand back the mask of the
    // previous save.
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
    // Both records are taken over whatever the flags say, and a failure of the first asset does
    // not stop the second from being read.
    startupData = std::move(startupRecord);
    startupDataForSampleBuild = std::move(sampleRecord);
    return startupOk && sampleOk;
}

// Keep this order equal to that of Types. A missing entry would still compile and leave a null
// storage at the end, which the loops skip.
std::array<StorageContainer::Slot, StorageContainer::PlayerStorageCount> StorageContainer::PlayerSlots() {
    return {{
        {Type::Preferences, &_preferences},
        {Type::User, &_user},
        {Type::Currency, &_currency},
        {Type::World, &_world},
        {Type::Facility, &_facility},
        {Type::Staff, &_staff},
        {Type::AreaProduct, &_areaProduct},
        {Type::Visitor, &_visitor},
        {Type::Animal, &_animal},
        {Type::Consumables, &_consumables},
        {Type::DeliveryOrder, &_deliveryOrder},
        {Type::Contents, &_contents},
        {Type::Store, &_store},
        {Type::Social, &_social},
    }};
}

std::array<Vantor::Framework::BaseStorage*, 4> StorageContainer::HostSlots() {
    return {&_hostUser, &_hostWorld, &_hostFacility, &_hostStaff};
}

const ::StartupData& StorageContainer::ChosenStartupData() const {
    // The settings container is an object of the same persistent scene; without one the game runs as a normal build.
    const auto* settings = engine::FindObjectOfType<AppSettingContainer>(true);
    // Gives a reference to the member, not a copy, so the addresses taken by the start-up sources
    // outlive this call.
    return settings && settings->System().sampleBuild ? startupDataForSampleBuild : startupData;
}
