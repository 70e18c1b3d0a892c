/*
 * Listens to all facility collections but counts only those made by buying, 1 each, for any
 * facility.
 */
#include "game/scenes/quests/Quest_BuyFacility.h"

#include "game/data/storages/FacilityStorage.h"

engine::Subscription Quest_BuyFacility::Subscribe() {
    return engine::Subscription(FacilityStorage::OnCollectFacility, [this](int, Managed::CollectHow how) {
        if (how == Managed::CollectHow::BuyFacility)
            CountNumber(1);
    });
}
