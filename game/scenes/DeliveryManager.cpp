/*
 * Moves delivery orders from draw to reward and renews the ones that may be replaced. A repeating
 * check swaps orders once the renewal time has passed, while the order methods handle one stored
 * order each and go ahead only from the state they expect: Deliverable to start, OnDelivery to
 * complete, Rewardable to collect. The orders live in the storage container and are read again on
 * every call. The manager itself remembers only which staff codes serve which category, and looks
 * the staff objects up when it needs them.
 */
#include "game/scenes/DeliveryManager.h"

#include "game/data/AppDataAccess.h"
#include "game/data/AppDataManager.h"
#include "game/data/StorageContainer.h"
#include "game/objects/delivery/IDeliveryStaff.h"
#include "game/scenes/IPlayUIManager.h"
#include "game/scenes/LoadedObjectManager.h"
#include "game/scenes/VisitMode.h"
#include "game/tables/TableContainer.h"

#include "engine/log/Format.h"
#include "engine/log/Log.h"
#include "engine/routine/Waits.h"
#include "vantor/Time/TimeManager.h"
#include "vantor/Utility/UtilFunctions.h"

#include <algorithm>
#include <any>

namespace {

using Vantor::TimeUtility::TimeManager;

// The ids serve as the exclusion list of a draw. Without storage, or without orders in the
// category, the list is empty and the draw leaves nothing out.
std::vector<int> CurrentOrderIDs(DeliveryOrder::Category category) {
    std::vector<int> ids;
    StorageContainer* storages = AppStorages();
    const auto* orders = storages != nullptr ? storages->DeliveryOrder().GetOrders(category) : nullptr;
    if (orders != nullptr)
        for (const DeliveryOrderStorage::OrderData& order : *orders)
            ids.push_back(order.orderID);
    return ids;
}

// Called after the state has changed, so the save includes the new state. Without a data manager
// nothing is saved and the caller carries on.
void SaveNow() {
    if (AppDataManager* data = AppData())
        data->Save(false);
}

} // namespace

// ---- Life cycle

void DeliveryManager::Initialize() {
    engine::Log::Info(engine::Format("{0}::{1}", ClassName, "Initialize"));
    // Returning here leaves _initialized false, so a later return to the foreground does not start
    // the routine either.
    if (VisitMode::IsOn())
        return;
    StartUpdateCoroutine();
    _initialized = true;
}

// Going into the background does nothing. Coming back restarts the routine, so a check runs at
// once instead of after the rest of an old wait. A resume that comes before Initialize is ignored.
void DeliveryManager::OnApplicationPause(bool paused) {
    if (paused || !_initialized || VisitMode::IsOn())
        return;
    StartUpdateCoroutine();
}

void DeliveryManager::StartUpdateCoroutine() {
    // Without this stop, each return to the foreground would add another loop, and OnUpdateTimer
    // would be raised several times per interval.
    StopRoutine(_updateCoroutine);
    // The stopped handle is dropped before the new routine starts, so nothing that reads the field
    // in between sees the old one.
    _updateCoroutine = {};
    _updateCoroutine = StartRoutine(UpdateCoroutine(checkInterval));
}

// The interval is passed in once, so a change to checkInterval takes effect only when
// StartUpdateCoroutine runs again.
engine::Routine DeliveryManager::UpdateCoroutine(int interval) {
    Check();
    // A period below one second would check every frame; the authored value is 3.
    engine::WaitForSeconds wait{static_cast<float>(std::max(interval, 1))};
    while (true) {
        co_await wait;
        Check();
    }
}

void DeliveryManager::Check() {
    // Renewal comes before the event, so listeners that read the orders already find the new ones.
    TryRenewalAllOrders();
    OnUpdateTimer.Invoke();
}

// ---- Staff registry

void DeliveryManager::RegisterStaff(DeliveryOrder::Category category, Staff::Code staffCode) {
    // Each category has one entry at most. Its codes stay in order of registration, and that order
    // is also the priority in GetWorkableStaffCode.
    auto found = std::find_if(_staffInfos.begin(), _staffInfos.end(),
                              [category](const StaffInformation& info) { return info.category == category; });
    if (found == _staffInfos.end()) {
        // The entry is created together with its first code, so no category is ever listed with an
        // empty staff list.
        _staffInfos.push_back(StaffInformation{category, {staffCode}});
        return;
    }
    if (std::find(found->staffCodes.begin(), found->staffCodes.end(), staffCode) != found->staffCodes.end()) {
        engine::Log::Error(engine::Format("{0}::{1}: 이미 등록된 직원 코드. category({2}), staffCode({3})", ClassName,
                                          "RegisterStaff", category, staffCode));
        return;
    }
    found->staffCodes.push_back(staffCode);
}

// The pointer leads into _staffInfos. Registering a staff member of a new category can move the
// vector's elements, so use the result at once and do not keep it. It is null when nobody has
// registered for the category.
const DeliveryManager::StaffInformation* DeliveryManager::GetStaffInformation(DeliveryOrder::Category category) const {
    auto found = std::find_if(_staffInfos.begin(), _staffInfos.end(),
                              [category](const StaffInformation& info) { return info.category == category; });
    return found != _staffInfos.end() ? &*found : nullptr;
}

IDeliveryStaff* DeliveryManager::FindDeliveryStaff(Staff::Code staffCode) {
    LoadedObjectManager* objects = LoadedObjectManager::Instance();
    TransformObject* member = objects != nullptr ? objects->GetStaff(staffCode) : nullptr;
    // A dynamic_cast of null gives null, so one null check by the caller covers a missing object
    // manager, a staff member that is not spawned and one that does no deliveries.
    return dynamic_cast<IDeliveryStaff*>(member);
}

Staff::Code DeliveryManager::GetWorkableStaffCode(DeliveryOrder::Category category) const {
    const StaffInformation* info = GetStaffInformation(category);
    if (info == nullptr)
        return Staff::Code::None;
    // Codes are not removed from the registry here, so a code can outlast its object. Each one is
    // looked up afresh, and a code without an object is passed over.
    for (const Staff::Code code : info->staffCodes)
        if (const IDeliveryStaff* member = FindDeliveryStaff(code); member != nullptr && member->IsWorkable())
            return code;
    return Staff::Code::None;
}

// ---- Orders

std::vector<int> DeliveryManager::GetRenewalOrderIDs(DeliveryOrder::Category category,
                                                     const std::vector<int>& exceptionIDs, int number) const {
    std::vector<int> picked;
    const TableContainer* tables = AppTables();
    StorageContainer* storages = AppStorages();
    if (tables == nullptr || storages == nullptr)
        return picked;
    const auto group = tables->DeliveryOrderGroup().GetUnit(category, storages->User().Exp());
    if (!group)
        return picked;

    // Excluded ids are taken out before the draw, so their weight has no influence on the chances
    // of the others.
    std::vector<DeliveryOrder::Weight> candidates;
    for (const DeliveryOrder::Weight& entry : group->orders)
        if (std::find(exceptionIDs.begin(), exceptionIDs.end(), entry.id) == exceptionIDs.end())
            candidates.push_back(entry);
    if (number <= 0)
        number = group->numOrder;
    // The group's own numOrder can be zero or less too, and then nothing is drawn.
    if (number <= 0)
        return picked;

    std::vector<int> weights;
    while (!candidates.empty() && static_cast<int>(picked.size()) < number) {
        // The weights are rebuilt for each draw so that index i always means candidates[i]. With
        // weights 5, 3 and 2, picking index 1 leaves 5 and 2, and the next draw runs over a total
        // of 7.
        weights.clear();
        for (const DeliveryOrder::Weight& entry : candidates)
            weights.push_back(entry.weight);
        const int index = Vantor::Utility::UtilFunctions::GetRandomWithWeight(weights);
        // An index outside the list ends the draw and keeps what was picked so far, so the result
        // can be shorter than number.
        if (index < 0 || index >= static_cast<int>(candidates.size()))
            break;
        picked.push_back(candidates[static_cast<std::size_t>(index)].id);
        candidates.erase(candidates.begin() + index);
    }
    return picked;
}

bool DeliveryManager::HasRenewalOrder(DeliveryOrder::Category category) const {
    // Makes a real draw of one and throws the id away. Storage is not touched, and a later
    // RenewalOrder draws again, so it may come up with a different order.
    return !GetRenewalOrderIDs(category, CurrentOrderIDs(category), 1).empty();
}

void DeliveryManager::TryRenewalAllOrders() {
    StorageContainer* storages = AppStorages();
    if (storages == nullptr)
        return;
    DeliveryOrderStorage& orders = storages->DeliveryOrder();
    if (!orders.IsPassedRenewalTime())
        return;
    // Only categories in this list are renewed, so a new category has to be added here.
    for (const DeliveryOrder::Category category : {DeliveryOrder::Category::Bouquet}) {
        // Removal comes before the ids are read. The removed orders can therefore be drawn again,
        // while those still on the board are excluded and cannot appear twice.
        orders.RemoveRenewalableOrders(category);
        const std::vector<int> added = GetRenewalOrderIDs(category, CurrentOrderIDs(category), 0);
        orders.AddOrders(category, std::vector<std::int32_t>(added.begin(), added.end()));
    }
    // The stamp is set once, after all categories, and also when the draw yielded nothing.
    orders.SetRenewalTimeStamp(TimeManager::CurrentTimeStamp_Sec());
}

void DeliveryManager::RenewalOrder(DeliveryOrder::Category category, int orderID) {
    StorageContainer* storages = AppStorages();
    if (storages == nullptr)
        return;
    const DeliveryOrderStorage::OrderData* order = storages->DeliveryOrder().GetOrder(category, orderID);
    if (order == nullptr) {
        engine::Log::Error(engine::Format("{0}::{1}: 교체할 주문 없음. category({2}), orderID({3})", ClassName,
                                          "RenewalOrder", category, orderID));
        return;
    }
    // An order out on delivery or waiting for its reward would lose its staff member and its reward.
    if (order->state != DeliveryOrder::State::Deliverable) {
        engine::Log::Error(engine::Format("{0}::{1}: 교체 가능한 상태가 아님. category({2}), orderID({3}), state({4})",
                                          ClassName, "RenewalOrder", category, orderID, order->state));
        return;
    }
    // The order to be replaced is still in storage at this point, so its own id is excluded and it
    // cannot be replaced by itself.
    const std::vector<int> drawn = GetRenewalOrderIDs(category, CurrentOrderIDs(category), 1);
    if (drawn.empty()) {
        if (IPlayUIManager* ui = IPlayUIManager::Instance())
            ui->OpenNotification(localNoMoreOrder.GetLocalizedString(), "", "", nullptr);
        return;
    }
    storages->DeliveryOrder().RenewalOrder(category, orderID, drawn.front());
}

bool DeliveryManager::TryStartDelivery(DeliveryOrder::Category category, int orderID) {
    // Staff is checked before the order, so a call with nobody free returns false without logging
    // an error.
    const Staff::Code staffCode = GetWorkableStaffCode(category);
    if (staffCode == Staff::Code::None)
        return false;
    StorageContainer* storages = AppStorages();
    if (storages == nullptr)
        return false;
    const DeliveryOrderStorage::OrderData* order = storages->DeliveryOrder().GetOrder(category, orderID);
    if (order == nullptr) {
        engine::Log::Error(engine::Format("{0}::{1}: 실행할 주문 없음. category({2}), orderID({3})", ClassName,
                                          "TryStartDelivery", category, orderID));
        return false;
    }
    if (order->state != DeliveryOrder::State::Deliverable) {
        engine::Log::Error(engine::Format("{0}::{1}: 배달 가능한 상태가 아님. state({2})", ClassName,
                                          "TryStartDelivery", order->state));
        return false;
    }
    const int staffID = AppData()->GetStaffID(staffCode);
    storages->DeliveryOrder().SetStartDeliveryState(category, orderID, staffID, TimeManager::CurrentTimeStamp_Sec());
    // The started delivery is saved before the staff member sets off, so the saved state does not
    // depend on how the walk goes.
    SaveNow();
    // The object is needed only for the walk. If it cannot be found, the delivery has still begun
    // and the result is true.
    if (IDeliveryStaff* member = FindDeliveryStaff(staffCode))
        member->MoveToTarget(true, orderID);
    return true;
}

void DeliveryManager::TryCompleteDelivery(DeliveryOrder::Category category, int orderID) {
    StorageContainer* storages = AppStorages();
    const TableContainer* tables = AppTables();
    if (storages == nullptr || tables == nullptr)
        return;
    const DeliveryOrderStorage::OrderData* order = storages->DeliveryOrder().GetOrder(category, orderID);
    // Leaves without logging, so a call for an order that is gone or no longer on delivery is
    // harmless.
    if (order == nullptr || order->state != DeliveryOrder::State::OnDelivery)
        return;
    const auto row = tables->DeliveryOrder().GetUnit(category, orderID);
    if (!row)
        return;
    // With a time stamp of 1000 and a required time of 600, the order is left alone at 1599 and
    // becomes rewardable at 1600.
    if (TimeManager::CurrentTimeStamp_Sec() - order->timeStamp >= row->requiredTime)
        storages->DeliveryOrder().SetDeliveryState(category, orderID, DeliveryOrder::State::Rewardable);
}

std::optional<Managed::Item> DeliveryManager::TakeDeliveryRewards(DeliveryOrder::Category category, int orderID) {
    StorageContainer* storages = AppStorages();
    const TableContainer* tables = AppTables();
    if (storages == nullptr || tables == nullptr)
        return std::nullopt;
    const DeliveryOrderStorage::OrderData* order = storages->DeliveryOrder().GetOrder(category, orderID);
    if (order == nullptr) {
        engine::Log::Error(engine::Format("{0}::{1}: 저장소에 해당 주문이 없음. category({2}, orderID({3}))", ClassName,
                                          "TakeDeliveryRewards", category, orderID));
        return std::nullopt;
    }
    if (order->state != DeliveryOrder::State::Rewardable) {
        engine::Log::Error(engine::Format("{0}::{1}: 배달 완료 상태가 아님. category({2}, orderID({3}, state({4})))",
                                          ClassName, "TakeDeliveryRewards", category, orderID, order->state));
        return std::nullopt;
    }
    const auto row = tables->DeliveryOrder().GetUnit(category, orderID);
    // The reward is collected before the state changes. If collecting fails, the order stays
    // Rewardable and the call can be repeated.
    if (!row || !AppData()->CollectManagedItem(row->reward, Managed::CollectHow::DeliveryReward)) {
        engine::Log::Error(engine::Format("{0}::{1}: 보상 받기 실패. category({2}, orderID({3}))", ClassName,
                                          "TakeDeliveryRewards", category, orderID));
        return std::nullopt;
    }
    // From here on the Rewardable check above refuses the order, so its reward is not paid twice.
    // The save that follows covers both the item and the new state.
    storages->DeliveryOrder().SetDeliveryState(category, orderID, DeliveryOrder::State::Rewarded);
    SaveNow();
    return row->reward;
}
