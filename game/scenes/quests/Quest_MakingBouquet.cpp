/*
 * Counts bouquets that were made, picked out of all collected consumables.
 */
#include "game/scenes/quests/Quest_MakingBouquet.h"

#include "game/data/storages/ConsumablesStorage.h"
#include "game/tables/TableContainer.h"

engine::Subscription Quest_MakingBouquet::Subscribe() {
    return engine::Subscription(ConsumablesStorage::OnCollectConsumables,
                                [this](std::int32_t id, std::int64_t, std::int64_t, Managed::CollectHow how) {
                                    // The table lookup tells a bouquet from other made items. The
                                    // amount is ignored, so one event for 3 bouquets adds 1.
                                    if (how == Managed::CollectHow::ItemMaking &&
                                        Tables().Consumables().GetUnit(Managed::ConsumablesCode::Bouquet, id))
                                        CountNumber(1);
                                });
}
