/*
 * Drops garbage and fishing bait on the field at fixed intervals, up to a maximum for each kind.
 * At the start the stored drops are laid out, then those earned while away are added, then one
 * routine per kind takes over; a return to the foreground repeats the last two steps. Catch-up and
 * routine share one time stamp per kind, kept in the world storage, and both create items through
 * AutoDrop. The order matters because the catch-up counts what is already lying.
 */
#include "game/scenes/DropItemManager.h"

#include "game/data/AppDataAccess.h"
#include "game/data/AppDataManager.h"
#include "game/data/StorageContainer.h"
#include "game/data/settings/AppSettingContainer.h"
#include "game/objects/drop/DropItemObject.h"
#include "game/scenes/DialogueManager.h"
#include "game/scenes/LoadedObjectManager.h"
#include "game/scenes/VisitMode.h"
#include "game/scenes/world/WorldManager.h"
#include "game/tables/GarbageTableUnit.h"
#include "game/tables/TableContainer.h"
#include "game/tables/defines/Placement.h"

#include "engine/log/Format.h"
#include "engine/log/Log.h"
#include "engine/routine/Waits.h"
#include "vantor/Time/TimeManager.h"

#include <algorithm>
#include <limits>
#include <optional>

namespace {

// Null while the data manager or its settings are missing. The pointer leads into the settings, so
// callers use it at once.
const PlaySettings* Play() {
    AppDataManager* data = AppDataManager::Instance();
    AppSettingContainer* settings = data != nullptr ? data->Settings() : nullptr;
    return settings != nullptr ? &settings->Play() : nullptr;
}

// What the next automatic drop of the kind carries; none when it has nothing to give (garbage below every reward's
// experience, or no tables).
std::optional<Managed::Item> AutoDropItem(DropItem::Kind kind) {
    AppDataManager* data = AppDataManager::Instance();
    if (data == nullptr || data->Tables() == nullptr || data->Storages() == nullptr)
        return std::nullopt;
    // Bait is the same item for everyone and comes from the settings. Garbage depends on the
    // player's experience and comes from the drop table.
    if (kind == DropItem::Kind::FishingBait) {
        const PlaySettings* play = Play();
        return play != nullptr ? std::optional<Managed::Item>(play->fishingBait.item) : std::nullopt;
    }
    // A missing row and a row of another type both give null here and end as no reward.
    const auto garbage = std::dynamic_pointer_cast<GarbageTableUnit>(data->Tables()->DropItem().GetUnit(kind));
    const Managed::Item* reward = garbage ? garbage->GetReward(data->Storages()->User().Exp()) : nullptr;
    return reward != nullptr ? std::optional<Managed::Item>(*reward) : std::nullopt;
}

} // namespace

// Must come before the private helpers: SettingsOf, StampOf and RoutineOf treat everything that is
// not Garbage as FishingBait. The operation is the caller's name for the log.
bool DropItemManager::IsAutoDropKind(DropItem::Kind kind, std::string_view operation) {
    if (kind == DropItem::Kind::Garbage || kind == DropItem::Kind::FishingBait)
        return true;
    engine::Log::Error(engine::Format("{0}::{1}: 자동 드랍 불가능한 아이템 종류. dropKind={2}", ClassName, operation,
                                      DropItem::Name(kind)));
    return false;
}

DropItemManager::KindSettings DropItemManager::SettingsOf(DropItem::Kind kind) {
    const PlaySettings* play = Play();
    if (play == nullptr)
        return {};
    if (kind == DropItem::Kind::Garbage)
        return {play->garbage.generationIntervalSec, play->garbage.maxNumDrop};
    return {play->fishingBait.generationIntervalSec, play->fishingBait.maxNumDrop};
}

std::int64_t DropItemManager::StampOf(DropItem::Kind kind) {
    StorageContainer* storages = AppStorages();
    // Zero is also what the callers take as no stamp yet, so missing storage earns no drops.
    if (storages == nullptr)
        return 0;
    const WorldStorage& world = storages->World();
    return kind == DropItem::Kind::Garbage ? world.TryGarbageDropTimeStamp() : world.TryFishingBaitDropTimeStamp();
}

void DropItemManager::SetStamp(DropItem::Kind kind, std::int64_t stamp) {
    if (StorageContainer* storages = AppStorages())
        storages->World().SetAutoDropTime(kind, stamp);
}

// Returns the address of the member, so that starting and stopping a kind work on the same handle.
engine::RoutineHandle* DropItemManager::RoutineOf(DropItem::Kind kind) {
    return kind == DropItem::Kind::Garbage ? &_autoDropGarbageCoroutine : &_autoDropFishingBaitCoroutine;
}

// ---- Start and return to the foreground

void DropItemManager::Initialize() {
    engine::Log::Info(engine::Format("{0}::{1}", ClassName, "Initialize"));
    if (VisitMode::IsOn())
        return;
    SpawnDropedItem();
    AutoDropDuringOutOfPlay(DropItem::Kind::Garbage);
    AutoDropDuringOutOfPlay(DropItem::Kind::FishingBait);
    StartAutoDropCoroutine(DropItem::Kind::Garbage);
    StartAutoDropCoroutine(DropItem::Kind::FishingBait);
    // Set last, so items laid during the start are passed false in SetDroped and later ones true.
    // It also keeps OnApplicationPause from acting before the start is complete.
    _initialized = true;
}

void DropItemManager::OnApplicationPause(bool paused) {
    if (paused || !_initialized || VisitMode::IsOn())
        return;
    // The stored drops are not laid again because their objects are still on the field. The
    // routines are restarted so that their first wait is worked out anew from the stamp.
    AutoDropDuringOutOfPlay(DropItem::Kind::Garbage);
    AutoDropDuringOutOfPlay(DropItem::Kind::FishingBait);
    StartAutoDropCoroutine(DropItem::Kind::Garbage);
    StartAutoDropCoroutine(DropItem::Kind::FishingBait);
}

void DropItemManager::SpawnDropedItem() {
    StorageContainer* storages = AppStorages();
    if (VisitMode::IsOn() || storages == nullptr)
        return;
    WorldStorage& world = storages->World();
    // Merging comes before the copy is taken, so the objects are made from the merged records.
    world.MergeDroppedItems();
    const engine::Vector3 begin{LoadedObjectManager::DEFAULT_BEGIN_POSITION.x,
                                LoadedObjectManager::DEFAULT_BEGIN_POSITION.y, 0.0f};
    // A copy: laying a drop never changes the record, but the walk must not depend on that.
    const auto stored = world.Data().droppedItems;
    for (const WorldStorage::DroppedIemData& data : stored)
        if (DropItemObject* drop = DropItemObject::Spawn(data.kind, data.item, begin))
            drop->SetDroped(data.dataID, data.position, _initialized);
}

// ---- Questions about the field

int DropItemManager::GetDropItemCount(DropItem::Kind kind) const {
    LoadedObjectManager* spawner = LoadedObjectManager::Instance();
    const LoadedObjectManager::Registry* items = spawner != nullptr ? spawner->GetDropItems(kind) : nullptr;
    // Counts the objects on the field, not the stored records. This is the number compared with
    // maxNumDrop.
    return items != nullptr ? static_cast<int>(items->size()) : 0;
}

DropItemObject* DropItemManager::GetDropItem(DropItem::Kind kind, int instanceID) const {
    LoadedObjectManager* spawner = LoadedObjectManager::Instance();
    return spawner != nullptr ? dynamic_cast<DropItemObject*>(spawner->GetDropItem(kind, instanceID)) : nullptr;
}

DropItemObject* DropItemManager::GetClosestDropItem(DropItem::Kind kind, engine::Vector2 position) const {
    LoadedObjectManager* spawner = LoadedObjectManager::Instance();
    const LoadedObjectManager::Registry* items = spawner != nullptr ? spawner->GetDropItems(kind) : nullptr;
    if (items == nullptr)
        return nullptr;
    DropItemObject* closest = nullptr;
    float closestDistance = std::numeric_limits<float>::max();
    for (const auto& [instanceID, handle] : *items) {
        auto* drop = dynamic_cast<DropItemObject*>(handle.Get());
        // Handles whose object is gone and items that cannot be touched at the moment are not
        // candidates.
        if (drop == nullptr || !drop->IsTouchableState())
            continue;
        // Squared distances sort the same way as real ones and need no root: an offset of (3, 4)
        // gives 25 and beats (6, 0) with 36.
        const float distance = (drop->Position() - position).SqrMagnitude();
        // The first candidate is taken whatever its distance. With equal distances the earlier one
        // stays.
        if (closest == nullptr || distance < closestDistance) {
            closest = drop;
            closestDistance = distance;
        }
    }
    return closest;
}

// ---- Automatic drops

void DropItemManager::AutoDrop(DropItem::Kind kind) {
    if (!IsAutoDropKind(kind, "AutoDrop"))
        return;
    StorageContainer* storages = AppStorages();
    WorldManager* worldManager = WorldManager::Instance();
    if (storages == nullptr || worldManager == nullptr)
        return;
    int placement = 0;
    if (kind == DropItem::Kind::FishingBait) {
        // Bait is not dropped until the Aquarium has been opened.
        if (!storages->World().IsOpenedArea(Managed::AreaCode::Aquarium))
            return;
        placement = static_cast<int>(Placement::Code::FishingBait_Drop);
    } else {
        DialogueManager* dialogues = DialogueManager::Instance();
        // Garbage is held back while a dialogue plays. Bait has no such check.
        if (dialogues != nullptr && dialogues->IsOnDialogue())
            return;
        placement = static_cast<int>(Placement::Code::Garbage_Drop);
    }
    // Garbage below every reward's experience has nothing to pay, so nothing drops (and no dialogue announces it).
    const std::optional<Managed::Item> item = AutoDropItem(kind);
    if (!item) {
        engine::Log::Warning(
            engine::Format("{0}::{1}: no item to drop. dropKind={2}", ClassName, "AutoDrop", DropItem::Name(kind)));
        return;
    }
    if (kind == DropItem::Kind::Garbage)
        if (DialogueManager* dialogues = DialogueManager::Instance())
            dialogues->TryDialogue(Dialogue::Code::FirstDropGarbage);
    const engine::Vector2 at = worldManager->GetRandomPlacementPosition(placement, DropRadius);
    const engine::Vector3 position{at.x, at.y, 0.0f};
    // The record comes first because the object needs its id. If the spawn then fails, the drop is
    // still stored and SpawnDropedItem can lay it later.
    const int dataID = storages->World().AddDroppedItem(position, kind, *item,
                                                        Vantor::TimeUtility::TimeManager::CurrentTimeStamp_Sec());
    if (DropItemObject* drop = DropItemObject::Spawn(kind, *item, position))
        drop->SetDroped(dataID, at, _initialized);
}

void DropItemManager::TryAutoDrop(DropItem::Kind kind) {
    if (!IsAutoDropKind(kind, "TryAutoDrop"))
        return;
    if (GetDropItemCount(kind) < SettingsOf(kind).maxNumDrop)
        AutoDrop(kind);
    // The stamp is renewed even when nothing dropped, so a full field does not save up drops for
    // later.
    SetStamp(kind, Vantor::TimeUtility::TimeManager::CurrentTimeStamp_Sec());
}

void DropItemManager::AutoDropDuringOutOfPlay(DropItem::Kind kind) {
    if (!IsAutoDropKind(kind, "AutoDropDuringOutOfPlay"))
        return;
    const std::int64_t stamp = StampOf(kind);
    // Without a stamp there is no start to measure from. The routine sets the first one.
    if (stamp <= 0)
        return;
    const KindSettings settings = SettingsOf(kind);
    const int lying = GetDropItemCount(kind);
    // An interval below 1 would break the division further down. With the field full the stamp is
    // left alone, and if the interval has passed, the routine started next calls TryAutoDrop,
    // which renews it.
    if (settings.interval < 1 || lying >= settings.maxNumDrop)
        return;
    const std::int64_t now = Vantor::TimeUtility::TimeManager::CurrentTimeStamp_Sec();
    const std::int64_t away = now - stamp;
    // Also covers a clock that has been set back, where the difference is negative.
    if (away < 1)
        return;
    const std::int64_t earned = away / settings.interval;
    // With an interval of 60, 200 seconds away, a maximum of 5 and 3 items lying, 3 drops are
    // earned and 2 are made. The stamp becomes now minus 20, so the routine waits 40 seconds for
    // the next one.
    const std::int64_t count = std::min<std::int64_t>(earned, settings.maxNumDrop - lying);
    engine::Log::Info(engine::Format("{0}::{1}: dropKind={2}, away={3}, earned={4}, count={5}", ClassName,
                                     "AutoDropDuringOutOfPlay", DropItem::Name(kind), away, earned, count));
    for (std::int64_t i = 0; i < count; ++i)
        AutoDrop(kind);
    // Whole intervals beyond the maximum are lost; the partial one is carried over.
    if (count > 0)
        SetStamp(kind, now - away % settings.interval);
}

void DropItemManager::StartAutoDropCoroutine(DropItem::Kind kind) {
    if (!IsAutoDropKind(kind, "StartAutoDropCoroutine"))
        return;
    // Stopping first keeps it to one routine per kind. With two, drops would come twice as often.
    StopAutoDropCoroutine(kind);
    *RoutineOf(kind) = StartRoutine(AutoDropCoroutine(kind));
}

void DropItemManager::StopAutoDropCoroutine(DropItem::Kind kind) {
    if (!IsAutoDropKind(kind, "StopAutoDropCoroutine"))
        return;
    StopRoutine(*RoutineOf(kind));
}

// A plain question, so any other kind gets false without an error in the log.
bool DropItemManager::IsAutoDropRunning(DropItem::Kind kind) const {
    if (kind == DropItem::Kind::Garbage)
        return _autoDropGarbageCoroutine.IsRunning();
    if (kind == DropItem::Kind::FishingBait)
        return _autoDropFishingBaitCoroutine.IsRunning();
    return false;
}

engine::Routine DropItemManager::AutoDropCoroutine(DropItem::Kind kind) {
    if (!IsAutoDropKind(kind, "AutoDropCoroutine"))
        co_return;
    // Read once per start, so a changed interval applies only after the routine is restarted.
    const int interval = SettingsOf(kind).interval;
    if (interval < 1)
        co_return;
    const std::int64_t stamp = StampOf(kind);
    if (stamp <= 0) {
        // With no stamp yet, counting starts now and the first drop comes after a full interval.
        SetStamp(kind, Vantor::TimeUtility::TimeManager::CurrentTimeStamp_Sec());
    } else {
        // With a stamp of 1000 and an interval of 60, the rest is 15 at 1045. At 1100 it is minus
        // 40, so the wait is skipped and the drop is tried at once.
        const std::int64_t rest = stamp + interval - Vantor::TimeUtility::TimeManager::CurrentTimeStamp_Sec();
        if (rest >= 1) {
            engine::WaitForSeconds first{static_cast<float>(rest)};
            co_await first;
        }
        TryAutoDrop(kind);
    }
    // After the first, possibly shortened wait, the routine settles into full intervals.
    engine::WaitForSeconds wait{static_cast<float>(interval)};
    while (true) {
        co_await wait;
        TryAutoDrop(kind);
    }
}
