#pragma once

#include "engine/events/Event.h"
#include "engine/json/JsonRecord.h"
#include "game/data/storages/RecordStorage.h"
#include "vantor/Managed/CollectHow.h"
#include "vantor/Managed/ConsumeWhere.h"

#include <cstdint>
#include <string_view>
#include <vector>

namespace AnimalStorageRecords {

// One unlocked kind of animal.
struct AnimalData {
    std::int32_t id = 0;

    AnimalData() = default;
    explicit AnimalData(std::int32_t id) : id(id) {}

    AnimalData Clone() const { return *this; }
    AnimalData ConvertToDBData() const { return Clone(); }

    ENGINE_RECORD(AnimalData, id)
};

// The unlocked animals in the order of unlocking, at most one per id.
struct StorageData {
    std::vector<AnimalData> animals;

    StorageData Clone() const { return *this; }
    StorageData ConvertToDBData() const { return Clone(); }

    ENGINE_RECORD(StorageData, animals)
};

} // namespace AnimalStorageRecords

// The kinds of animal the player has unlocked, under the key "Animal". Only unlocked animals can come to a food
// bowl, and the collection book shows them as collected. A visit has no copy of it.
class AnimalStorage : public RecordStorage<AnimalStorageRecords::StorageData> {
public:
    using AnimalData = AnimalStorageRecords::AnimalData;

    static constexpr std::string_view StorageKey = "Animal";
    static constexpr std::string_view ClassName = "AnimalStorage";

    using CollectEvent = engine::Event<int>;
    using UpdateEvent = engine::Event<int>;

    static inline CollectEvent OnCollect;
    static inline UpdateEvent OnUpdate;

    AnimalStorage();

    void Initialize() override {}

    int HasCount() const { return static_cast<int>(Data().animals.size()); }

    bool ExistAnimal(int animalID) const;
    // The entry of that animal, or null when it is locked.
    const AnimalData* GetItem(int id) const;
    bool AddItem(int id, Managed::CollectHow how);
    bool RemoveItem(int id, Managed::ConsumeWhere where);
};
