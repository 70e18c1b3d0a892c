#pragma once

#include "game/data/settings/StartupData.h"

#include "engine/json/Json.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/prefs/SqlitePrefsStore.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <string_view>

// A player's save written into a data folder, as the game keeps it: every storage's record under its own key of
// preferences.db. It starts from the shipped start-up records of a new player; a test changes the records (and adds
// any other keys) before writing, then runs the game or the play scene on that folder (`petaltown --data-dir DIR`).
class SaveWriter {
public:
    SaveWriter() {
        auto [ok, startup] = StartupData::LoadAsset(StartupData::AssetName);
        records = std::move(startup);
        _startupRead = ok;
    }

    // The records to write, the shipped start-up ones until the test changes them.
    StartupData records;
    // Further keys beside the storages (preferences such as "OrbelShowAdsCount").
    std::map<std::string, engine::PrefValue, std::less<>> extraKeys;

    // Writes into `dataDir` (made when missing), replacing what a save there held. Fails, saying why, when the
    // start-up records could not be read or the file could not be written.
    ::testing::AssertionResult WriteTo(const std::filesystem::path& dataDir) const {
        if (!_startupRead)
            return ::testing::AssertionFailure() << "the shipped start-up records could not be read";
        std::error_code error;
        std::filesystem::create_directories(dataDir, error);
        if (error)
            return ::testing::AssertionFailure() << "cannot make " << dataDir << ": " << error.message();
        const std::string path = (dataDir / engine::PlayerPrefs::DefaultFileName).string();
        auto opened = engine::SqlitePrefsStore::Open(path);
        if (!opened.store)
            return ::testing::AssertionFailure() << "cannot open " << path << ": " << opened.report.error;

        engine::PrefsStore::Changes changes;
        changes.clearAll = true;
        const auto put = [&changes](std::string_view key, const auto& record) {
            changes.writes[std::string(key)] = engine::PrefValue(engine::Json::ToJson(record));
        };
        put(UserStorage::StorageKey, records.user);
        put(CurrencyStorage::StorageKey, records.currency);
        put(WorldStorage::StorageKey, records.world);
        put(FacilityStorage::StorageKey, records.facility);
        put(StaffStorage::StorageKey, records.staff);
        put(AreaProductStorage::StorageKey, records.areaProduct);
        put(VisitorStorage::StorageKey, records.visitor);
        put(AnimalStorage::StorageKey, records.animal);
        put(ConsumablesStorage::StorageKey, records.consumables);
        put(DeliveryOrderStorage::StorageKey, records.deliveryOrder);
        put(ContentsStorage::StorageKey, records.contents);
        put(StoreStorage::StorageKey, records.store);
        put(SocialStorage::StorageKey, records.social);
        for (const auto& [key, value] : extraKeys)
            changes.writes[key] = value;
        const engine::PrefsStore::Result result = opened.store->Apply(changes);
        if (!result.ok)
            return ::testing::AssertionFailure() << "cannot write " << path << ": " << result.error;
        return ::testing::AssertionSuccess();
    }

private:
    bool _startupRead = false;
};
