/*
 * Counts 1 for the staff id each time StaffStorage::OnCollectStaff fires.
 */
#include "game/scenes/quests/Quest_CollectStaff.h"

#include "game/data/storages/StaffStorage.h"

engine::Subscription Quest_CollectStaff::Subscribe() {
    return engine::Subscription(StaffStorage::OnCollectStaff, [this](int staffID) { CountItem(staffID, 1); });
}
