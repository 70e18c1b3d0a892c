#pragma once

#include "game/tables/DropItemTableCodes.h"

#include "engine/core/Vector2.h"
#include "engine/routine/RoutineHandle.h"
#include "engine/routine/Task.h"
#include "vantor/Framework/Singleton.h"

#include <cstdint>
#include <string_view>

class DropItemObject;

// The field's drops. At start it lays again every drop stored in the world record (equal payments lying on one spot
// joined first), then garbage and fishing bait appear on their own, one per generation interval up to a maximum per
// kind, and the time the game was closed or in the background is caught up at start and on every return to the
// foreground. It answers the staff's and thieves' questions about what lies on the field. While visiting a friend it
// does nothing at all.
class DropItemManager : public Vantor::Framework::Singleton<DropItemManager> {
public:
    static constexpr std::string_view ClassName = "DropItemManager";
    // Automatic drops land within this distance of a random placement of their kind.
    static constexpr float DropRadius = 0.25f;

    void Initialize();
    bool IsInitialized() const { return _initialized; }

    // Lays the stored drops again, payments of one item lying within 0.5 of each other merged first.
    void SpawnDropedItem();

    // The drops of that kind spawned on the field, flying ones included.
    int GetDropItemCount(DropItem::Kind kind) const;
    DropItemObject* GetDropItem(DropItem::Kind kind, int instanceID) const;
    // The touchable drop of that kind nearest the point; of equal distances the first enumerated; none without one.
    DropItemObject* GetClosestDropItem(DropItem::Kind kind, engine::Vector2 position) const;

    // One garbage or bait drop now, unless a dialogue plays (garbage) or the aquarium is closed (bait).
    void AutoDrop(DropItem::Kind kind);
    // One generation during play: a drop while the field holds fewer than the maximum; the stamp moves on either way.
    void TryAutoDrop(DropItem::Kind kind);
    // The drops the time since the kind's stamp earned, up to the maximum, keeping the partial interval.
    void AutoDropDuringOutOfPlay(DropItem::Kind kind);
    void StartAutoDropCoroutine(DropItem::Kind kind);
    void StopAutoDropCoroutine(DropItem::Kind kind);
    bool IsAutoDropRunning(DropItem::Kind kind) const;

protected:
    void OnApplicationPause(bool paused) override;

private:
    struct KindSettings {
        int interval = 0;
        int maxNumDrop = 0;
    };

    static bool IsAutoDropKind(DropItem::Kind kind, std::string_view operation);
    static KindSettings SettingsOf(DropItem::Kind kind);
    static std::int64_t StampOf(DropItem::Kind kind);
    static void SetStamp(DropItem::Kind kind, std::int64_t stamp);
    engine::RoutineHandle* RoutineOf(DropItem::Kind kind);
    engine::Routine AutoDropCoroutine(DropItem::Kind kind);

    bool _initialized = false;
    engine::RoutineHandle _autoDropGarbageCoroutine;
    engine::RoutineHandle _autoDropFishingBaitCoroutine;
};
