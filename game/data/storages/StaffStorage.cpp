/*
 * Holds the hired members and the collected dress and story ids in plain lists that are searched
 * from the front. A change that succeeds follows one order: look up or refuse, alter the record,
 * mark it dirty, then raise the event, so listeners already see the new state. Member changes
 * raise OnUpdate with the staff id, while a new dress or story raises only its own collect event.
 * The bool results tell the caller whether the request was carried out.
 */
#include "game/data/storages/StaffStorage.h"

#include "engine/log/Format.h"
#include "engine/log/Log.h"
#include "vantor/Time/TimeManager.h"

#include <algorithm>
#include <utility>

namespace {

bool Contains(const std::vector<std::int32_t>& ids, int id) {
    return std::find(ids.begin(), ids.end(), id) != ids.end();
}

} // namespace

StaffStorage::StaffStorage() : StaffStorage(std::string(StorageKey), std::string(ClassName)) {}

StaffStorage::StaffStorage(std::string key, std::string typeName)
    : RecordStorage<StorageData>(std::move(key), std::move(typeName)) {}

// The pointer leads into the members vector, so hiring, removing or reloading can leave it
// dangling; use it at once and do not keep it.
const StaffStorage::MemberData* StaffStorage::GetStaff(int id) const {
    for (const MemberData& member : Data().members)
        if (member.id == id)
            return &member;
    return nullptr;
}

// Goes through Record() and not Mutable(), so a lookup that ends in a refusal does not mark the
// storage dirty.
StaffStorage::MemberData* StaffStorage::FindStaff(int id) {
    for (MemberData& member : Record().members)
        if (member.id == id)
            return &member;
    return nullptr;
}

void StaffStorage::WarnMissing(const char* operation, int id) const {
    engine::Log::Warning(engine::Format("{0}::{1}: 존재하지 않는 아이템입니다. id({2})", TypeName(), operation, id));
}

// Gives 0 for someone not hired, which is also the grade of a new hire; ExistStaff tells the two
// apart.
int StaffStorage::GetStaffGrade(int id) const {
    const MemberData* member = GetStaff(id);
    return member ? member->grade : 0;
}

std::int64_t StaffStorage::GetStaffCycleTimeStamp(int id) const {
    const MemberData* member = GetStaff(id);
    return member ? member->cycleTimeStamp : 0;
}

bool StaffStorage::ExistStaff(int id) const {
    return GetStaff(id) != nullptr;
}

std::vector<int> StaffStorage::GetExistStaffIDs() const {
    std::vector<int> ids;
    ids.reserve(Data().members.size());
    for (const MemberData& member : Data().members)
        ids.push_back(member.id);
    return ids;
}

bool StaffStorage::AddStaff(int id, Managed::CollectHow /*how*/) {
    if (ExistStaff(id))
        return false;
    // The 0 is the dress id, not the grade; the constructor takes no grade, which stays at its
    // default of 0.
    Mutable().members.emplace_back(id, 0, Vantor::TimeUtility::TimeManager::CurrentTimeStamp_Sec());
    OnCollectStaff.Invoke(id);
    OnUpdate.Invoke(id);
    return true;
}

bool StaffStorage::RemoveStaff(int id, Managed::ConsumeWhere /*where*/) {
    auto& members = Record().members;
    auto it = std::find_if(members.begin(), members.end(), [id](const MemberData& m) { return m.id == id; });
    if (it == members.end())
        return false;
    // The member's grade and cycle time go with the entry, but the dress it wore stays in
    // dressIDs. Hiring the same id again starts over at grade 0.
    members.erase(it);
    SetDirty();
    OnUpdate.Invoke(id);
    return true;
}

bool StaffStorage::UpgradeStaff(int id, int maxGrade) {
    MemberData* member = FindStaff(id);
    if (member == nullptr) {
        WarnMissing("UpgradeStaff", id);
        return false;
    }
    if (maxGrade < 0) {
        // No staff row has fewer than one grade; bringing the member down to a negative grade would corrupt it.
        engine::Log::Warning(engine::Format("{0}::{1}: a negative maxGrade is refused. id({2}), maxGrade({3})",
                                            TypeName(), "UpgradeStaff", id, maxGrade));
        return false;
    }
    // With maxGrade 3, a member at grade 2 goes to 3 and the call returns true. The next call
    // finds 3, logs the warning and returns false without raising OnUpdate.
    if (member->grade < maxGrade) {
        ++member->grade;
        SetDirty();
        OnUpdate.Invoke(id);
        return true;
    }
    engine::Log::Warning(engine::Format("{0}::{1}: 이미 최고 등급입니다. id({2}), grade({3}), maxGrade({4})",
                                        TypeName(), "UpgradeStaff", id, member->grade, maxGrade));
    // A grade above the row's highest comes down to it; the next write of the storage carries it.
    member->grade = maxGrade;
    return false;
}

bool StaffStorage::UpdateStaffTimeStamp(int id, std::int64_t timeStamp) {
    MemberData* member = FindStaff(id);
    if (member == nullptr) {
        WarnMissing("UpdateStaffTimeStamp", id);
        return false;
    }
    // The stamp is taken as given, even when it is earlier than the one held.
    member->cycleTimeStamp = timeStamp;
    SetDirty();
    OnUpdate.Invoke(id);
    return true;
}

bool StaffStorage::ExistDress(int dressID) const {
    return Contains(Data().dressIDs, dressID);
}

bool StaffStorage::AddDress(int dressID, Managed::CollectHow /*how*/) {
    // Ids of 0 or less cannot be collected, because DressUp reads them as wearing no dress.
    if (dressID <= 0 || ExistDress(dressID))
        return false;
    Mutable().dressIDs.push_back(dressID);
    OnCollectDress.Invoke(dressID);
    return true;
}

bool StaffStorage::DressUp(int id, int dressID) {
    MemberData* member = FindStaff(id);
    if (member == nullptr)
        return false;
    // Every such id is stored as 0, so -1 also undresses the member and needs no entry in
    // dressIDs.
    if (dressID <= 0)
        dressID = 0;
    else if (!ExistDress(dressID))
        return false;
    // Other members are not looked at, so one collected dress can be worn by several of them at
    // once.
    member->dressID = dressID;
    SetDirty();
    OnUpdate.Invoke(id);
    return true;
}

bool StaffStorage::ExistStory(int storyID) const {
    return Contains(Data().storyIDs, storyID);
}

bool StaffStorage::AddStory(int storyID, Managed::CollectHow /*how*/) {
    // A story already held is refused before the record is touched, so it neither marks the
    // storage nor raises the event again.
    if (storyID <= 0 || ExistStory(storyID))
        return false;
    Mutable().storyIDs.push_back(storyID);
    OnCollectStory.Invoke(storyID);
    return true;
}
