/*
 * Counts collected consumables by id and amount; the first 64-bit value of the event is not used.
 */
#include "game/scenes/quests/Quest_CollectConsumables.h"

#include "game/data/storages/ConsumablesStorage.h"

engine::Subscription Quest_CollectConsumables::Subscribe() {
    return engine::Subscription(
        ConsumablesStorage::OnCollectConsumables,
        [this](std::int32_t id, std::int64_t, std::int64_t amount, Managed::CollectHow) { CountItem(id, amount); });
}
