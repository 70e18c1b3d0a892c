#pragma once

#include "engine/events/Event.h"
#include "engine/json/JsonRecord.h"
#include "game/data/storages/RecordStorage.h"
#include "vantor/Managed/CollectHow.h"
#include "vantor/Managed/ConsumablesCode.h"
#include "vantor/Managed/ConsumeWhere.h"

#include <cstdint>
#include <string_view>
#include <utility>
#include <vector>

namespace ConsumablesStorageRecords {

// How much the player holds of one consumable item; the id is the consumables table's row id.
struct ConsumablesData {
    std::int32_t id = 0;
    std::int64_t amount = 0;

    ConsumablesData() = default;
    ConsumablesData(std::int32_t id, std::int64_t amount) : id(id), amount(amount) {}

    ConsumablesData Clone() const { return *this; }
    ConsumablesData ConvertToDBData() const { return Clone(); }
    // False only when there is nothing to copy from.
    bool SetDataFromDB(const ConsumablesData* other) {
        if (other == nullptr)
            return false;
        id = other->id;
        amount = other->amount;
        return true;
    }

    ENGINE_RECORD(ConsumablesData, id, amount)
};

// At most one entry per item, in the order each was first gained. The key's spelling is the one stored records and
// the server's documents carry.
struct StorageData {
    std::vector<ConsumablesData> consumalbesList;

    StorageData Clone() const { return *this; }
    StorageData ConvertToDBData() const { return Clone(); }

    ENGINE_RECORD(StorageData, consumalbesList)
};

} // namespace ConsumablesStorageRecords

// The amounts of the player's consumable items (bouquets, fishing gear, item pieces, tickets, boxes), under the key
// "Consumables". An entry is made by the first gain of an item and stays when its amount falls to 0.
class ConsumablesStorage : public RecordStorage<ConsumablesStorageRecords::StorageData> {
public:
    using ConsumablesData = ConsumablesStorageRecords::ConsumablesData;

    static constexpr std::string_view StorageKey = "Consumables";
    static constexpr std::string_view ClassName = "ConsumablesStorage";

    // (id, total after the change, change: negative for a spend)
    using UpdateConsumablesEvent = engine::Event<std::int32_t, std::int64_t, std::int64_t>;
    // (id, total after the gain, gain, how)
    using CollectConsumablesEvent = engine::Event<std::int32_t, std::int64_t, std::int64_t, Managed::CollectHow>;
    // (id, amount left, amount spent, where)
    using ConsumeConsumablesEvent = engine::Event<std::int32_t, std::int64_t, std::int64_t, Managed::ConsumeWhere>;

    static inline UpdateConsumablesEvent OnUpdateConsumables;
    static inline CollectConsumablesEvent OnCollectConsumables;
    static inline ConsumeConsumablesEvent OnConsumeConsumables;

    ConsumablesStorage();

    void Initialize() override {}

    // The entry of that id, or null.
    const ConsumablesData* GetItem(std::int32_t id) const;
    std::int64_t GetAmount(std::int32_t id) const;
    // False for a negative amount, which is no amount one can hold.
    bool HasAmount(std::int32_t id, std::int64_t amount) const;
    std::int64_t GetTotalAmount() const;
    // Entries whose id has no row in the consumables table match no code.
    std::int64_t GetItemsAmountWithCode(Managed::ConsumablesCode code) const;
    // The consumables' share of the inventory fill: everything but the item pieces.
    std::int64_t GetTotalAmountWithoutItemPiece() const;
    bool IsHaveCategoryItem(Managed::ConsumablesCode code) const;

    // Creates the entry without an event; refuses an id that has one, and a negative amount.
    bool AddItem(std::int32_t id, std::int64_t amount);
    // True when there was an entry to remove; raises nothing.
    bool RemoveItem(std::int32_t id);

    // Adds a gain, stopping at the largest 64-bit value; returns the amount held afterwards. A negative amount is
    // refused and changes nothing.
    std::int64_t Increase(std::int32_t id, std::int64_t amount, Managed::CollectHow how);
    // Puts back an amount a refused exchange took: the amount changes without a collect event, so no quest or mark
    // counts it.
    std::int64_t GiveBack(std::int32_t id, std::int64_t amount);
    // (spent, amount held afterwards): a spend beyond the amount held, of an item never gained, or a negative one is
    // refused.
    std::pair<bool, std::int64_t> Decrease(std::int32_t id, std::int64_t amount, Managed::ConsumeWhere where);

private:
    ConsumablesData* FindItem(std::int32_t id);
    std::int64_t Add(const char* operation, std::int32_t id, std::int64_t amount, Managed::CollectHow how, bool isGain);
    bool RefuseNegative(const char* operation, std::int32_t id, std::int64_t amount) const;
};
