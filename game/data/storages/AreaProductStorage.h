#pragma once

#include "engine/events/Event.h"
#include "engine/json/JsonRecord.h"
#include "game/data/storages/RecordStorage.h"
#include "vantor/Managed/CollectHow.h"
#include "vantor/Managed/ConsumeWhere.h"

#include <cstdint>
#include <string_view>
#include <utility>
#include <vector>

namespace AreaProductStorageRecords {

// One unlocked area product: its upgrade grade and the amount in the inventory.
struct AreaProductData {
    std::int32_t id = 0;
    std::int32_t grade = 0;
    std::int64_t amount = 0;

    AreaProductData() = default;
    explicit AreaProductData(std::int32_t id) : id(id) {}

    AreaProductData Clone() const { return *this; }
    AreaProductData ConvertToDBData() const { return Clone(); }

    ENGINE_RECORD(AreaProductData, id, grade, amount)
};

// The unlocked area products in the order of unlocking, at most one per id.
struct StorageData {
    std::vector<AreaProductData> products;

    StorageData Clone() const { return *this; }
    StorageData ConvertToDBData() const { return Clone(); }

    ENGINE_RECORD(StorageData, products)
};

} // namespace AreaProductStorageRecords

// The area products the player has unlocked, each with its grade and amount held, under the key "AreaProduct".
// Unlocking and counting are separate: collecting a product unlocks it at amount 0, and harvests and catches raise
// the amount afterwards.
class AreaProductStorage : public RecordStorage<AreaProductStorageRecords::StorageData> {
public:
    using AreaProductData = AreaProductStorageRecords::AreaProductData;

    static constexpr std::string_view StorageKey = "AreaProduct";
    static constexpr std::string_view ClassName = "AreaProductStorage";

    // (id, change: negative for a spend, total afterwards)
    using UpdateAreaProductEvent = engine::Event<int, std::int64_t, std::int64_t>;
    using CollectAreaProductEvent = engine::Event<int>;
    // (id, gain, total afterwards)
    using HarvestEvent = engine::Event<int, std::int64_t, std::int64_t>;
    using FishingEvent = engine::Event<int, std::int64_t, std::int64_t>;

    static inline UpdateAreaProductEvent OnUpdate;
    static inline CollectAreaProductEvent OnCollect;
    static inline HarvestEvent OnHarvest;
    static inline FishingEvent OnFishing;

    AreaProductStorage();

    void Initialize() override {}

    int HasCount() const { return static_cast<int>(Data().products.size()); }

    bool IsExist(int id) const;
    // The entry of that product, or null when it is locked.
    const AreaProductData* GetItem(int id) const;
    std::int32_t GetItemGrade(int id) const;
    std::int64_t GetItemAmount(int id) const;
    // The area products' share of the inventory fill; stops at the largest 64-bit value.
    std::int64_t GetTotalAmount() const;
    // False for a negative amount, which is no amount one can hold.
    bool HasAmount(int id, std::int64_t amount) const;

    bool AddItem(int id, Managed::CollectHow how);
    bool RemoveItem(int id, Managed::ConsumeWhere where);
    bool UpgradeItem(int id, int maxGrade);
    // The amount held afterwards; a locked product gets nothing and answers 0. A negative amount is refused.
    std::int64_t IncreaseAmount(int id, std::int64_t amount, Managed::CollectHow how);
    // (taken, amount held afterwards): a spend beyond the amount held, or a negative one, is refused.
    std::pair<bool, std::int64_t> DecreaseAmount(int id, std::int64_t amount, Managed::ConsumeWhere where);

private:
    AreaProductData* FindItem(int id);
    bool RefuseNegative(const char* operation, int id, std::int64_t amount) const;
};
