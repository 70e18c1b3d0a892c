#pragma once

#include "engine/events/Event.h"
#include "engine/json/JsonRecord.h"
#include "engine/time/DateTime.h"
#include "engine/time/TimeSpan.h"
#include "game/data/storages/RecordStorage.h"
#include "vantor/Domain/DeliveryOrder.h"

#include <cstdint>
#include <string_view>
#include <vector>

namespace DeliveryOrderStorageRecords {

// One order on offer: which row of the delivery order table it is, who delivers it since when, and how far it got.
struct OrderData {
    std::int32_t orderID = 0;
    std::int32_t staffID = 0;
    DeliveryOrder::State state = DeliveryOrder::State::Deliverable;
    std::int64_t timeStamp = 0;

    OrderData() = default;
    explicit OrderData(std::int32_t orderID) : orderID(orderID) {}

    OrderData Clone() const { return *this; }
    OrderData ConvertToDBData() const { return Clone(); }
    bool SetDataFromDB(const OrderData* other) {
        if (other == nullptr)
            return false;
        *this = *other;
        return true;
    }

    ENGINE_RECORD(OrderData, orderID, staffID, state, timeStamp)
};

// The orders of one category in the order they were added; a renewed order keeps its place.
struct CategoryData {
    std::vector<OrderData> orders;

    CategoryData Clone() const { return *this; }
    CategoryData ConvertToDBData() const { return Clone(); }
    bool SetDataFromDB(const CategoryData* other) {
        if (other == nullptr)
            return false;
        orders = other->orders;
        return true;
    }

    ENGINE_RECORD(CategoryData, orders)
};

struct StorageData {
    // Unix seconds of the last renewal of the whole set; 0 or less: never.
    std::int64_t renewalTimeStamp = 0;
    CategoryData bouquet;

    StorageData Clone() const { return *this; }
    StorageData ConvertToDBData() const { return Clone(); }

    ENGINE_RECORD(StorageData, renewalTimeStamp, bouquet)
};

} // namespace DeliveryOrderStorageRecords

// The player's delivery orders under the key "DeliveryOrder": the ones on offer, who is delivering which since when,
// which wait for their reward, and when the set was last renewed. The delivery manager decides every step; this
// records it, announces it and keeps the daily renewal calendar (a new local day renews the set).
class DeliveryOrderStorage : public RecordStorage<DeliveryOrderStorageRecords::StorageData> {
public:
    using OrderData = DeliveryOrderStorageRecords::OrderData;
    using CategoryData = DeliveryOrderStorageRecords::CategoryData;

    static constexpr std::string_view StorageKey = "DeliveryOrder";
    static constexpr std::string_view ClassName = "DeliveryOrderStorage";

    using RenewalOrdersEvent = engine::Event<>;
    // (category, order id, staff id, new state)
    using UpdateDeliveryEvent =
        engine::Event<DeliveryOrder::Category, std::int32_t, std::int32_t, DeliveryOrder::State>;

    static inline RenewalOrdersEvent OnRenewalOrders;
    static inline UpdateDeliveryEvent OnUpdateDelivery;

    DeliveryOrderStorage();

    void Initialize() override {}

    // Only `Bouquet` has orders; any other category is logged and gives null.
    const CategoryData* GetCategoryData(DeliveryOrder::Category category) const;
    const std::vector<OrderData>* GetOrders(DeliveryOrder::Category category) const;
    const OrderData* GetOrder(DeliveryOrder::Category category, std::int32_t orderID) const;
    const OrderData* GetOrderByStaffID(DeliveryOrder::Category category, std::int32_t staffID) const;
    const OrderData* GetNoRewardedOrderByStaffID(DeliveryOrder::Category category, std::int32_t staffID) const;
    bool IsExistOrder(std::int32_t orderId) const;

    // Keeps only the orders on delivery; returns the list kept, or null for an unknown category.
    const std::vector<OrderData>* RemoveNonDeliveryOrders(DeliveryOrder::Category category);
    // Keeps the orders on delivery or waiting for their reward; returns the list kept, or null.
    const std::vector<OrderData>* RemoveRenewalableOrders(DeliveryOrder::Category category);
    // Appends a new deliverable order per id, in order.
    void AddOrders(DeliveryOrder::Category category, const std::vector<std::int32_t>& orderIDs);
    // The order takes the new id and starts over as deliverable, in its place.
    bool RenewalOrder(DeliveryOrder::Category category, std::int32_t orderID, std::int32_t renewalOrderID);
    bool SetStartDeliveryState(DeliveryOrder::Category category, std::int32_t orderID, std::int32_t staffID,
                               std::int64_t timeStamp);
    bool SetDeliveryState(DeliveryOrder::Category category, std::int32_t orderID, DeliveryOrder::State orderState);

    // Local midnight that starts the day of the last renewal.
    engine::DateTime GetRenewalZeroTime() const;
    // True from the next local midnight after the last renewal on, and while there has been none.
    bool IsPassedRenewalTime() const;
    // Time left until the next local midnight after the last renewal; negative once the renewal is due.
    engine::TimeSpan GetRenewalRemainingTime() const;
    void SetRenewalTimeStamp(std::int64_t timeStamp);

private:
    CategoryData* FindCategoryData(DeliveryOrder::Category category);
    OrderData* FindOrder(DeliveryOrder::Category category, std::int32_t orderID);
    void LogNoCategory(const char* operation, DeliveryOrder::Category category) const;
};
