#pragma once

#include "game/tables/StoreTableItemUnit.h"

#include "engine/time/DateTime.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

// The store's run-time object for one catalogue row. It shares the row with the table and caches the row's season
// window, in Unix seconds, once it has been worked out (0 until then).
class StoreItem {
public:
    // A row's grants within its current limit period, as the player's storage keeps them.
    struct PurchaseRecord {
        std::int32_t count = 0;
        // Unix seconds of the grant that began the period; 0 when none runs.
        std::int64_t beginPurchaseTimeStamp = 0;
    };

    // What the sold-out and season tests read of the layers above the tables: the player's purchase records and
    // the game clock. The application's data manager sets it once at start.
    class IContext {
    public:
        virtual ~IContext() = default;
        virtual std::optional<PurchaseRecord> GetPurchasedItem(int id) = 0;
        // Count and begin stamp back to 0.
        virtual void ResetLimitedProperties(int id) = 0;
        // The game clock, local kind.
        virtual engine::DateTime GetDateTime() = 0;
        // Local midnight of the day on which the stamp falls.
        virtual engine::DateTime GetDayZeroTime(std::int64_t timeStamp) = 0;
    };

    // Grants of a row counted against its advert-view limit; a period reset sets it back to 0.
    static constexpr const char* AdsItemKeyPrefix = "OrbelAdsItem";
    static std::string AdsItemKey(int id) { return AdsItemKeyPrefix + std::to_string(id); }

    static void SetContext(IContext* context) { _context = context; }
    static IContext* Context() { return _context; }

    explicit StoreItem(std::shared_ptr<const StoreTableItemUnit> tableUnit);

    // The catalogue row; null only for an item made without one.
    const std::shared_ptr<const StoreTableItemUnit>& TableUnit() const { return _tableUnit; }

    bool HasLimited(Store::LimitedKind kind) const { return _tableUnit != nullptr && _tableUnit->HasLimited(kind); }
    // Starts a new period first when the row's period has run out. Without a context nothing is sold out.
    bool IsSoldout();
    // Hidden rows, and season rows outside their season, are not displayable. A season that spans New Year runs
    // from its begin day in one year to its end day in the next, so it also shows in the January it ends in.
    bool IsDisplayable();

    std::int64_t BeginPeriodTimeStamp() const { return _beginPeriodTimeStamp; }
    std::int64_t EndPeriodTimeStamp() const { return _endPeriodTimeStamp; }

private:
    void ComputeSeason(const engine::DateTime& now);

    static inline IContext* _context = nullptr;

    std::shared_ptr<const StoreTableItemUnit> _tableUnit;
    std::int64_t _beginPeriodTimeStamp = 0;
    std::int64_t _endPeriodTimeStamp = 0;
};
