#pragma once

#include "game/tables/StoreTableItemUnit.h"

#include "engine/events/Event.h"

#include <memory>

// The two advert events of this edition. The store's price button of the two-views row keeps the row it drew last
// and redraws its view count on OrbelAdsEvent; the pass popup redraws its buy button on OrbelPassAdsEvent.
class OrbelGameManager {
public:
    OrbelGameManager() = delete;

    static inline engine::Event<const StoreTableItemUnit&> OrbelAdsEvent;
    static inline engine::Event<> OrbelPassAdsEvent;
    // None until a price button of an advert-counted row draws.
    static inline std::shared_ptr<const StoreTableItemUnit> adsStoreTableItemUnit;
};
