#pragma once

#include "game/tables/StoreItem.h"

#include "engine/core/Handle.h"

class AppDataManager;

// The store rows' view of the player's purchase records and of the game clock (the device clock while the game
// clock is not there).
class AppStoreContext : public StoreItem::IContext {
public:
    void SetManager(AppDataManager* manager) { _manager = manager; }

    std::optional<StoreItem::PurchaseRecord> GetPurchasedItem(int id) override;
    void ResetLimitedProperties(int id) override;
    engine::DateTime GetDateTime() override;
    engine::DateTime GetDayZeroTime(std::int64_t timeStamp) override;

private:
    engine::Handle<AppDataManager> _manager;
};
