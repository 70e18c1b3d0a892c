/*
 * Tracks which animals are still locked, grants them when their conditions hold and picks among
 * the others for a food bowl's call. Initialize fills the locked list from the animal table minus
 * the stored animals. While the manager is enabled, collect events run the inherited check, which
 * works through GetConditions and Unlock. The call queries filter a group by that same list.
 */
#include "game/scenes/AnimalManager.h"

#include "game/data/AppDataManager.h"
#include "game/data/StorageContainer.h"
#include "game/scenes/VisitMode.h"
#include "game/tables/TableContainer.h"

#include "engine/log/Format.h"
#include "engine/log/Log.h"
#include "vantor/Utility/UtilFunctions.h"

#include <algorithm>

void AnimalManager::OnEnable() {
    auto check = [this] { CheckUnlessVisiting(); };
    // Clearing first keeps a repeated enable from subscribing twice to the same events. The
    // handlers hold a raw this, which is why OnDisable drops them.
    _subscriptions.clear();
    _subscriptions.emplace_back(FacilityStorage::OnCollectFacility, [check](int, Managed::CollectHow) { check(); });
    _subscriptions.emplace_back(StaffStorage::OnCollectDress, [check](int) { check(); });
    _subscriptions.emplace_back(StaffStorage::OnCollectStory, [check](int) { check(); });
    _subscriptions.emplace_back(VisitorStorage::OnCollect, [check](int) { check(); });
    _subscriptions.emplace_back(AreaProductStorage::OnCollect, [check](int) { check(); });
    _subscriptions.emplace_back(AnimalStorage::OnCollect, [check](int) { check(); });
    _subscriptions.emplace_back(ConsumablesStorage::OnUpdateConsumables,
                                [check](std::int32_t, std::int64_t, std::int64_t) { check(); });
}

void AnimalManager::OnDisable() {
    _subscriptions.clear();
}

void AnimalManager::Initialize() {
    if (!BeginInitialize(ClassName))
        return;
    UnlockHandler::Initialize();
    InitLockedAnimals();
}

void AnimalManager::InitLockedAnimals() {
    // Cleared before the tables and storages are tested, so a call without either leaves nothing
    // locked instead of an outdated list.
    _lockedIDs.clear();
    const TableContainer* tables = Tables();
    StorageContainer* storages = Storages();
    if (tables == nullptr || storages == nullptr)
        return;
    // With table rows 1, 2 and 3 and only animal 2 stored, the list becomes 1, 3.
    for (const auto& row : tables->Animal().GetList())
        if (row && !storages->Animal().ExistAnimal(row->id))
            _lockedIDs.push_back(row->id);
}

std::optional<Conditions::Data> AnimalManager::GetConditions(int id) {
    const TableContainer* tables = Tables();
    const auto row = tables != nullptr ? tables->Animal().GetUnit(id) : nullptr;
    // An empty optional means that the id has no row, which differs from a row whose conditions
    // are empty.
    if (!row)
        return std::nullopt;
    return row->unlockConditions;
}

void AnimalManager::Unlock(int id) {
    // Only the storage changes here; _lockedIDs is not touched, and without storages the call does
    // nothing.
    if (StorageContainer* storages = Storages())
        storages->Animal().AddItem(id, Managed::CollectHow::UnlockByCondition);
}

std::vector<Animal::Weight> AnimalManager::GetCallableAnimalWeights(int callID) const {
    std::vector<Animal::Weight> callable;
    const TableContainer* tables = Tables();
    const auto group = tables != nullptr ? tables->AnimalCall().GetUnit(callID) : nullptr;
    if (!group)
        return callable;
    // Weights are passed on unscaled: if a group holds animal 4 with weight 70 and a locked animal
    // 9 with weight 30, the result is animal 4 with 70.
    for (const Animal::Weight& entry : group->animals)
        if (std::find(_lockedIDs.begin(), _lockedIDs.end(), entry.id) == _lockedIDs.end())
            callable.push_back(entry);
    return callable;
}

int AnimalManager::GetRandomCallableAnimalID(int callID) const {
    const std::vector<Animal::Weight> callable = GetCallableAnimalWeights(callID);
    if (callable.empty()) {
        engine::Log::Error(
            engine::Format("{0}::{1} - 호출 가능한 동물이 없음.", ClassName, "GetRandomCallableAnimalID"));
        return -1;
    }
    // Built in the same order as callable, so the drawn index fits both lists: index 1 means the
    // second callable entry.
    std::vector<int> weights;
    weights.reserve(callable.size());
    for (const Animal::Weight& entry : callable)
        weights.push_back(entry.weight);
    const int index = Vantor::Utility::UtilFunctions::GetRandomWithWeight(weights);
    return callable[static_cast<std::size_t>(index)].id;
}
