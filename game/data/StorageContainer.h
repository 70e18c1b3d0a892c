#pragma once

#include "game/data/settings/StartupData.h"
#include "game/data/storages/AnimalStorage.h"
#include "game/data/storages/AreaProductStorage.h"
#include "game/data/storages/ConsumablesStorage.h"
#include "game/data/storages/ContentsStorage.h"
#include "game/data/storages/CurrencyStorage.h"
#include "game/data/storages/DeliveryOrderStorage.h"
#include "game/data/storages/FacilityStorage.h"
#include "game/data/storages/HostFacilityStorage.h"
#include "game/data/storages/HostStaffStorage.h"
#include "game/data/storages/HostUserStorage.h"
#include "game/data/storages/HostWorldStorage.h"
#include "game/data/storages/PreferencesStorage.h"
#include "game/data/storages/SocialStorage.h"
#include "game/data/storages/StaffStorage.h"
#include "game/data/storages/StoreStorage.h"
#include "game/data/storages/UserStorage.h"
#include "game/data/storages/VisitorStorage.h"
#include "game/data/storages/WorldStorage.h"

#include "vantor/Framework/BaseStorage.h"
#include "vantor/Framework/BaseStorageContainer.h"
#include "vantor/Network/APIConnector.h"
#include "vantor/Utility/LongBitFlags.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>

// The one owner of the player's storages and of the four copies of a visited friend's data. It registers them in a
// fixed order, gives each its start-up record, and does the local half of every save: each dirty storage of the
// player is written to the preferences store, and the bits of those written come back as the mask the database
// handler uploads. An object of the persistent scene, held by the application data manager.
//
// World, Facility and Staff are visit-aware: they give the friend's copy while the application data manager is in
// visit mode; PlayerWorld, PlayerFacility and PlayerStaff always give the player's own, and
// GetWorld/GetFacility/GetStaff(isHost) choose by their argument.
class StorageContainer : public Vantor::Framework::BaseStorageContainer {
public:
    // The player's storages as flags; a save mask is their union. The name of each is also the storage's key in
    // the preferences store and its category on the server.
    enum class Type : std::int64_t {
        None = 0,
        Preferences = 1,
        User = 2,
        Currency = 4,
        World = 8,
        Facility = 16,
        Staff = 32,
        AreaProduct = 64,
        Visitor = 128,
        Animal = 256,
        Consumables = 512,
        DeliveryOrder = 1024,
        Contents = 2048,
        Store = 4096,
        Social = 8192,
        All = std::numeric_limits<std::int64_t>::max(),
    };

    // One of the player's storages: its bit, the server's number for the same category, and its name.
    struct TypeInfo {
        Type type;
        Vantor::Network::APIConnector::StorageType storageType;
        std::string_view name;
    };

    static constexpr std::size_t PlayerStorageCount = 14;

    // The fourteen in the order of saving and of upload.
    static constexpr std::array<TypeInfo, PlayerStorageCount> Types{{
        {Type::Preferences, Vantor::Network::APIConnector::StorageType::Preferences, "Preferences"},
        {Type::User, Vantor::Network::APIConnector::StorageType::User, "User"},
        {Type::Currency, Vantor::Network::APIConnector::StorageType::Currency, "Currency"},
        {Type::World, Vantor::Network::APIConnector::StorageType::World, "World"},
        {Type::Facility, Vantor::Network::APIConnector::StorageType::Facility, "Facility"},
        {Type::Staff, Vantor::Network::APIConnector::StorageType::Staff, "Staff"},
        {Type::AreaProduct, Vantor::Network::APIConnector::StorageType::AreaProduct, "AreaProduct"},
        {Type::Visitor, Vantor::Network::APIConnector::StorageType::Visitor, "Visitor"},
        {Type::Animal, Vantor::Network::APIConnector::StorageType::Animal, "Animal"},
        {Type::Consumables, Vantor::Network::APIConnector::StorageType::Consumables, "Consumables"},
        {Type::DeliveryOrder, Vantor::Network::APIConnector::StorageType::DeliveryOrder, "DeliveryOrder"},
        {Type::Contents, Vantor::Network::APIConnector::StorageType::Contents, "Contents"},
        {Type::Store, Vantor::Network::APIConnector::StorageType::Store, "Store"},
        {Type::Social, Vantor::Network::APIConnector::StorageType::Social, "Social"},
    }};

    static constexpr std::int64_t Bit(Type type) { return static_cast<std::int64_t>(type); }
    // The entry of a single player storage's flag; null for None, All or a union of flags.
    static const TypeInfo* FindType(Type type);

    // Set with the content (LoadFromContent, or assigned by the scene that builds the container).
    ::StartupData startupData;
    ::StartupData startupDataForSampleBuild;

    StorageContainer();

    // Runs SaveAndGetSaved; always true.
    bool Save() override;
    // The container has no record of its own: both do nothing; ToJson gives the empty text.
    void Overwrite(const std::string& strJson) override;
    std::string ToJson() const override;
    // Empties the list, then registers the player's storages in the order of Types and after them the friend's
    // copies; always the player's own world, facility and staff, never the visit-aware choice.
    void RegisterStorages() override;
    // Writes each dirty storage of the player in the order of Types and gives the bits of those written; before
    // the container is loaded nothing is written and the mask is empty. The friend's copies are never saved.
    Vantor::Utility::LongBitFlags SaveAndGetSaved() override;

    // Reads both start-up assets from content/settings/. False when either had a problem (each is logged); what
    // could be read is used all the same.
    bool LoadFromContent();

    const ::StartupData& StartupData() const { return startupData; }
    const ::StartupData& StartupDataForSampleBuild() const { return startupDataForSampleBuild; }

    PreferencesStorage& Preferences() { return _preferences; }
    UserStorage& User() { return _user; }
    CurrencyStorage& Currency() { return _currency; }
    AreaProductStorage& AreaProduct() { return _areaProduct; }
    VisitorStorage& Visitor() { return _visitor; }
    AnimalStorage& Animal() { return _animal; }
    ConsumablesStorage& Consumables() { return _consumables; }
    DeliveryOrderStorage& DeliveryOrder() { return _deliveryOrder; }
    ContentsStorage& Contents() { return _contents; }
    StoreStorage& Store() { return _store; }
    SocialStorage& Social() { return _social; }

    WorldStorage& PlayerWorld() { return _world; }
    FacilityStorage& PlayerFacility() { return _facility; }
    StaffStorage& PlayerStaff() { return _staff; }
    // The friend's copies while visiting, else the player's own.
    WorldStorage& World();
    FacilityStorage& Facility();
    StaffStorage& Staff();
    WorldStorage& GetWorld(bool isHost) { return isHost ? static_cast<WorldStorage&>(_hostWorld) : _world; }
    FacilityStorage& GetFacility(bool isHost) {
        return isHost ? static_cast<FacilityStorage&>(_hostFacility) : _facility;
    }
    StaffStorage& GetStaff(bool isHost) { return isHost ? static_cast<StaffStorage&>(_hostStaff) : _staff; }

    HostUserStorage& HostUser() { return _hostUser; }
    HostWorldStorage& HostWorld() { return _hostWorld; }
    HostFacilityStorage& HostFacility() { return _hostFacility; }
    HostStaffStorage& HostStaff() { return _hostStaff; }

private:
    struct Slot {
        Type type;
        Vantor::Framework::BaseStorage* storage;
    };

    // The player's storages in the order of Types.
    std::array<Slot, PlayerStorageCount> PlayerSlots();
    // The friend's user, world, facility and staff copies, in this order.
    std::array<Vantor::Framework::BaseStorage*, 4> HostSlots();

    // The start-up asset that the system setting `sampleBuild` selects, read at every load so that the setting in
    // force at that moment counts.
    const ::StartupData& ChosenStartupData() const;

    PreferencesStorage _preferences;
    UserStorage _user;
    CurrencyStorage _currency;
    WorldStorage _world;
    FacilityStorage _facility;
    StaffStorage _staff;
    AreaProductStorage _areaProduct;
    VisitorStorage _visitor;
    AnimalStorage _animal;
    ConsumablesStorage _consumables;
    DeliveryOrderStorage _deliveryOrder;
    ContentsStorage _contents;
    StoreStorage _store;
    SocialStorage _social;
    HostUserStorage _hostUser;
    HostWorldStorage _hostWorld;
    HostFacilityStorage _hostFacility;
    HostStaffStorage _hostStaff;
};
