/*
 * Holds the list of delivery orders and the time stamp of its last renewal, and moves orders
 * through their states. Every access by category goes through one of two lookups that know only
 * Bouquet; any other category is logged and ends in null, false or no change. Removing and adding
 * orders raises no event, while setting the stamp does, so a caller replacing the list should set
 * the stamp last for listeners to see the finished list. State changes are written first and then
 * announced through OnUpdateDelivery.
 */
#include "game/data/storages/DeliveryOrderStorage.h"

#include "game/tables/DeliveryOrderNames.h"

#include "engine/log/Format.h"
#include "engine/log/Log.h"
#include "vantor/Time/TimeManager.h"

#include <algorithm>
#include <string>

namespace {

using Vantor::TimeUtility::TimeManager;

// Orders under way or waiting for their reward survive a renewal; those in any other state give
// way to new ones.
bool StaysOnRenewal(const DeliveryOrderStorage::OrderData& order) {
    return order.state == DeliveryOrder::State::OnDelivery || order.state == DeliveryOrder::State::Rewardable;
}

} // namespace

DeliveryOrderStorage::DeliveryOrderStorage()
    : RecordStorage<StorageData>(std::string(StorageKey), std::string(ClassName)) {}

void DeliveryOrderStorage::LogNoCategory(const char* operation, DeliveryOrder::Category category) const {
    engine::Log::Error(engine::Format("{0}::{1}: 해당 카테고리 없음. category({2})", TypeName(), operation,
                                      DeliveryOrder::Name(category)));
}

const DeliveryOrderStorage::CategoryData*
DeliveryOrderStorage::GetCategoryData(DeliveryOrder::Category category) const {
    if (category == DeliveryOrder::Category::Bouquet)
        return &Data().bouquet;
    LogNoCategory("GetCategoryData", category);
    return nullptr;
}

// The writable counterpart of GetCategoryData, used by the methods that change orders; they mark
// the record dirty themselves.
DeliveryOrderStorage::CategoryData* DeliveryOrderStorage::FindCategoryData(DeliveryOrder::Category category) {
    if (category == DeliveryOrder::Category::Bouquet)
        return &Record().bouquet;
    LogNoCategory("GetCategoryData", category);
    return nullptr;
}

// Null means an unknown category; a known category without orders gives an empty list.
const std::vector<DeliveryOrderStorage::OrderData>*
DeliveryOrderStorage::GetOrders(DeliveryOrder::Category category) const {
    const CategoryData* data = GetCategoryData(category);
    return data ? &data->orders : nullptr;
}

const DeliveryOrderStorage::OrderData* DeliveryOrderStorage::GetOrder(DeliveryOrder::Category category,
                                                                      std::int32_t orderID) const {
    const std::vector<OrderData>* orders = GetOrders(category);
    if (orders == nullptr)
        return nullptr;
    // AddOrders does not check for duplicates, so if an id occurs twice the earlier order is the
    // one found, here and in FindOrder.
    for (const OrderData& order : *orders)
        if (order.orderID == orderID)
            return &order;
    return nullptr;
}

DeliveryOrderStorage::OrderData* DeliveryOrderStorage::FindOrder(DeliveryOrder::Category category,
                                                                 std::int32_t orderID) {
    CategoryData* data = FindCategoryData(category);
    if (data == nullptr)
        return nullptr;
    for (OrderData& order : data->orders)
        if (order.orderID == orderID)
            return &order;
    return nullptr;
}

// Takes the first order with this staff member whatever its state, so an already rewarded one can
// hide a later one still under way. GetNoRewardedOrderByStaffID skips those.
const DeliveryOrderStorage::OrderData* DeliveryOrderStorage::GetOrderByStaffID(DeliveryOrder::Category category,
                                                                               std::int32_t staffID) const {
    const std::vector<OrderData>* orders = GetOrders(category);
    if (orders == nullptr)
        return nullptr;
    for (const OrderData& order : *orders)
        if (order.staffID == staffID)
            return &order;
    return nullptr;
}

const DeliveryOrderStorage::OrderData*
DeliveryOrderStorage::GetNoRewardedOrderByStaffID(DeliveryOrder::Category category, std::int32_t staffID) const {
    const std::vector<OrderData>* orders = GetOrders(category);
    if (orders == nullptr)
        return nullptr;
    for (const OrderData& order : *orders)
        if (order.staffID == staffID && order.state != DeliveryOrder::State::Rewarded)
            return &order;
    return nullptr;
}

// Reads the bouquet list directly, so it needs no category and logs nothing.
bool DeliveryOrderStorage::IsExistOrder(std::int32_t orderId) const {
    const auto& orders = Data().bouquet.orders;
    return std::any_of(orders.begin(), orders.end(),
                       [orderId](const OrderData& order) { return order.orderID == orderId; });
}

// The stricter of the two removals: a Rewardable order is dropped as well. From OnDelivery,
// Rewardable and Rewarded, only the first remains here, while RemoveRenewalableOrders keeps the
// first two.
const std::vector<DeliveryOrderStorage::OrderData>*
DeliveryOrderStorage::RemoveNonDeliveryOrders(DeliveryOrder::Category category) {
    CategoryData* data = FindCategoryData(category);
    if (data == nullptr)
        return nullptr;
    std::erase_if(data->orders, [](const OrderData& order) { return order.state != DeliveryOrder::State::OnDelivery; });
    SetDirty();
    // This is the live list, not a copy, so later additions and removals show through the pointer.
    return &data->orders;
}

const std::vector<DeliveryOrderStorage::OrderData>*
DeliveryOrderStorage::RemoveRenewalableOrders(DeliveryOrder::Category category) {
    CategoryData* data = FindCategoryData(category);
    if (data == nullptr)
        return nullptr;
    std::erase_if(data->orders, [](const OrderData& order) { return !StaysOnRenewal(order); });
    SetDirty();
    return &data->orders;
}

// Appends the new orders behind those kept, without looking for ids already in the list. It raises
// no event.
void DeliveryOrderStorage::AddOrders(DeliveryOrder::Category category, const std::vector<std::int32_t>& orderIDs) {
    CategoryData* data = FindCategoryData(category);
    if (data == nullptr)
        return;
    for (std::int32_t orderID : orderIDs)
        data->orders.emplace_back(orderID);
    SetDirty();
}

// Replaces one order in place, so its position in the list stays the same. The whole record is
// overwritten, and the old staff member, time stamp and state do not carry over. The current state
// is not checked, so even an order under way is replaced.
bool DeliveryOrderStorage::RenewalOrder(DeliveryOrder::Category category, std::int32_t orderID,
                                        std::int32_t renewalOrderID) {
    OrderData* order = FindOrder(category, orderID);
    if (order == nullptr)
        return false;
    *order = OrderData(renewalOrderID);
    SetDirty();
    OnRenewalOrders.Invoke();
    return true;
}

// Stores who delivers and the given time stamp together with the state, so handlers of the event
// find all three in place. The previous state is not checked; calling it again overwrites the
// staff member and the stamp.
bool DeliveryOrderStorage::SetStartDeliveryState(DeliveryOrder::Category category, std::int32_t orderID,
                                                 std::int32_t staffID, std::int64_t timeStamp) {
    OrderData* order = FindOrder(category, orderID);
    if (order == nullptr)
        return false;
    order->timeStamp = timeStamp;
    order->staffID = staffID;
    order->state = DeliveryOrder::State::OnDelivery;
    SetDirty();
    OnUpdateDelivery.Invoke(category, orderID, staffID, DeliveryOrder::State::OnDelivery);
    return true;
}

// Changes the state alone and keeps the staff member and time stamp of the start, which is why the
// event can still name who delivered. Any state is accepted, and setting the current one again
// still raises the event.
bool DeliveryOrderStorage::SetDeliveryState(DeliveryOrder::Category category, std::int32_t orderID,
                                            DeliveryOrder::State orderState) {
    OrderData* order = FindOrder(category, orderID);
    if (order == nullptr)
        return false;
    order->state = orderState;
    SetDirty();
    OnUpdateDelivery.Invoke(category, orderID, order->staffID, orderState);
    return true;
}

engine::DateTime DeliveryOrderStorage::GetRenewalZeroTime() const {
    return TimeManager::DayZeroTimeOf(Data().renewalTimeStamp);
}

bool DeliveryOrderStorage::IsPassedRenewalTime() const {
    // A stamp of 0 or less counts as never renewed, so the first renewal is due at once without
    // any date being worked out from it.
    if (Data().renewalTimeStamp <= 0)
        return true;
    return TimeManager::IsPassedDayZeroTimeAt(Data().renewalTimeStamp,
                                              Vantor::TimeUtility::TimeManager::CurrentTimeStamp_Sec());
}

// Measured from the stored stamp and the current time. Unlike IsPassedRenewalTime it has no
// special case for a stamp of 0 or less, which is passed on as it is.
engine::TimeSpan DeliveryOrderStorage::GetRenewalRemainingTime() const {
    return TimeManager::RemainingToNextDayZeroTimeAt(Data().renewalTimeStamp,
                                                     Vantor::TimeUtility::TimeManager::CurrentTimeStamp_Sec());
}

void DeliveryOrderStorage::SetRenewalTimeStamp(std::int64_t timeStamp) {
    Mutable().renewalTimeStamp = timeStamp;
    // The same event as for a single replaced order. It carries no arguments, so handlers have to
    // read the list again.
    OnRenewalOrders.Invoke();
}
