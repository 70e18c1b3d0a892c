/*
 * Counts 1 per WorldStorage::OnAddFishInTank event, whatever its two values are.
 */
#include "game/scenes/quests/Quest_PuttingFishInTank.h"

#include "game/data/storages/WorldStorage.h"

engine::Subscription Quest_PuttingFishInTank::Subscribe() {
    return engine::Subscription(WorldStorage::OnAddFishInTank, [this](int, int) { CountNumber(1); });
}
