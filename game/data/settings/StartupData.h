#pragma once

#include "game/data/storages/AnimalStorage.h"
#include "game/data/storages/AreaProductStorage.h"
#include "game/data/storages/ConsumablesStorage.h"
#include "game/data/storages/ContentsStorage.h"
#include "game/data/storages/CurrencyStorage.h"
#include "game/data/storages/DeliveryOrderStorage.h"
#include "game/data/storages/FacilityStorage.h"
#include "game/data/storages/SocialStorage.h"
#include "game/data/storages/StaffStorage.h"
#include "game/data/storages/StoreStorage.h"
#include "game/data/storages/UserStorage.h"
#include "game/data/storages/VisitorStorage.h"
#include "game/data/storages/WorldStorage.h"

#include "engine/json/JsonRecord.h"
#include "engine/json/JsonValue.h"

#include <string_view>
#include <utility>

// A new player's records, one per storage (the preferences storage has none: it starts from its own defaults), and
// the start-up records of the four copies of a visited friend's data. Storages take a deep copy whenever they load
// without a stored record, are cleared, or are replaced from the server, so nothing in the game changes an asset.
// Authored in content/settings/StartupData.json and, for the sample build, StartupDataForSampleBuild.json.
//
struct StartupData {
    // The asset names under content/settings/.
    static constexpr std::string_view AssetName = "StartupData";
    static constexpr std::string_view SampleBuildAssetName = "StartupDataForSampleBuild";

    UserStorage::StorageData user;
    CurrencyStorage::StorageData currency;
    WorldStorage::StorageData world;
    FacilityStorage::StorageData facility;
    StaffStorage::StorageData staff;
    AreaProductStorage::StorageData areaProduct;
    VisitorStorage::StorageData visitor;
    AnimalStorage::StorageData animal;
    ConsumablesStorage::StorageData consumables;
    DeliveryOrderStorage::StorageData deliveryOrder;
    ContentsStorage::StorageData contents;
    StoreStorage::StorageData store;
    SocialStorage::StorageData social;
    UserStorage::StorageData hostUser;
    WorldStorage::StorageData hostWorld;
    FacilityStorage::StorageData hostFacility;
    StaffStorage::StorageData hostStaff;

    const UserStorage::StorageData& User() const { return user; }
    const CurrencyStorage::StorageData& Currency() const { return currency; }
    const SocialStorage::StorageData& Social() const { return social; }
    const UserStorage::StorageData& HostUser() const { return hostUser; }

    // An authoring tool's export; the game has nothing to export.
    void ExportAll() const;

    // Reads the named asset from content/settings/ strictly (see SettingsAsset): false when the file is missing or
    // has a problem, each logged; whatever could be read is used and the rest keeps the constructor defaults.
    static std::pair<bool, StartupData> LoadAsset(std::string_view assetName);

    ENGINE_RECORD(StartupData, user, currency, world, facility, staff, areaProduct, visitor, animal, consumables,
                  deliveryOrder, contents, store, social, hostUser, hostWorld, hostFacility, hostStaff)
};
