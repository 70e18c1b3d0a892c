#pragma once

#include "engine/events/Event.h"
#include "engine/json/JsonRecord.h"
#include "game/data/storages/RecordStorage.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace StoreStorageRecords {

// The purchases of one store item within its current limit period.
struct PurchasedItem {
    std::int32_t id = 0;
    std::int32_t count = 0;
    // Unix seconds of the purchase that began the current limit period; 0: no period running.
    std::int64_t beginPurchaseTimeStamp = 0;

    PurchasedItem() = default;
    PurchasedItem(std::int32_t id, std::int32_t count, std::int64_t beginPurchaseTimeStamp)
        : id(id), count(count), beginPurchaseTimeStamp(beginPurchaseTimeStamp) {}

    PurchasedItem Clone() const { return *this; }
    PurchasedItem ConvertToDBData() const { return Clone(); }
    bool SetDataFromDB(const PurchasedItem& other) {
        id = other.id;
        count = other.count;
        beginPurchaseTimeStamp = other.beginPurchaseTimeStamp;
        return true;
    }

    ENGINE_RECORD(PurchasedItem, id, count, beginPurchaseTimeStamp)
};

// One payment taken by a platform store.
struct InAppPurchasedItem {
    std::string gamebaseProductId;
    std::string paymentSeq;
    std::string purchaseToken;

    InAppPurchasedItem() = default;
    InAppPurchasedItem(std::string gamebaseProductId, std::string paymentSeq, std::string purchaseToken)
        : gamebaseProductId(std::move(gamebaseProductId)), paymentSeq(std::move(paymentSeq)),
          purchaseToken(std::move(purchaseToken)) {}

    InAppPurchasedItem Clone() const { return *this; }
    InAppPurchasedItem ConvertToDBData() const { return Clone(); }

    ENGINE_RECORD(InAppPurchasedItem, gamebaseProductId, paymentSeq, purchaseToken)
};

struct StorageData {
    // At most one record per payment sequence number.
    std::vector<InAppPurchasedItem> inAppPurchasedItems;
    // At most one record per store item, in the order of each item's first purchase.
    std::vector<PurchasedItem> purchasedItems;

    StorageData Clone() const { return *this; }
    StorageData ConvertToDBData() const { return Clone(); }

    ENGINE_RECORD(StorageData, inAppPurchasedItems, purchasedItems)
};

} // namespace StoreStorageRecords

// The player's purchases of store items under the key "Store", counted so that the store items can apply their
// purchase limits and limit periods, and the payments taken by a platform store. The limits are the store items'
// to enforce before they grant anything: a purchase is always counted here.
class StoreStorage : public RecordStorage<StoreStorageRecords::StorageData> {
public:
    using PurchasedItem = StoreStorageRecords::PurchasedItem;
    using InAppPurchasedItem = StoreStorageRecords::InAppPurchasedItem;

    static constexpr std::string_view StorageKey = "Store";
    static constexpr std::string_view ClassName = "StoreStorage";

    // (store item id)
    using PurchaseStoreItemHandler = engine::Event<int>;
    static inline PurchaseStoreItemHandler OnPurchaseStoreItem;

    StoreStorage();

    void Initialize() override {}

    // The record of that store item, or null before its first purchase.
    const PurchasedItem* GetPurchasedItem(int id) const;
    // Counts one purchase made at currTimeStamp_sec; a purchase with no limit period running begins one.
    PurchasedItem PurchaseItem(int id, std::int64_t currTimeStamp_sec);
    // Ends the item's limit period: the next purchase counts from 1 again. Nothing for an item never bought.
    void ResetLimitedProperties(int id);

    // The payment with that sequence number, or null.
    const InAppPurchasedItem* GetInAppPurchasedItem(const std::string& paymentSeq) const;
    // Keeps the payment unless its sequence number is already stored; the storage is marked in both cases.
    void AddInAppPurchasedItem(const InAppPurchasedItem& IAPItem);
    // Gives the store item sold under the product id a purchase record when it has none yet.
    void CheckRestore(const std::string& pid, std::int64_t currTimeStamp_sec);

private:
    PurchasedItem* FindPurchasedItem(int id);
};
