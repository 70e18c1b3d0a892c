/*
 * Builds two locked lists from the tables and the player's storage, shrinks them as conditions
 * come true and answers drop questions from what is left. Collect events go through
 * CheckUnlessVisiting to the check routine of UnlockHandler, which calls UnlockPass here; the
 * inherited _lockedIDs stays empty. IsDropable reads the lists without testing conditions again,
 * so its answer is as fresh as the last pass. Initialize has to come before such questions,
 * because an empty list locks nothing.
 */
#include "game/scenes/StaffItemManager.h"

#include "game/data/AppDataManager.h"
#include "game/data/StorageContainer.h"
#include "game/scenes/LoadedObjectManager.h"
#include "game/scenes/VisitMode.h"
#include "game/tables/TableContainer.h"

#include "engine/core/GameObject.h"
#include "engine/log/Format.h"
#include "engine/log/Log.h"

#include <algorithm>

namespace {

bool Contains(const std::vector<int>& ids, int id) {
    return std::find(ids.begin(), ids.end(), id) != ids.end();
}

// An id without a table row yields no conditions, which ConditionsHold counts as not met, so the
// id stays locked.
template <class Table> std::optional<Conditions::Data> RowConditions(const Table& table, int id) {
    const auto row = table.GetUnit(id);
    if (!row)
        return std::nullopt;
    return row->unlockConditions;
}

} // namespace

void StaffItemManager::OnEnable() {
    auto check = [this](int) { CheckUnlessVisiting(); };
    // Enabling again must not leave a second set of handlers behind, or one collect would ask for
    // several checks.
    _subscriptions.clear();
    _subscriptions.emplace_back(FacilityStorage::OnCollectFacility,
                                [check](int id, Managed::CollectHow) { check(id); });
    _subscriptions.emplace_back(StaffStorage::OnCollectStaff, check);
    _subscriptions.emplace_back(StaffStorage::OnCollectDress, check);
    _subscriptions.emplace_back(StaffStorage::OnCollectStory, check);
    _subscriptions.emplace_back(VisitorStorage::OnCollect, check);
    _subscriptions.emplace_back(AreaProductStorage::OnCollect, check);
}

void StaffItemManager::OnDisable() {
    // The handlers hold a plain this, so their subscriptions go as soon as the component is
    // disabled.
    _subscriptions.clear();
}

void StaffItemManager::Initialize() {
    if (!BeginInitialize(ClassName))
        return;
    UnlockHandler::Initialize();
    InitLockedStaffItems();
}

void StaffItemManager::InitLockedStaffItems() {
    _lockedDressIDs.clear();
    _lockedStoryIDs.clear();
    const TableContainer* tables = Tables();
    StorageContainer* storages = Storages();
    if (tables == nullptr || storages == nullptr)
        return;
    // A dress is listed only if it is neither owned nor already unlockable, so one whose
    // conditions hold at start can drop without waiting for a check.
    for (const auto& row : tables->StaffDress().GetList())
        if (row && !storages->Staff().ExistDress(row->id) && !ConditionsHold(row->unlockConditions))
            _lockedDressIDs.push_back(row->id);
    for (const auto& row : tables->StaffStory().GetList())
        if (row && !storages->Staff().ExistStory(row->id) && !ConditionsHold(row->unlockConditions))
            _lockedStoryIDs.push_back(row->id);
}

void StaffItemManager::UnlockPass() {
    const TableContainer* tables = Tables();
    if (tables == nullptr)
        return;
    // Removal from the list is the whole effect, so a pass raises no collect event by itself and
    // the routine ends on the next frame unless something else was collected.
    auto nothing = [](int) {};
    RemoveUnlocked(
        _lockedDressIDs, [tables](int id) { return RowConditions(tables->StaffDress(), id); }, nothing);
    RemoveUnlocked(
        _lockedStoryIDs, [tables](int id) { return RowConditions(tables->StaffStory(), id); }, nothing);
}

// The reason is a format string: {0} is the object's name, {1} the method, {2} the code and {3}
// the id.
void StaffItemManager::Refuse(const char* reason, Managed::Code code, int id) const {
    engine::Log::Warning(engine::Format(reason, gameObject().Name(), "IsDropable", code, id));
}

bool StaffItemManager::IsDropable(Managed::Code code, int id) const {
    StorageContainer* storages = Storages();
    if (code == Managed::Code::StaffStory) {
        if (storages != nullptr && storages->Staff().ExistStory(id)) {
            Refuse("{0}::{1}: 직원 스토리를 이미 소유하고 있음. code={2}, id={3}", code, id);
            return false;
        }
        if (Contains(_lockedStoryIDs, id)) {
            Refuse("{0}::{1}: 직원 스토리가 잠금 상태임. code={2}, id={3}", code, id);
            return false;
        }
    } else if (code == Managed::Code::StaffDress) {
        if (storages != nullptr && storages->Staff().ExistDress(id)) {
            Refuse("{0}::{1}: 직원 복장을 이미 소유하고 있음. code={2}, id={3}", code, id);
            return false;
        }
        if (Contains(_lockedDressIDs, id)) {
            Refuse("{0}::{1}: 직원 복장이 잠금 상태임. code={2}, id={3}", code, id);
            return false;
        }
    }
    // Only drops of the Payment kind count as the same item here. Without a spawner nothing can
    // lie on the field, so the item passes.
    const LoadedObjectManager* spawner = LoadedObjectManager::Instance();
    if (spawner != nullptr && spawner->IsExistSameKindDropItem(DropItem::Kind::Payment, code, id)) {
        Refuse("{0}::{1}: 이미 드랍되어 있음. code={2}, id={3}", code, id);
        return false;
    }
    return true;
}
