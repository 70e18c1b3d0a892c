/*
 * Counts purchases per store item and keeps the platform payments, one list for each. PurchaseItem
 * adds to an item's count and starts its limit period when none is running, and
 * ResetLimitedProperties ends that period. CheckRestore turns a product id into a store item
 * through the scene's tables and records a purchase only where the item has no entry.
 */
#include "game/data/storages/StoreStorage.h"

#include "engine/core/ObjectRegistry.h"
#include "game/data/storages/SceneTables.h"
#include "game/tables/StoreTable.h"
#include "game/tables/TableContainer.h"

#include <limits>
#include <memory>

StoreStorage::StoreStorage() : RecordStorage<StorageData>(std::string(StorageKey), std::string(ClassName)) {}

const StoreStorage::PurchasedItem* StoreStorage::GetPurchasedItem(int id) const {
    for (const PurchasedItem& item : Data().purchasedItems)
        if (item.id == id)
            return &item;
    return nullptr;
}

StoreStorage::PurchasedItem* StoreStorage::FindPurchasedItem(int id) {
    for (PurchasedItem& item : Record().purchasedItems)
        if (item.id == id)
            return &item;
    return nullptr;
}

// The result is a copy of the updated record, so it stays valid however the list changes later.
StoreStorage::PurchasedItem StoreStorage::PurchaseItem(int id, std::int64_t currTimeStamp_sec) {
    PurchasedItem result;
    if (PurchasedItem* item = FindPurchasedItem(id)) {
        // A record read from elsewhere may already sit at the top of the range; it stays there.
        if (item->count < std::numeric_limits<std::int32_t>::max())
            ++item->count;
        // A running period keeps its start: count 2 begun at 1000 and bought again at 1500 becomes
        // count 3, still begun at 1000. After a reset the stamp is 0, so the next purchase sets
        // it.
        if (item->beginPurchaseTimeStamp == 0)
            item->beginPurchaseTimeStamp = currTimeStamp_sec;
        result = *item;
    } else {
        result = PurchasedItem(id, 1, currTimeStamp_sec);
        Record().purchasedItems.push_back(result);
    }
    SetDirty();
    OnPurchaseStoreItem.Invoke(id);
    return result;
}

void StoreStorage::ResetLimitedProperties(int id) {
    PurchasedItem* item = FindPurchasedItem(id);
    if (item == nullptr)
        return;
    // The entry is zeroed and not erased, so GetPurchasedItem still finds it and CheckRestore will
    // not add the item again.
    item->count = 0;
    item->beginPurchaseTimeStamp = 0;
    SetDirty();
}

const StoreStorage::InAppPurchasedItem* StoreStorage::GetInAppPurchasedItem(const std::string& paymentSeq) const {
    for (const InAppPurchasedItem& item : Data().inAppPurchasedItems)
        if (item.paymentSeq == paymentSeq)
            return &item;
    return nullptr;
}

void StoreStorage::AddInAppPurchasedItem(const InAppPurchasedItem& IAPItem) {
    // The first payment stored under a sequence number stays; a later one with another token does
    // not replace it.
    if (GetInAppPurchasedItem(IAPItem.paymentSeq) == nullptr)
        Record().inAppPurchasedItems.push_back(IAPItem.Clone());
    SetDirty();
}

void StoreStorage::CheckRestore(const std::string& pid, std::int64_t currTimeStamp_sec) {
    const TableContainer* tables = SceneTables();
    if (tables == nullptr)
        return;
    // The table logs a product id it does not know.
    const std::shared_ptr<StoreItem> storeItem = tables->Store().GetItemWithProductID(pid);
    if (!storeItem || !storeItem->TableUnit())
        return;
    const std::int32_t id = storeItem->TableUnit()->id;
    if (GetPurchasedItem(id) != nullptr)
        return;
    // The restored item counts as one purchase with its period starting now, but
    // OnPurchaseStoreItem is not raised.
    Record().purchasedItems.emplace_back(id, 1, currTimeStamp_sec);
    SetDirty();
}
