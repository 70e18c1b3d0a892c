/*
 * Counts 1 per AreaProductStorage::OnFishing event; none of the event's three values matter.
 */
#include "game/scenes/quests/Quest_Fishing.h"

#include "game/data/storages/AreaProductStorage.h"

engine::Subscription Quest_Fishing::Subscribe() {
    return engine::Subscription(AreaProductStorage::OnFishing,
                                [this](int, std::int64_t, std::int64_t) { CountNumber(1); });
}
