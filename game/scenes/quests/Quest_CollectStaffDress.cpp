/*
 * Counts 1 for the dress id each time StaffStorage::OnCollectDress fires.
 */
#include "game/scenes/quests/Quest_CollectStaffDress.h"

#include "game/data/storages/StaffStorage.h"

engine::Subscription Quest_CollectStaffDress::Subscribe() {
    return engine::Subscription(StaffStorage::OnCollectDress, [this](int dressID) { CountItem(dressID, 1); });
}
