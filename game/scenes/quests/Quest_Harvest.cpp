/*
 * Counts 1 per AreaProductStorage::OnHarvest event; none of the event's three values matter.
 */
#include "game/scenes/quests/Quest_Harvest.h"

#include "game/data/storages/AreaProductStorage.h"

engine::Subscription Quest_Harvest::Subscribe() {
    return engine::Subscription(AreaProductStorage::OnHarvest,
                                [this](int, std::int64_t, std::int64_t) { CountNumber(1); });
}
