#pragma once

#include "engine/events/Event.h"
#include "engine/json/JsonRecord.h"
#include "game/data/storages/RecordStorage.h"
#include "vantor/Managed/CollectHow.h"
#include "vantor/Managed/ConsumeWhere.h"

#include <cstdint>
#include <string_view>
#include <vector>

namespace VisitorStorageRecords {

// One unlocked kind of visitor and whether the collection book's reward for it has been taken.
struct VisitorData {
    std::int32_t id = 0;
    bool isShared = false;

    VisitorData() = default;
    explicit VisitorData(std::int32_t id) : id(id) {}

    VisitorData Clone() const { return *this; }
    VisitorData ConvertToDBData() const { return Clone(); }

    ENGINE_RECORD(VisitorData, id, isShared)
};

// The unlocked visitors in the order of unlocking (at most one per id) and the collected stories in the order of
// collection (no repeats, all above 0).
struct StorageData {
    std::vector<VisitorData> visitors;
    std::vector<std::int32_t> storyIDs;

    StorageData Clone() const { return *this; }
    StorageData ConvertToDBData() const { return Clone(); }

    ENGINE_RECORD(StorageData, visitors, storyIDs)
};

} // namespace VisitorStorageRecords

// The kinds of visitor the player has unlocked for the collection book, the book's rewards taken, and the visitor
// stories collected, under the key "Visitor". A visit has no copy of it.
class VisitorStorage : public RecordStorage<VisitorStorageRecords::StorageData> {
public:
    using VisitorData = VisitorStorageRecords::VisitorData;

    static constexpr std::string_view StorageKey = "Visitor";
    static constexpr std::string_view ClassName = "VisitorStorage";

    using CollectEvent = engine::Event<int>;
    using UpdateEvent = engine::Event<int>;
    using CollectStoryEvent = engine::Event<int>;

    static inline CollectEvent OnCollect;
    static inline UpdateEvent OnUpdate;
    static inline CollectStoryEvent OnCollectStory;

    VisitorStorage();

    void Initialize() override {}

    int HasCount() const { return static_cast<int>(Data().visitors.size()); }

    bool ExistVisitor(int visitorID) const;
    // The entry of that visitor, or null when it is locked.
    const VisitorData* GetItem(int id) const;
    std::vector<int> GetExistVisitorIDs() const;
    bool AddItem(int id, Managed::CollectHow how);
    bool RemoveItem(int id, Managed::ConsumeWhere where);
    // Marks the book's reward as taken. False when the visitor is locked or the reward was already taken, so the
    // book grants it only on a true answer and never twice.
    bool SetShared(int id);

    bool ExistStory(int StoryID) const;
    bool AddStory(int StoryID, Managed::CollectHow how);
};
