#pragma once

#include "engine/events/Event.h"
#include "engine/json/JsonRecord.h"
#include "game/data/storages/RecordStorage.h"
#include "vantor/Managed/CollectHow.h"
#include "vantor/Managed/ConsumeWhere.h"
#include "vantor/Managed/CurrencyCode.h"

#include <cstdint>
#include <string_view>
#include <utility>
#include <vector>

namespace CurrencyStorageRecords {

// How much the player holds of one currency.
struct CurrencyData {
    Managed::CurrencyCode code = Managed::CurrencyCode::None;
    std::int64_t amount = 0;

    CurrencyData() = default;
    CurrencyData(Managed::CurrencyCode code, std::int64_t amount) : code(code), amount(amount) {}

    CurrencyData Clone() const { return *this; }
    CurrencyData ConvertToDBData() const { return Clone(); }

    ENGINE_RECORD(CurrencyData, code, amount)
};

// At most one entry per currency, in the order they were first gained.
struct StorageData {
    std::vector<CurrencyData> currencies;

    StorageData Clone() const { return *this; }
    StorageData ConvertToDBData() const { return Clone(); }

    ENGINE_RECORD(StorageData, currencies)
};

} // namespace CurrencyStorageRecords

// How much the player has of each currency, under the key "Currency". Gains and spends arrive through the
// application data manager's collect and consume routing; a currency without an entry counts as 0.
class CurrencyStorage : public RecordStorage<CurrencyStorageRecords::StorageData> {
public:
    using CurrencyData = CurrencyStorageRecords::CurrencyData;

    static constexpr std::string_view StorageKey = "Currency";
    static constexpr std::string_view ClassName = "CurrencyStorage";

    // (code, total after the change, change: negative for a spend)
    using UpdateCurrencyEvent = engine::Event<Managed::CurrencyCode, std::int64_t, std::int64_t>;
    // (code, total after the gain, gain)
    using CollectCurrencyEvent = engine::Event<Managed::CurrencyCode, std::int64_t, std::int64_t>;

    static inline UpdateCurrencyEvent OnUpdateCurrency;
    static inline CollectCurrencyEvent OnCollectCurrency;

    CurrencyStorage();

    void Initialize() override {}

    // The entry of that currency, or null.
    const CurrencyData* GetItem(Managed::CurrencyCode code) const;
    // Creates the entry; refuses a currency that has one, and a negative amount.
    bool AddItem(Managed::CurrencyCode code, std::int64_t amount);
    // True when there was an entry to remove; raises nothing.
    bool RemoveItem(Managed::CurrencyCode code);

    std::int64_t GetAmount(Managed::CurrencyCode code) const;
    // False for a negative amount, which is no amount one can hold.
    bool HasAmount(Managed::CurrencyCode code, std::int64_t amount) const;

    // Adds a gain, stopping at the largest 64-bit value; returns the amount held afterwards. A negative amount is
    // refused and changes nothing.
    std::int64_t Increase(Managed::CurrencyCode code, std::int64_t amount, Managed::CollectHow how);
    // Puts back an amount a refused exchange took: the amount changes and is reported like a gain, but raises no
    // collect event, so no quest or mark counts it.
    std::int64_t GiveBack(Managed::CurrencyCode code, std::int64_t amount, Managed::CollectHow how);
    // (spent, amount held afterwards): a spend beyond the amount held, or a negative one, is refused.
    std::pair<bool, std::int64_t> Decrease(Managed::CurrencyCode code, std::int64_t amount,
                                           Managed::ConsumeWhere where);

private:
    CurrencyData* FindItem(Managed::CurrencyCode code);
    std::int64_t Add(const char* operation, Managed::CurrencyCode code, std::int64_t amount, Managed::CollectHow how,
                     bool isGain);
    bool RefuseNegative(const char* operation, Managed::CurrencyCode code, std::int64_t amount) const;
};
