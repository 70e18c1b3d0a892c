#pragma once

#include "game/scenes/world/area/GateContainer.h"
#include "game/tables/defines/FacilityLayout.h"

#include "engine/core/Handle.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"
#include "engine/events/Event.h"
#include "engine/routine/RoutineHandle.h"
#include "engine/routine/Task.h"
#include "vantor/Domain/Staff.h"
#include "vantor/Framework/Singleton.h"
#include "vantor/Managed/AreaCode.h"

#include <string>
#include <string_view>
#include <utility>
#include <vector>

class Area;
class DeliveryTimerObject;
class EffectSetController;
class FacilityLayoutObject;
class FacilityObject;
class PlacementObject;

// The play scene's owner of the world: its areas and the current one, the world tick that drives every area, the
// placement points and delivery timers that file themselves with it, the slots at which a flower buyer may pay
// afterwards, and the look-ups by which everything in the world finds areas, gates, placements and facility slots.
// Areas, slots, placements and timers belong to the scene; the manager only refers to them.
class WorldManager : public Vantor::Framework::Singleton<WorldManager> {
public:
    static constexpr std::string_view ClassName = "WorldManager";
    static constexpr float RANDOM_RADIUS = 0.25f;
    static constexpr std::string_view FXSET_DISAPPEAR = "Disappear";

    // The world tick, and the current area changed.
    static inline engine::Event<> OnTimeToCheckTask;
    static inline engine::Event<Managed::AreaCode> OnUpdateArea;

    // Authored: the tick's period in seconds of game time, the areas in search order, the world's effects.
    float taskInterval = 1.0f;
    std::vector<Area*> areas;
    EffectSetController* effectController = nullptr;

    void OnEnable() override;
    void OnDisable() override;

    // Life cycle: loads every area's slots, then registers the effect sets.
    void Load();
    // Sets the current area, initialises the areas and the delivery timers, spawns the hired staff, lists the
    // after-payment slots and starts the tick, whose first raise happens inside this call.
    void Initialize(Managed::AreaCode areaCode);
    // Refused, logged, once a tick has been started.
    void StartTask(float interval);

    // Areas.
    Managed::AreaCode CurrentArea() const { return _currentArea; }
    Area* GetArea(float x, float y) const;
    Area* GetArea(Managed::AreaCode areaCode) const;
    engine::Vector2 GetAreaCenter(Managed::AreaCode areaCode) const;
    engine::Vector2 GetAreaCenter(float x, float y) const;
    void SetCurrentArea(Managed::AreaCode areaCode);
    void MoveToArea(Managed::AreaCode areaCode);
    void JumpToTargetArea(Managed::AreaCode areaCode);

    // Facility slots.
    FacilityLayoutObject* GetFacilityLayout(int layoutCode) const;
    FacilityObject* GetFacility(int layoutCode) const;
    FacilityLayoutObject* ReloadFacility(int layoutCode);
    void FlipFacility(int layoutCode, bool flip);
    void FocusFacility(int layoutCode, bool playEffect);
    const std::vector<FacilityLayout::Code>& AfterpaymentLayouts() const { return _afterpaymentLayouts; }

    void FocusStaff(Staff::Code staffCode, bool playEffect);

    // Placements.
    void AddPlacement(PlacementObject* placement);
    PlacementObject* GetPlacement(int placementCode) const;
    PlacementObject* GetStaffSpawnPlacement(Staff::Code staffCode) const;
    engine::Vector2 GetPlacementPosition(int placementCode) const;
    engine::Vector2 GetRandomPlacementPosition(int placementCode, float radius) const;
    static engine::Vector2 GetRandomPosition(float x, float y, float radius);
    // The drop placement (2001 to 2023) nearest to the point, the lower code on a tie; 0 when there is none.
    int GetClosestDropPlacement(float x, float y) const;

    // Gates.
    std::pair<bool, engine::Vector2> GetGatePosition(Managed::AreaCode areaCode, GateContainer::GateType gateType,
                                                     bool isRandomly, int index) const;
    std::pair<bool, engine::Vector2> GetGatePosition(engine::Vector2 position, GateContainer::GateType gateType,
                                                     bool isRandomly, int index) const;

    // Delivery timers.
    void AddDeliveryTimer(DeliveryTimerObject* timer);
    DeliveryTimerObject* GetDeliveryTimer(Staff::Code staffCode) const;

    void PlayEffect(const std::string& effectSetName, engine::Vector3 position);

private:
    using Placements = std::vector<engine::Handle<PlacementObject>>;

    engine::Routine TaskRoutine(float interval);
    void OnCameraMoveEnd(engine::Vector3 position);
    void OnUpdateFacilityLayout(FacilityLayout::Code layoutCode);
    Area* GetLayoutArea(int layoutCode) const;
    const Placements* PooledPlacements(int placementCode) const;
    PlacementObject* FirstGeneralPlacement(int placementCode) const;

    std::vector<FacilityLayout::Code> _afterpaymentLayouts;
    Placements _placements;
    Placements _garbagePlacements;
    Placements _fishingBaitPlacements;
    Placements _fishTankPlacements;
    std::vector<engine::Handle<DeliveryTimerObject>> _deliveryTimers;
    Managed::AreaCode _currentArea = Managed::AreaCode::FlowerShop;
    engine::RoutineHandle _taskRoutine;
    bool _taskStarted = false;
    engine::Subscription _cameraMoveEnd;
    engine::Subscription _facilityLayoutUpdate;
};
