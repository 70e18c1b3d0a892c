#pragma once

#include "engine/events/Event.h"
#include "engine/json/JsonRecord.h"
#include "game/data/storages/RecordStorage.h"
#include "vantor/Managed/CollectHow.h"
#include "vantor/Managed/ConsumeWhere.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace StaffStorageRecords {

// One hired staff member: its grade, the dress it wears (0: none) and the start of its current work cycle.
struct MemberData {
    std::int32_t id = 0;
    std::int32_t grade = 0;
    std::int32_t dressID = 0;
    // Unix seconds of the game clock.
    std::int64_t cycleTimeStamp = 0;

    MemberData() = default;
    MemberData(std::int32_t id, std::int32_t dressID, std::int64_t cycleTimeStamp)
        : id(id), dressID(dressID), cycleTimeStamp(cycleTimeStamp) {}

    MemberData Clone() const { return *this; }
    MemberData ConvertToDBData() const { return Clone(); }

    ENGINE_RECORD(MemberData, id, grade, dressID, cycleTimeStamp)
};

// The members in the order of hiring, the dresses and stories in the order of collection.
struct StorageData {
    std::vector<MemberData> members;
    std::vector<std::int32_t> dressIDs;
    std::vector<std::int32_t> storyIDs;

    StorageData Clone() const { return *this; }
    StorageData ConvertToDBData() const { return Clone(); }

    ENGINE_RECORD(StorageData, members, dressIDs, storyIDs)
};

} // namespace StaffStorageRecords

// The hired staff with their grades, dresses and work cycles, and the collected dresses and stories, under the key
// "Staff". The visited friend's staff is a copy of the same class that logs under its own class name.
class StaffStorage : public RecordStorage<StaffStorageRecords::StorageData> {
public:
    using MemberData = StaffStorageRecords::MemberData;

    static constexpr std::string_view StorageKey = "Staff";
    static constexpr std::string_view ClassName = "StaffStorage";

    using UpdateStaffEvent = engine::Event<int>;
    using CollectStaffEvent = engine::Event<int>;
    using CollectDressEvent = engine::Event<int>;
    using CollectStoryEvent = engine::Event<int>;

    static inline UpdateStaffEvent OnUpdate;
    static inline CollectStaffEvent OnCollectStaff;
    static inline CollectDressEvent OnCollectDress;
    static inline CollectStoryEvent OnCollectStory;

    StaffStorage();

    void Initialize() override {}

    int HasCount() const { return static_cast<int>(Data().members.size()); }

    // The member with that id, or null when not hired.
    const MemberData* GetStaff(int id) const;
    int GetStaffGrade(int id) const;
    std::int64_t GetStaffCycleTimeStamp(int id) const;
    bool ExistStaff(int id) const;
    std::vector<int> GetExistStaffIDs() const;

    // Hires at grade 0 with no dress, its work cycle starting now on the game clock.
    bool AddStaff(int id, Managed::CollectHow how);
    bool RemoveStaff(int id, Managed::ConsumeWhere where);
    // One grade up to maxGrade, the highest grade of the member's staff row. At or above it the grade is brought
    // to maxGrade and the answer is false.
    bool UpgradeStaff(int id, int maxGrade);
    bool UpdateStaffTimeStamp(int id, std::int64_t timeStamp);

    bool ExistDress(int dressID) const;
    bool AddDress(int dressID, Managed::CollectHow how);
    // A dress id of 0 or less takes the dress off; any other must have been collected.
    bool DressUp(int id, int dressID);

    bool ExistStory(int storyID) const;
    bool AddStory(int storyID, Managed::CollectHow how);

protected:
    // The visited friend's copy keeps the record under its own class name.
    StaffStorage(std::string key, std::string typeName);

private:
    MemberData* FindStaff(int id);
    void WarnMissing(const char* operation, int id) const;
};
