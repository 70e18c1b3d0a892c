/*
 * Adds 1 whenever a flower buyer is added, whatever call brought it.
 */
#include "game/scenes/quests/Quest_CallFlowerBuyers.h"

#include "game/data/storages/WorldStorage.h"

engine::Subscription Quest_CallFlowerBuyers::Subscribe() {
    return engine::Subscription(WorldStorage::OnAddFlowerBuyer, [this](Visitor::Call) { CountNumber(1); });
}
