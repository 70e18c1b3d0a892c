/*
 * Counts fishing bait that was made, picked out of all collected consumables.
 */
#include "game/scenes/quests/Quest_MakingFishingBait.h"

#include "game/data/storages/ConsumablesStorage.h"
#include "game/tables/TableContainer.h"

engine::Subscription Quest_MakingFishingBait::Subscribe() {
    return engine::Subscription(ConsumablesStorage::OnCollectConsumables,
                                [this](std::int32_t id, std::int64_t, std::int64_t, Managed::CollectHow how) {
                                    // Bait collected in another way than ItemMaking does not
                                    // count. The amount is ignored, so one event for 5 baits adds
                                    // 1.
                                    if (how == Managed::CollectHow::ItemMaking &&
                                        Tables().Consumables().GetUnit(Managed::ConsumablesCode::FishingBait, id))
                                        CountNumber(1);
                                });
}
