/*
 * Adds 1 for each staff dress collected, whichever dress the event names.
 */
#include "game/scenes/quests/Quest_AcquireStaffDress.h"

#include "game/data/storages/StaffStorage.h"

engine::Subscription Quest_AcquireStaffDress::Subscribe() {
    return engine::Subscription(StaffStorage::OnCollectDress, [this](int) { CountNumber(1); });
}
