#pragma once

#include "engine/core/Vector2.h"
#include "engine/events/Event.h"
#include "engine/json/JsonRecord.h"
#include "game/data/storages/RecordStorage.h"
#include "game/tables/defines/FacilityLayout.h"
#include "vantor/Managed/CollectHow.h"
#include "vantor/Managed/ConsumeWhere.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

class TableContainer;

namespace FacilityStorageRecords {

// A growable plant's progress: the step it stands at and the supplies given at that step.
struct Growth {
    std::int32_t growthStep = 0;
    std::int32_t supplyCount = 0;
    // Unix seconds of the game clock at the last supply.
    std::int64_t supplyTimeStamp = 0;

    Growth Clone() const { return *this; }
    Growth ConvertToDBData() const { return Clone(); }
    bool SetDataFromDB(const Growth* dbData) {
        if (!dbData)
            return false;
        *this = *dbData;
        return true;
    }

    ENGINE_RECORD(Growth, growthStep, supplyCount, supplyTimeStamp)
};

// The animal called to a food bowl (0: none) and the seconds left on the bowl's timer.
struct FoodBowl {
    std::int32_t animalID = 0;
    std::int32_t remainingTime = 0;

    FoodBowl Clone() const { return *this; }
    FoodBowl ConvertToDBData() const { return Clone(); }
    bool SetDataFromDB(const FoodBowl* dbData) {
        if (!dbData)
            return false;
        *this = *dbData;
        return true;
    }

    ENGINE_RECORD(FoodBowl, animalID, remainingTime)
};

// What a harvester is harvesting, its step and the seconds left.
struct Harvester {
    std::int32_t productID = 0;
    std::int32_t step = 0;
    std::int32_t remainingTime = 0;

    void Set(int productID_, int step_, int remainingTime_) {
        productID = productID_;
        step = step_;
        remainingTime = remainingTime_;
    }

    Harvester Clone() const { return *this; }
    Harvester ConvertToDBData() const { return Clone(); }
    bool SetDataFromDB(const Harvester* dbData) {
        if (!dbData)
            return false;
        *this = *dbData;
        return true;
    }

    ENGINE_RECORD(Harvester, productID, step, remainingTime)
};

// One layout slot that has received a facility. The slot keeps its record, and the three running states, when it is
// emptied; whichever facility stands in it uses the state of its own kind.
struct LayoutData {
    FacilityLayout::Code code = FacilityLayout::Code::None;
    // The facility placed in the slot; 0 when none.
    std::int32_t settedID = 0;
    // Where layout editing moved the facility; (0, 0) is the slot's own place.
    engine::Vector2 position;
    bool flip = false;
    Growth growth;
    FoodBowl foodBowl;
    Harvester harvester;

    LayoutData() = default;
    LayoutData(FacilityLayout::Code code, std::int32_t settedID, engine::Vector2 position, bool flip)
        : code(code), settedID(settedID), position(position), flip(flip) {}

    bool IsEmpty() const { return settedID <= 0; }

    LayoutData Clone() const { return *this; }
    LayoutData ConvertToDBData() const { return Clone(); }
    bool SetDataFromDB(const LayoutData* dbData) {
        if (!dbData)
            return false;
        code = dbData->code;
        settedID = dbData->settedID;
        position = dbData->position;
        flip = dbData->flip;
        growth = dbData->growth.Clone();
        foodBowl = dbData->foodBowl.Clone();
        harvester = dbData->harvester.Clone();
        return true;
    }

    ENGINE_RECORD(LayoutData, code, settedID, position, flip, growth, foodBowl, harvester)
};

// The slot records in the order they were created (at most one per code) and the owned facilities in the order they
// were collected, without repeats.
struct StorageData {
    std::vector<LayoutData> layouts;
    std::vector<std::int32_t> facilityIDs;

    StorageData Clone() const { return *this; }
    StorageData ConvertToDBData() const { return Clone(); }
    // The server's lists replace the local ones; the storage's own merge reads an absent list as "keep".
    bool SetDataFromDB(const StorageData* dbData) {
        if (!dbData)
            return false;
        layouts.clear();
        for (const LayoutData& layout : dbData->layouts)
            layouts.push_back(layout.Clone());
        facilityIDs = dbData->facilityIDs;
        return true;
    }

    ENGINE_RECORD(StorageData, layouts, facilityIDs)
};

} // namespace FacilityStorageRecords

// The facilities the player owns and what stands in each layout slot, with the slot's position, mirroring and the
// running state of growable plants, food bowls and harvesters, under the key "Facility". The visited friend's
// facilities are a copy of the same class that logs under its own class name and raises the same events.
class FacilityStorage : public RecordStorage<FacilityStorageRecords::StorageData> {
public:
    using LayoutData = FacilityStorageRecords::LayoutData;
    using Growth = FacilityStorageRecords::Growth;
    using FoodBowl = FacilityStorageRecords::FoodBowl;
    using Harvester = FacilityStorageRecords::Harvester;

    static constexpr std::string_view StorageKey = "Facility";
    static constexpr std::string_view ClassName = "FacilityStorage";

    using UpdateFacilityLayoutEvent = engine::Event<FacilityLayout::Code>;
    using CollectFacilityEvent = engine::Event<int, Managed::CollectHow>;

    // A slot record was created, removed, or got another facility (or none); the world rebuilds that slot.
    static inline UpdateFacilityLayoutEvent OnUpdateFacilityLayout;
    // (facility id, how it was gained), once the facility is owned and placed.
    static inline CollectFacilityEvent OnCollectFacility;

    FacilityStorage();

    void Initialize() override {}

    // The growth rule reads the facility table of this container; without one the running scene's container is used.
    void SetTables(const TableContainer* tables) { _tables = tables; }

    int HasCount() const { return static_cast<int>(Data().facilityIDs.size()); }
    const std::vector<std::int32_t>& FacilityIDList() const { return Data().facilityIDs; }

    // The first slot record with that code, or null.
    const LayoutData* GetLayout(FacilityLayout::Code code) const;
    bool GetFacilityLayoutState(FacilityLayout::Code layoutCode) const;
    bool ExistFacility(int facilityID) const;
    // (owned, placed in that slot); (false, false) when the slot has no record.
    std::pair<bool, bool> GetFacilityState(FacilityLayout::Code layoutCode, int facilityID) const;

    // Owns the facility and places it in its slot at once, so the one placed there before stays owned but unplaced.
    bool CollectFacility(FacilityLayout::Code layoutCode, int facilityID, Managed::CollectHow how);
    // Creates the slot's record with the facility placed; false when the slot has one already.
    bool TryAddLayout(FacilityLayout::Code layoutCode, int facilityID);
    // Places an owned facility in the slot; id 0 empties it and brings it back to its own place.
    bool SetFacility(FacilityLayout::Code layoutCode, int facilityID);
    bool RemoveLayout(FacilityLayout::Code layoutCode, Managed::ConsumeWhere where);
    void SetLayoutPosition(FacilityLayout::Code code, engine::Vector2 position);
    // The new mirroring; false without change when the slot has no record.
    bool SetLayoutFlip(FacilityLayout::Code layoutCode);

    const Growth* GetGrowthData(FacilityLayout::Code layoutCode) const;
    // One supply to the growable plant in the slot; after enough supplies it moves to its next step. A slot that has
    // no record, stands empty or holds no growable facility at an existing step is logged and left as it was (null).
    const Growth* SupplyGrowthItems(FacilityLayout::Code layoutCode);

    const Harvester* GetHarvesterData(FacilityLayout::Code layoutCode) const;
    bool SetHarvesterData(FacilityLayout::Code layoutCode, int productID, int step, int remainingTime);

    const FoodBowl* GetFoodBowlData(FacilityLayout::Code layoutCode) const;
    // Works on any slot record, placed or emptied: releasing a facility writes the bowl after the slot is emptied.
    void SetFoodBowlData(FacilityLayout::Code layoutCode, int animalID, int remainingTime);

protected:
    // The visited friend's copy keeps the record under its own class name.
    FacilityStorage(std::string key, std::string typeName);

private:
    LayoutData* FindLayout(FacilityLayout::Code code);
    const TableContainer* Tables() const;
    void LogMissingSlot(const char* operation, FacilityLayout::Code layoutCode) const;

    const TableContainer* _tables = nullptr;
};
