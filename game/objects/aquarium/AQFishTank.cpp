/*
 * Fills the tank from the stored fish list and decides whether a visit pays, both by asking the
 * world storage afresh on each call.
 */
#include "game/objects/aquarium/AQFishTank.h"

#include "game/data/AppDataManager.h"
#include "game/data/StorageContainer.h"
#include "game/objects/aquarium/FishInTank.h"
#include "game/scenes/LoadedObjectManager.h"

#include <vector>

namespace {

// Null until both the data manager and its storages exist; callers have to check.
WorldStorage* Storage() {
    AppDataManager* data = AppDataManager::Instance();
    return data != nullptr && data->Storages() != nullptr ? &data->Storages()->World() : nullptr;
}

} // namespace

void AQFishTank::Initialize(float movingSpeed) {
    FacilityObject::Initialize(movingSpeed);
    WorldStorage* storage = Storage();
    LoadedObjectManager* spawner = LoadedObjectManager::Instance();
    if (storage == nullptr || spawner == nullptr)
        return;
    // A copy: spawning must not be disturbed by a change of the stored list.
    const std::vector<WorldStorage::FishData> stored = storage->GetFishInTank();
    for (const WorldStorage::FishData& fish : stored) {
        // The data ID ties a record to its swimming fish, so initialising again adds only those
        // that are absent.
        if (spawner->FindFishInTank(fish.dataID) != nullptr)
            continue;
        const engine::Vector2 point = FishInTank::RandomTankPoint();
        spawner->SpawnFishInTank(fish.areaProductID, fish.dataID, {point.x, point.y, 0.0f});
    }
}

const Facility::Parameter* AQFishTank::GetAfterpaymentParameter() const {
    const Facility::Parameter* parameter = FacilityObject::GetAfterpaymentParameter();
    const WorldStorage* storage = Storage();
    // Missing storage counts as an empty tank.
    if (parameter == nullptr || (storage != nullptr && storage->GetFishInTankCount() > 0))
        return parameter;
    // No fish on show: the visit pays nothing.
    _emptyAfterpayment = *parameter;
    // Only the item is emptied; the other values stay as copied. The result points into this
    // object and is rewritten by the next call that finds no fish.
    _emptyAfterpayment.item.SetEmpty();
    return &_emptyAfterpayment;
}
