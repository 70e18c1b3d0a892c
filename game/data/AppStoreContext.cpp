/*
 * Answers a store row's questions about purchases and time by passing them to the player's
 * storages and to the clock. Manager and clock are looked up afresh in each call, so the context
 * works before either exists: a purchase lookup then finds nothing and a reset does nothing.
 */
#include "game/data/AppStoreContext.h"

#include "game/data/AppDataManager.h"
#include "game/data/StorageContainer.h"

#include "vantor/Time/TimeManager.h"

std::optional<StoreItem::PurchaseRecord> AppStoreContext::GetPurchasedItem(int id) {
    AppDataManager* manager = _manager.Get();
    StorageContainer* storages = manager != nullptr ? manager->Storages() : nullptr;
    if (storages == nullptr)
        return std::nullopt;
    const StoreStorageRecords::PurchasedItem* item = storages->Store().GetPurchasedItem(id);
    if (item == nullptr)
        return std::nullopt;
    return StoreItem::PurchaseRecord{item->count, item->beginPurchaseTimeStamp};
}

void AppStoreContext::ResetLimitedProperties(int id) {
    AppDataManager* manager = _manager.Get();
    if (StorageContainer* storages = manager != nullptr ? manager->Storages() : nullptr)
        storages->Store().ResetLimitedProperties(id);
}

engine::DateTime AppStoreContext::GetDateTime() {
    if (auto* time = Vantor::TimeUtility::TimeManager::Instance())
        return time->GetDateTime();
    return engine::DateTime::Now();
}

engine::DateTime AppStoreContext::GetDayZeroTime(std::int64_t timeStamp) {
    if (auto* time = Vantor::TimeUtility::TimeManager::Instance())
        return time->GetDayZeroTime(timeStamp);
    // The change to local time comes before Date(): cutting the UTC time first could give the
    // midnight of a neighbouring day.
    return engine::DateTime::FromUnixTimeSeconds(timeStamp).ToLocalTime().Date();
}
