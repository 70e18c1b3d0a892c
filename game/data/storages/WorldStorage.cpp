/*
 * Holds the state of the game world: opened areas with their idle rewards, called flower buyers,
 * items lying on the field, the fish tank, the plaza shop and the gamble counter. Methods that are
 * sure to change something write through Mutable(). Those that must search first take Record() and
 * call SetDirty() once they have changed an entry, so a failed search leaves the record unmarked.
 * Lookups return pointers into the record, which later additions, removals or a server merge can
 * invalidate. MergeFromDB replaces whole sections with what the server sent.
 */
#include "game/data/storages/WorldStorage.h"

#include "vantor/Managed/CodeName.h"

#include "engine/log/Format.h"
#include "engine/log/Log.h"
#include "engine/time/TimeSpan.h"

#include <algorithm>
#include <limits>
#include <utility>

namespace WorldStorageRecords {

// Copies field by field, so a field added to this type must be added here too or clones will lose
// it.
PlazaShopCategoryData PlazaShopCategoryData::Clone() const {
    PlazaShopCategoryData copy;
    copy.items.reserve(items.size());
    for (const PlazaShop::Item& item : items)
        copy.items.push_back(item.Clone());
    copy.refreshCount = refreshCount;
    copy.refreshTimeStamp = refreshTimeStamp;
    copy.ruleSet = ruleSet;
    return copy;
}

} // namespace WorldStorageRecords

namespace {

// Two payment drops closer than this lie on the same spot.
constexpr float kMergeDistance = 0.5f;

// The first id from 1 up that no entry holds.
template <class TEntry> int NextFreeDataID(const std::vector<TEntry>& entries) {
    std::vector<int> ids;
    ids.reserve(entries.size());
    for (const TEntry& entry : entries)
        ids.push_back(entry.dataID);
    // The scan below finds the first gap only in ascending order. Held ids 4, 1, 2 become 1, 2, 4,
    // and the scan returns 3. It relies on ids being distinct and starting at 1. The id of a
    // removed entry can be handed out again, so a dataID identifies an entry only while that entry
    // exists.
    std::sort(ids.begin(), ids.end());
    int next = 1;
    for (int id : ids) {
        if (id != next)
            return next;
        ++next;
    }
    return next;
}

// Amounts on the field are gains waiting to be collected, so a merged heap stops at the largest value rather than
// wrapping round.
std::int64_t SaturatingAdd(std::int64_t a, std::int64_t b) {
    constexpr std::int64_t max = std::numeric_limits<std::int64_t>::max();
    constexpr std::int64_t min = std::numeric_limits<std::int64_t>::min();
    // The limit is compared with max - b because a + b itself could overflow, which is undefined
    // for signed integers. With b = 5 and a = max - 3, a is above max - 5 and the result is max.
    if (b > 0 && a > max - b)
        return max;
    if (b < 0 && a < min - b)
        return min;
    return a + b;
}

// Reads the value under `key` into a fresh `T` and gives it to `target` when the document has a value there.
template <class T>
void ReplaceWhenPresent(const engine::JsonValue& document, std::string_view key, T& target,
                        engine::JsonReader& reader) {
    // A missing key and an explicit null are treated alike: the target keeps what it had.
    auto it = document.find(key);
    if (it == document.end() || it->is_null())
        return;
    auto scope = reader.Key(key);
    // Reading into a separate value means a failed read can't leave the target half filled.
    T value{};
    if (engine::JsonReadValue(*it, value, reader))
        target = std::move(value);
}

} // namespace

WorldStorage::WorldStorage() : WorldStorage(std::string(StorageKey), std::string(ClassName)) {}

WorldStorage::WorldStorage(std::string key, std::string typeName)
    : RecordStorage<StorageData>(std::move(key), std::move(typeName)) {}

// ---- Areas

const WorldStorage::AreaData* WorldStorage::GetOpenedArea(Managed::AreaCode areaCode) const {
    for (const AreaData& area : Data().openedAreas)
        if (area.areaCode == areaCode)
            return &area;
    return nullptr;
}

bool WorldStorage::IsOpenedArea(Managed::AreaCode areaCode) const {
    return GetOpenedArea(areaCode) != nullptr;
}

void WorldStorage::OpenArea(Managed::AreaCode areaCode) {
    // Keeps at most one entry per area code, which the lookups rely on when they stop at the first
    // match.
    if (IsOpenedArea(areaCode)) {
        engine::Log::Error(engine::Format("{0}::{1}: Area is aleay exist. areaCode = {2}", TypeName(), "OpenArea",
                                          Managed::CodeName(areaCode)));
        return;
    }
    Mutable().openedAreas.emplace_back(areaCode);
    OnOpenArea.Invoke(areaCode);
}

// Logs an error for an area that isn't open, so use IsOpenedArea to merely ask.
const WorldStorage::IdleRewared* WorldStorage::GetIdleReward(Managed::AreaCode areaCode) const {
    if (const AreaData* area = GetOpenedArea(areaCode))
        return &area->idleReward;
    engine::Log::Error(engine::Format("{0}::{1}: Area is not exist. areaCode = {2}", TypeName(), "GetIdleReward",
                                      Managed::CodeName(areaCode)));
    return nullptr;
}

WorldStorage::IdleRewared* WorldStorage::FindIdleReward(Managed::AreaCode areaCode) {
    // The read-only lookup runs first for its error message. The second search is there to get a
    // writable entry.
    if (GetIdleReward(areaCode) == nullptr)
        return nullptr;
    for (AreaData& area : Record().openedAreas)
        if (area.areaCode == areaCode)
            return &area.idleReward;
    return nullptr;
}

void WorldStorage::SetIdleReward(Managed::AreaCode areaCode, std::int64_t amount, std::int64_t timeStamp,
                                 bool isReset) {
    IdleRewared* reward = FindIdleReward(areaCode);
    if (reward == nullptr)
        return;
    reward->amount = amount;
    reward->timeStamp = timeStamp;
    // FindIdleReward hands out the entry without marking the record, so whoever writes through it
    // has to mark it.
    SetDirty();
    if (isReset)
        OnResetIdleReward.Invoke();
}

// ---- Flower buyers

int WorldStorage::AddFlowerBuyer(Visitor::Call buyer) {
    // Buyers are appended without a check for a repeated id. RemoveFlowerBuyer takes away the
    // first match only.
    Mutable().calledFlowerBuyers.push_back(buyer);
    OnAddFlowerBuyer.Invoke(buyer);
    return static_cast<int>(Data().calledFlowerBuyers.size());
}

// Returns the number of buyers left. For an unknown id that is the unchanged count, so the result
// alone doesn't tell whether one was removed.
int WorldStorage::RemoveFlowerBuyer(int id) {
    auto& buyers = Record().calledFlowerBuyers;
    auto it = std::find_if(buyers.begin(), buyers.end(), [id](const Visitor::Call& call) { return call.id == id; });
    if (it == buyers.end()) {
        engine::Log::Error(
            engine::Format("{0}::{1}: Not exist flower buyer id = {2}", TypeName(), "RemoveFlowerBuyer", id));
        return static_cast<int>(buyers.size());
    }
    buyers.erase(it);
    SetDirty();
    return static_cast<int>(buyers.size());
}

// ---- Field items

std::vector<WorldStorage::DroppedIemData> WorldStorage::GetDroppedItems(DropItem::Kind kind) const {
    std::vector<DroppedIemData> items;
    // The caller gets clones, so changing them has no effect on the field.
    for (const DroppedIemData& item : Data().droppedItems)
        if (item.kind == kind)
            items.push_back(item.Clone());
    return items;
}

const WorldStorage::DroppedIemData* WorldStorage::GetDroppedIem(int dataID) const {
    for (const DroppedIemData& item : Data().droppedItems)
        if (item.dataID == dataID)
            return &item;
    return nullptr;
}

int WorldStorage::GetDroppedItemCount(DropItem::Kind kind) const {
    const auto& items = Data().droppedItems;
    return static_cast<int>(
        std::count_if(items.begin(), items.end(), [kind](const DroppedIemData& item) { return item.kind == kind; }));
}

int WorldStorage::GenerateNewDroppedItemDataID() const {
    return NextFreeDataID(Data().droppedItems);
}

int WorldStorage::AddDroppedItem(engine::Vector3 position, DropItem::Kind kind, Managed::Item item,
                                 std::int64_t timeStamp) {
    // The id must be chosen before the new entry goes in, because it is the lowest one free among
    // the present entries.
    int dataID = GenerateNewDroppedItemDataID();
    Mutable().droppedItems.emplace_back(dataID, position.XY(), kind, item, timeStamp);
    // Only these two kinds have a drop time. The check keeps the others away from the error branch
    // of SetAutoDropTime. The stamp is set on every such add, so it follows the latest drop.
    if (kind == DropItem::Kind::Garbage || kind == DropItem::Kind::FishingBait)
        SetAutoDropTime(kind, timeStamp);
    return dataID;
}

bool WorldStorage::RemoveDroppedItem(int dataID) {
    auto& items = Record().droppedItems;
    auto it = std::find_if(items.begin(), items.end(),
                           [dataID](const DroppedIemData& item) { return item.dataID == dataID; });
    if (it == items.end()) {
        engine::Log::Error(
            engine::Format("{0}::{1}: No dropped item. dataID = {2}", TypeName(), "RemoveDroppedItem", dataID));
        return false;
    }
    items.erase(it);
    SetDirty();
    return true;
}

// Can also be called without adding an item, to move the drop time alone. Supporting another kind
// takes a stamp of its own, a case here and an entry in the condition in AddDroppedItem.
void WorldStorage::SetAutoDropTime(DropItem::Kind kind, std::int64_t timeStampSec) {
    switch (kind) {
    case DropItem::Kind::Garbage:
        Mutable().tryGarbageDropTimeStamp = timeStampSec;
        return;
    case DropItem::Kind::FishingBait:
        Mutable().tryFishingBaitDropTimeStamp = timeStampSec;
        return;
    default:
        engine::Log::Error(engine::Format("{0}::{1}: 드랍 불가능한 아이템 종류. kind={2}", TypeName(),
                                          "SetAutoDropTime", DropItem::Name(kind)));
        return;
    }
}

void WorldStorage::MergeDroppedItems() {
    // Taken without marking, since a pass that merges nothing should not mark the record.
    auto& items = Record().droppedItems;
    // Walking down from the end lets every later drop fall into the earliest equal one before it, and erasing at k
    // leaves the indices still to visit where they were.
    for (std::size_t k = items.size(); k-- > 0;) {
        if (items[k].kind != DropItem::Kind::Payment)
            continue;
        for (std::size_t target = 0; target < k; ++target) {
            DroppedIemData& into = items[target];
            const DroppedIemData& from = items[k];
            // Only heaps of the same code and id can be added together, as their amounts count the
            // same thing.
            if (into.item.code != from.item.code || into.item.id != from.item.id)
                continue;
            // The distance must be strictly smaller, so drops exactly 0.5 apart stay separate.
            // Chains collapse too: with equal payments at x = 0, 0.4 and 0.8, the last falls into
            // the middle one, which then falls into the first, leaving one heap at 0.
            if (engine::Vector2::Distance(into.position, from.position) >= kMergeDistance)
                continue;
            std::int64_t before = into.item.amount;
            // The surviving heap keeps its own dataID, position and time stamp, and only its
            // amount grows. The dataID of the absorbed drop stops resolving in GetDroppedIem.
            into.item.amount = SaturatingAdd(before, from.item.amount);
            engine::Log::Info(engine::Format("{0}::{1}: 드랍 아이템 병합. code({2}), id({3}), {4} -> {5}", TypeName(),
                                             "MergeDroppedItems", Managed::CodeName(into.item.code), into.item.id,
                                             before, into.item.amount));
            items.erase(items.begin() + static_cast<std::ptrdiff_t>(k));
            SetDirty();
            // The erase has ended the life of the entry at k, and the reference to it must not be
            // used again, so the search for a target stops here.
            break;
        }
    }
}

// ---- Fish tank

const WorldStorage::FishData* WorldStorage::GetFishInTank(int dataID) const {
    for (const FishData& fish : Data().fishInTank)
        if (fish.dataID == dataID)
            return &fish;
    return nullptr;
}

int WorldStorage::GenerateNewFishDataID() const {
    return NextFreeDataID(Data().fishInTank);
}

int WorldStorage::AddFishInTank(int areaProductID, int life) {
    int dataID = GenerateNewFishDataID();
    Mutable().fishInTank.emplace_back(dataID, areaProductID, life);
    // The general update goes out before the add event. Both come after the fish is stored, so
    // listeners can look it up by its dataID.
    OnUpdateFishInTank.Invoke(dataID, life);
    OnAddFishInTank.Invoke(dataID, life);
    return dataID;
}

bool WorldStorage::RemoveFishInTank(int dataID) {
    auto& tank = Record().fishInTank;
    auto it = std::find_if(tank.begin(), tank.end(), [dataID](const FishData& fish) { return fish.dataID == dataID; });
    if (it == tank.end()) {
        engine::Log::Error(
            engine::Format("{0}::{1}: No fish in tank. dataID = {2}", TypeName(), "RemoveFishInTank", dataID));
        return false;
    }
    tank.erase(it);
    SetDirty();
    // Life 0 tells listeners that the fish is gone, whatever life it had left.
    OnUpdateFishInTank.Invoke(dataID, 0);
    return true;
}

// Only the fish at the front of the tank loses life, and any excess isn't passed on to the next
// one. With life 3 and an amount of 5, the life becomes -2, the fish is removed and the log shows
// -2.
void WorldStorage::DecreaseFishLife(int amount) {
    auto& tank = Record().fishInTank;
    if (tank.empty())
        return;
    FishData& first = tank.front();
    first.life -= amount;
    // The removal below takes the entry away, so the log line reads the values kept here.
    int dataID = first.dataID;
    int life = first.life;
    // Marked before the removal, so a listener called from RemoveFishInTank already finds the
    // record marked.
    SetDirty();
    if (life <= 0)
        RemoveFishInTank(dataID);
    engine::Log::Warning(
        engine::Format("{0}::{1}: dataID({2}), life({3})", TypeName(), "DecreaseFishLife", dataID, life));
}

// ---- Plaza shop and gamble

const WorldStorage::PlazaShopCategoryData* WorldStorage::GetPlazaShopCategoryData(PlazaShop::Category category) const {
    // A category other than these two gives null, which the callers check before they use the
    // result.
    switch (category) {
    case PlazaShop::Category::Buy:
        return &Data().plazaShop.buy;
    case PlazaShop::Category::Sell:
        return &Data().plazaShop.sell;
    default:
        return nullptr;
    }
}

// The writable twin of GetPlazaShopCategoryData. It doesn't mark the record, so callers do that
// after their change. A new category must be added to both switches, or it could be read but not
// changed, or the reverse.
WorldStorage::PlazaShopCategoryData* WorldStorage::FindCategory(PlazaShop::Category category) {
    switch (category) {
    case PlazaShop::Category::Buy:
        return &Record().plazaShop.buy;
    case PlazaShop::Category::Sell:
        return &Record().plazaShop.sell;
    default:
        return nullptr;
    }
}

bool WorldStorage::IsPassedPlazaShopRefreshTime(PlazaShop::Category category, engine::DateTime dateTime) const {
    const PlazaShopCategoryData* data = GetPlazaShopCategoryData(category);
    if (data == nullptr)
        return false;
    // Both sides in local wall-clock time, so a day of 23 or 25 hours on a daylight-saving night is still one day.
    engine::DateTime dayZero = engine::DateTime::FromUnixTimeSeconds(data->refreshTimeStamp).ToLocalTime().Date();
    // Counts from midnight of the day of the last refresh, not from the refresh itself. After a
    // refresh at 23:00, 23:59 that evening is too early, but 00:00 an hour later already counts as
    // passed.
    engine::TimeSpan since = dateTime.ToLocalTime() - dayZero;
    return since.Ticks() >= engine::TimeSpan::TicksPerDay;
}

// Replaces the whole category and doesn't check the time itself, so the caller decides whether a
// refresh is due. Item pointers obtained earlier from GetPlazaShopItem must not be used
// afterwards.
void WorldStorage::RefreshPlazaShop(PlazaShop::Category category, std::vector<PlazaShop::Item> shopItems,
                                    bool refreshOverTime, std::int64_t timeStamp, std::string ruleSet) {
    PlazaShopCategoryData* data = FindCategory(category);
    if (data == nullptr) {
        engine::Log::Error(engine::Format("{0}::{1}: no such plaza shop category. category={2}", TypeName(),
                                          "RefreshPlazaShop", static_cast<std::int32_t>(category)));
        return;
    }
    data->items = std::move(shopItems);
    data->refreshTimeStamp = timeStamp;
    // Counts the refreshes made since the last one that came from the passing of time: a count of
    // 2 becomes 3 when refreshOverTime is false and 0 when it is true.
    data->refreshCount = refreshOverTime ? 0 : data->refreshCount + 1;
    data->ruleSet = std::move(ruleSet);
    SetDirty();
}

const PlazaShop::Item* WorldStorage::GetPlazaShopItem(PlazaShop::Category category, int id) const {
    const PlazaShopCategoryData* data = GetPlazaShopCategoryData(category);
    if (data == nullptr)
        return nullptr;
    for (const PlazaShop::Item& item : data->items)
        if (item.id == id)
            return &item;
    return nullptr;
}

bool WorldStorage::SoldoutPlazaShopItem(PlazaShop::Category category, int id) {
    PlazaShopCategoryData* data = FindCategory(category);
    if (data == nullptr)
        return false;
    auto it = std::find_if(data->items.begin(), data->items.end(),
                           [id](const PlazaShop::Item& item) { return item.id == id; });
    if (it == data->items.end())
        return false;
    // The item stays in the list with its flag set, so GetPlazaShopItem still finds it. False
    // means the category or the id is unknown, and an item already sold out gives true again.
    it->soldOut = true;
    SetDirty();
    return true;
}

// Stores the number as given. Starting again on a new day is up to the caller, who can compare the
// stored time stamp.
void WorldStorage::SetPlazaGamble(int number, std::int64_t timeStamp) {
    PlazaGambleData& gamble = Mutable().plazaGamble;
    gamble.numGambleToday = number;
    gamble.timeStamp = timeStamp;
}

// ---- Server document

bool WorldStorage::MergeFromDB(const engine::JsonValue& dbData) {
    // Checked before anything is touched, so a record of the wrong shape leaves the local one as
    // it is.
    if (!dbData.is_object()) {
        engine::Log::Error(
            engine::Format("{0}::{1}: the server's record is not an object.", TypeName(), "SetDataFromDB"));
        return false;
    }
    engine::JsonReader reader;
    // The merge works on a copy, so the record never shows a state with only some sections
    // replaced. A section that is present replaces the local one as a whole: if the server sends
    // two dropped items, exactly those two remain.
    StorageData merged = Data();
    ReplaceWhenPresent(dbData, "openedAreas", merged.openedAreas, reader);
    ReplaceWhenPresent(dbData, "calledFlowerBuyers", merged.calledFlowerBuyers, reader);
    ReplaceWhenPresent(dbData, "droppedItems", merged.droppedItems, reader);
    // The drop times are the server's even when it sends none: then they read as "never".
    merged.tryGarbageDropTimeStamp = 0;
    merged.tryFishingBaitDropTimeStamp = 0;
    ReplaceWhenPresent(dbData, "tryGarbageDropTimeStamp", merged.tryGarbageDropTimeStamp, reader);
    ReplaceWhenPresent(dbData, "tryFishingBaitDropTimeStamp", merged.tryFishingBaitDropTimeStamp, reader);
    ReplaceWhenPresent(dbData, "fishInTank", merged.fishInTank, reader);
    ReplaceWhenPresent(dbData, "plazaShop", merged.plazaShop, reader);
    ReplaceWhenPresent(dbData, "plazaGamble", merged.plazaGamble, reader);
    // Read problems are logged but don't stop the merge. A section that failed to read keeps its
    // earlier value, which for the two drop times is the 0 set above, and the result is still
    // true.
    for (const auto& problem : reader.Errors())
        engine::Log::Warning(engine::Format("{0}::{1}: {2}", TypeName(), "SetDataFromDB", problem));
    // Everything goes in with one assignment, and no events are raised here. Pointers and
    // references into the old lists must be fetched again after this.
    Mutable() = std::move(merged);
    return true;
}
