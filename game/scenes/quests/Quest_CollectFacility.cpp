/*
 * Counts 1 for the facility's id on each OnCollectFacility event, however it was collected.
 */
#include "game/scenes/quests/Quest_CollectFacility.h"

#include "game/data/storages/FacilityStorage.h"

engine::Subscription Quest_CollectFacility::Subscribe() {
    return engine::Subscription(FacilityStorage::OnCollectFacility,
                                [this](int facilityID, Managed::CollectHow) { CountItem(facilityID, 1); });
}
