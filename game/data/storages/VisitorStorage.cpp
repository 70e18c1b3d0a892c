/*
 * Keeps the list of unlocked visitors and the list of collected stories, both searched linearly by
 * id. Adding checks for an existing entry first, which is what keeps ids unique. A change is
 * stored and marked before its event is raised, and a refused call changes nothing and returns
 * false.
 */
#include "game/data/storages/VisitorStorage.h"

#include "engine/log/Format.h"
#include "engine/log/Log.h"

#include <algorithm>
#include <string>

VisitorStorage::VisitorStorage() : RecordStorage<StorageData>(std::string(StorageKey), std::string(ClassName)) {}

bool VisitorStorage::ExistVisitor(int visitorID) const {
    return GetItem(visitorID) != nullptr;
}

// The pointer leads into the vector, so adding or removing a visitor can invalidate it. Use it at
// once and don't keep it.
const VisitorStorage::VisitorData* VisitorStorage::GetItem(int id) const {
    for (const VisitorData& visitor : Data().visitors)
        if (visitor.id == id)
            return &visitor;
    return nullptr;
}

std::vector<int> VisitorStorage::GetExistVisitorIDs() const {
    std::vector<int> ids;
    ids.reserve(Data().visitors.size());
    for (const VisitorData& visitor : Data().visitors)
        ids.push_back(visitor.id);
    return ids;
}

bool VisitorStorage::AddItem(int id, Managed::CollectHow /*how*/) {
    if (ExistVisitor(id)) {
        engine::Log::Warning(
            engine::Format("{0}::{1}: 이미 존재하는 아이템입니다. id({2})", TypeName(), "AddItem", id));
        return false;
    }
    Mutable().visitors.emplace_back(id);
    OnCollect.Invoke(id);
    OnUpdate.Invoke(id);
    return true;
}

bool VisitorStorage::RemoveItem(int id, Managed::ConsumeWhere /*where*/) {
    auto& visitors = Record().visitors;
    auto it = std::find_if(visitors.begin(), visitors.end(), [id](const VisitorData& v) { return v.id == id; });
    if (it == visitors.end())
        return false;
    visitors.erase(it);
    // Marked by hand after the erase, so asking for an unknown id doesn't mark the record.
    SetDirty();
    OnUpdate.Invoke(id);
    return true;
}

bool VisitorStorage::SetShared(int id) {
    const VisitorData* visitor = GetItem(id);
    if (visitor == nullptr || visitor->isShared)
        return false;
    // GetItem gives read-only access, so the entry's position is worked out from its address and
    // used to reach the same entry through Mutable().
    const auto index = static_cast<std::size_t>(visitor - Data().visitors.data());
    Mutable().visitors[index].isShared = true;
    OnUpdate.Invoke(id);
    return true;
}

bool VisitorStorage::ExistStory(int StoryID) const {
    const auto& stories = Data().storyIDs;
    return std::find(stories.begin(), stories.end(), StoryID) != stories.end();
}

bool VisitorStorage::AddStory(int StoryID, Managed::CollectHow /*how*/) {
    // Ids of 0 or less are refused silently, as are stories already held.
    if (StoryID <= 0 || ExistStory(StoryID))
        return false;
    Mutable().storyIDs.push_back(StoryID);
    OnCollectStory.Invoke(StoryID);
    return true;
}
