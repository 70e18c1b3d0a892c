/*
 * Counts 1 when a delivery update reports a bouquet order as Rewarded; updates to other states or
 * of other categories leave the count alone.
 */
#include "game/scenes/quests/Quest_DeliveryBouquet.h"

#include "game/data/storages/DeliveryOrderStorage.h"

engine::Subscription Quest_DeliveryBouquet::Subscribe() {
    return engine::Subscription(
        DeliveryOrderStorage::OnUpdateDelivery,
        [this](DeliveryOrder::Category category, std::int32_t, std::int32_t, DeliveryOrder::State state) {
            if (category == DeliveryOrder::Category::Bouquet && state == DeliveryOrder::State::Rewarded)
                CountNumber(1);
        });
}
