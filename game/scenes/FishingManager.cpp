/*
 * Keeps the list of fish that can be caught and draws weighted results from it. Storage events,
 * subscribed to while the component is enabled, rebuild the list through ResetCatchables, and a
 * draw reads whatever the last rebuild left, so Initialize or one of those events has to come
 * before the first draw. Each draw works on a sorted copy, so a bait's scaling lasts for that draw
 * only and leaves the stored weights alone.
 */
#include "game/scenes/FishingManager.h"

#include "game/data/AppDataAccess.h"
#include "game/data/AppDataManager.h"
#include "game/data/StorageContainer.h"
#include "game/scenes/VisitMode.h"
#include "game/tables/FishingBaitTableUnit.h"
#include "game/tables/TableContainer.h"

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/events/ProcessReset.h"
#include "engine/log/Format.h"
#include "engine/log/Log.h"
#include "vantor/Managed/AreaCode.h"
#include "vantor/Utility/UtilFunctions.h"

#include <algorithm>
#include <cmath>
#include <memory>

namespace {

// The sort is stable so that fish of equal weight keep their incoming order; which of them count
// among the rarest for a bait is then the same on each draw.
void SortByWeight(std::vector<Fishing::Weight>& list) {
    std::stable_sort(list.begin(), list.end(),
                     [](const Fishing::Weight& a, const Fishing::Weight& b) { return a.weight < b.weight; });
}

} // namespace

FishingManager* FishingManager::Instance() {
    return _instance.Get();
}

void FishingManager::Awake() {
    // The function-local static registers the reset once per process, however many instances wake
    // up.
    static const int resetId = engine::ProcessReset::Register([] { _instance.Reset(); });
    static_cast<void>(resetId);
    FishingManager* current = _instance.Get();
    // With another instance already registered, this one leaves before the assignment below, so
    // the first keeps its place.
    if (current != nullptr && current != this) {
        engine::Object::Destroy(&gameObject());
        return;
    }
    _instance = this;
}

void FishingManager::OnDestroy() {
    // A duplicate turned away in Awake must not clear the registration of the instance that
    // stayed.
    if (_instance.Get() == this)
        _instance.Reset();
}

void FishingManager::OnEnable() {
    // Clearing first keeps a repeated enable from leaving two sets of handlers, each rebuilding
    // the list.
    _subscriptions.clear();
    _subscriptions.emplace_back(AreaProductStorage::OnCollect, [this](int areaProductID) {
        if (VisitMode::IsOn())
            return;
        const TableContainer* tables = AppTables();
        // An id without a row, or a product of another area, cannot change the catchable fish and
        // causes no rebuild.
        const auto row = tables != nullptr ? tables->AreaProduct().GetUnit(areaProductID) : nullptr;
        if (row && row->areaCode == Managed::AreaCode::Aquarium)
            ResetCatchables();
    });
    _subscriptions.emplace_back(UserStorage::OnFishingLevelUp,
                                [this](std::int32_t, std::int64_t, std::int64_t, std::int32_t) {
                                    if (!VisitMode::IsOn())
                                        ResetCatchables();
                                });
}

void FishingManager::OnDisable() {
    _subscriptions.clear();
}

void FishingManager::Initialize() {
    engine::Log::Info(engine::Format("{0}::{1}", ClassName, "Initialize"));
    if (!VisitMode::IsOn())
        ResetCatchables();
}

void FishingManager::ResetCatchables() {
    // Emptied before the checks, so missing tables, storages or group row leave no fish rather
    // than those of an earlier level.
    _catchables.clear();
    const TableContainer* tables = AppTables();
    StorageContainer* storages = AppStorages();
    if (tables == nullptr || storages == nullptr)
        return;
    const auto group = tables->FishingGroup().GetUnit(storages->User().FishingLevel());
    if (!group)
        return;
    for (const Fishing::Weight& entry : group->weights)
        if (storages->AreaProduct().IsExist(entry.id))
            _catchables.push_back(entry);
}

// For example, weight 5 at scale 0.5 gives 2.5 and becomes 2, while weight 7 gives 3.5 and becomes
// 4; weight 1 becomes 0.
int FishingManager::ScaleWeight(int weight, float weightScale) {
    // nearbyint follows the current rounding mode, which the game leaves at its default: to nearest, halves to even.
    return static_cast<int>(std::nearbyint(weightScale * static_cast<float>(weight)));
}

std::vector<int> FishingManager::GetFishingResultsCandidate(int number, int fishingBaitID) const {
    std::vector<Fishing::Weight> sorted = _catchables;
    SortByWeight(sorted);
    std::vector<int> weights;
    weights.reserve(sorted.size());
    for (const Fishing::Weight& entry : sorted)
        weights.push_back(entry.weight);

    // A bait id of zero or less means fishing without bait; an id that is not a bait only logs a
    // warning and the draw goes on unscaled.
    if (fishingBaitID > 0) {
        const TableContainer* tables = AppTables();
        const auto bait =
            tables != nullptr
                ? std::dynamic_pointer_cast<FishingBaitTableUnit>(tables->Consumables().GetUnit(fishingBaitID))
                : nullptr;
        if (bait) {
            // A negative numApply is raised to 0 before the cast, which would otherwise turn it
            // into a huge count. With weights 2, 5, 30, numApply 2 and scale 3, the draw uses 6,
            // 15, 30.
            const std::size_t count = std::min(weights.size(), static_cast<std::size_t>(std::max(bait->numApply, 0)));
            for (std::size_t i = 0; i < count; ++i)
                weights[i] = ScaleWeight(weights[i], bait->weightScale);
        } else {
            engine::Log::Warning(engine::Format("{0}::{1}: 낚시 미끼가 아님. fishingBaitID({2})", ClassName,
                                                "GetFishingResultsCandidate", fishingBaitID));
        }
    }

    std::vector<Fishing::Weight> results;
    if (!sorted.empty())
        for (int i = 0; i < number; ++i) {
            const int index = Vantor::Utility::UtilFunctions::GetRandomWithWeight(weights);
            // An index outside the list ends the drawing, so the result can hold fewer than number
            // ids.
            if (index < 0 || index >= static_cast<int>(sorted.size()))
                break;
            const int id = sorted[static_cast<std::size_t>(index)].id;
            // The lookup cannot miss, because sorted is a copy of _catchables.
            const auto found = std::find_if(_catchables.begin(), _catchables.end(),
                                            [id](const Fishing::Weight& entry) { return entry.id == id; });
            results.push_back(*found);
        }
    // The entries still carry their table weights, so a bait changes the odds of a fish but not
    // its rank in the result.
    SortByWeight(results);

    std::vector<int> ids;
    ids.reserve(results.size());
    for (const Fishing::Weight& entry : results)
        ids.push_back(entry.id);
    PrintWeightList(engine::Format("등수 결과(미끼ID:{0})", fishingBaitID), ids);
    return ids;
}

void FishingManager::PrintWeightList(const std::string& title, const std::vector<int>& list) {
    engine::Log::Warning("==== " + title + " ==========");
    for (std::size_t i = 0; i < list.size(); ++i)
        engine::Log::Warning(engine::Format("Index {0}: weight({1}))", i, list[i]));
    engine::Log::Warning(std::string(25, '='));
}

void FishingManager::PrintWeightList(const std::string& title, const std::vector<Fishing::Weight>& list) {
    engine::Log::Warning("==== " + title + " ==========");
    for (std::size_t i = 0; i < list.size(); ++i)
        engine::Log::Warning(engine::Format("Index {0}: id({1}), weight({2}))", i, list[i].id, list[i].weight));
    engine::Log::Warning(std::string(25, '='));
}
