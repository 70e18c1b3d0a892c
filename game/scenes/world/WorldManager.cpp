/*
 * Resolves codes and points to areas, facility slots, gates and placements, and keeps the current
 * area, the world tick and the after-payment list in step with events. Placements and delivery
 * timers are filed through the Add methods and later found by linear search, where the first match
 * wins. Initialize publishes the area, readies the areas and staff, and only then starts the tick
 * that the areas listen to. Camera moves and layout changes arrive as events while the manager is
 * enabled. A failed look-up gives null, zero or false, in many cases with an error log, so callers
 * have to test the result.
 */
#include "game/scenes/world/WorldManager.h"

#include "game/data/storages/FacilityStorage.h"
#include "game/objects/delivery/DeliveryTimerObject.h"
#include "game/objects/facility/FacilityLayoutObject.h"
#include "game/objects/facility/FacilityObject.h"
#include "game/objects/facility/PlacementObject.h"
#include "game/scenes/world/IAreaCamera.h"
#include "game/scenes/world/IWorldObjectSpawner.h"
#include "game/scenes/world/area/Area.h"
#include "game/scenes/world/area/AreaLayout.h"
#include "game/tables/defines/Placement.h"

#include "engine/core/GameObject.h"
#include "engine/core/ObjectRegistry.h"
#include "engine/log/Format.h"
#include "engine/log/Log.h"
#include "engine/random/Random.h"
#include "engine/routine/Waits.h"
#include "vantor/Camera/CameraController.h"
#include "vantor/Effect/EffectSetController.h"
#include "vantor/Managed/CodeName.h"

#include <algorithm>

namespace {

// Held as plain ints because the look-ups take placement codes as int and these serve as their
// switch labels.
constexpr int kGarbage = static_cast<int>(Placement::Code::Garbage_Drop);
constexpr int kFishingBait = static_cast<int>(Placement::Code::FishingBait_Drop);
constexpr int kFishTank = static_cast<int>(Placement::Code::FishTank_Position);

// Two decimals for the log, so 1.5 and -2 give "(1.50, -2.00)".
std::string PointText(float x, float y) {
    return engine::Format("({0:F2}, {1:F2})", x, y);
}

} // namespace

// Both callbacks capture this, so the subscriptions are kept in members and dropped in OnDisable;
// a disabled manager hears neither event.
void WorldManager::OnEnable() {
    _cameraMoveEnd = engine::Subscription(Vantor::CameraUtility::CameraController::OnCameraMoveRoutineEnd,
                                          [this](engine::Vector3 position) { OnCameraMoveEnd(position); });
    _facilityLayoutUpdate = engine::Subscription(FacilityStorage::OnUpdateFacilityLayout,
                                                 [this](FacilityLayout::Code code) { OnUpdateFacilityLayout(code); });
}

void WorldManager::OnDisable() {
    _cameraMoveEnd.Reset();
    _facilityLayoutUpdate.Reset();
}

// ---- Life cycle

void WorldManager::Load() {
    // The list may hold null entries, which every loop over it skips.
    for (Area* area : areas)
        if (area)
            area->Load();
    if (effectController)
        effectController->Load();
}

void WorldManager::Initialize(Managed::AreaCode areaCode) {
    // Raises OnUpdateArea only if the code differs from the present one. The field starts as
    // FlowerShop, so starting there raises no event.
    SetCurrentArea(areaCode);
    for (Area* area : areas)
        if (area)
            area->Initialize();
    // Without a spawner the error is logged and the rest of the set-up still runs.
    if (IWorldObjectSpawner* spawner = engine::FindObjectOfType<IWorldObjectSpawner>())
        spawner->SpawnHiredStaff();
    else
        engine::Log::Error(engine::Format("{0}::{1}: No spawner in the scene.", ClassName, "Initialize"));
    // Rebuilt from nothing, so a repeated call leaves no stale or doubled codes.
    // OnUpdateFacilityLayout maintains the list from here on.
    _afterpaymentLayouts.clear();
    for (Area* area : areas)
        if (area)
            for (FacilityLayout::Code code : area->GetLayoutsCanAfterpayment())
                _afterpaymentLayouts.push_back(code);
    for (auto& timer : _deliveryTimers)
        if (DeliveryTimerObject* t = timer.Get())
            t->Initialize();
    // Comes last because listeners run inside this call and may rely on the areas, staff and
    // after-payment list being ready.
    StartTask(taskInterval);
}

void WorldManager::StartTask(float interval) {
    if (_taskStarted) {
        engine::Log::Error(engine::Format("{0}::{1}: 이미 코루틴이 진행되고 있음.", ClassName, "StartTask"));
        return;
    }
    // Set before the routine starts, since the first tick runs within StartRoutine; a listener
    // that calls StartTask from that tick is refused instead of starting a second loop.
    _taskStarted = true;
    _taskRoutine = StartRoutine(TaskRoutine(interval));
}

// The first tick is raised inside StartTask; the wait is in game time, so nothing ticks while the time scale is 0
// and nothing is made up afterwards.
engine::Routine WorldManager::TaskRoutine(float interval) {
    // Raised ahead of the first wait: with an interval of 1 the ticks fall at about 0, 1, 2
    // seconds of game time.
    OnTimeToCheckTask.Invoke();
    engine::WaitForSeconds wait{interval};
    while (true) {
        co_await wait;
        OnTimeToCheckTask.Invoke();
    }
}

// ---- Areas

Area* WorldManager::GetArea(float x, float y) const {
    // Where rectangles overlap, the area listed first wins. An area without a layout can't be
    // found by position, though it can be by code.
    for (Area* area : areas)
        if (area && area->Layout() && area->Layout()->Contains({x, y}))
            return area;
    engine::Log::Error(
        engine::Format("{0}::{1}: 해당 지역이 없음. position={2}", ClassName, "GetArea", PointText(x, y)));
    return nullptr;
}

Area* WorldManager::GetArea(Managed::AreaCode areaCode) const {
    for (Area* area : areas)
        if (area && area->AreaCode() == areaCode)
            return area;
    engine::Log::Error(
        engine::Format("{0}::{1}: 해당 지역이 없음. areaCode={2}", ClassName, "GetArea", Managed::CodeName(areaCode)));
    return nullptr;
}

// An unknown area yields (0, 0), which the caller can't tell from an area centred there; the log
// entry from GetArea is the only sign.
engine::Vector2 WorldManager::GetAreaCenter(Managed::AreaCode areaCode) const {
    Area* area = GetArea(areaCode);
    return area && area->Layout() ? area->Layout()->Center() : engine::Vector2{};
}

engine::Vector2 WorldManager::GetAreaCenter(float x, float y) const {
    Area* area = GetArea(x, y);
    return area && area->Layout() ? area->Layout()->Center() : engine::Vector2{};
}

void WorldManager::SetCurrentArea(Managed::AreaCode areaCode) {
    // Asking for the present area again is silent, so listeners hear real changes only.
    if (areaCode == _currentArea)
        return;
    engine::Log::Info(engine::Format("{0}::{1}: 지역 변경. {2} -> {3}", ClassName, "SetCurrentArea",
                                     Managed::CodeName(_currentArea), Managed::CodeName(areaCode)));
    // Stored before the event, so a listener that reads CurrentArea already gets the new code.
    _currentArea = areaCode;
    OnUpdateArea.Invoke(areaCode);
}

// Leaves the current area alone; it changes once the camera reports the end of its move to
// OnCameraMoveEnd. Without a camera in the scene nothing happens.
void WorldManager::MoveToArea(Managed::AreaCode areaCode) {
    if (IAreaCamera* camera = engine::FindObjectOfType<IAreaCamera>())
        camera->MoveToArea(areaCode);
}

// A jump raises no move-end event, so the current area is set here.
void WorldManager::JumpToTargetArea(Managed::AreaCode areaCode) {
    // The camera jumps before the area is published, so listeners of OnUpdateArea run after the
    // jump was requested. The area is set even when there is no camera.
    if (IAreaCamera* camera = engine::FindObjectOfType<IAreaCamera>())
        camera->JumpToArea(areaCode);
    SetCurrentArea(areaCode);
}

// Takes the area from the point where the camera stopped, not from the one requested. If that
// point lies in no area, the current one is kept.
void WorldManager::OnCameraMoveEnd(engine::Vector3 position) {
    if (Area* area = GetArea(position.x, position.y))
        SetCurrentArea(area->AreaCode());
}

// ---- Facility slots

// The area of a layout code, without the look-up's error log when the code lies in no area's range.
Area* WorldManager::GetLayoutArea(int layoutCode) const {
    const Managed::AreaCode areaCode = FacilityLayout::GetAreaCode(static_cast<FacilityLayout::Code>(layoutCode));
    if (areaCode == Managed::AreaCode::None)
        return nullptr;
    // This look-up does log when the code belongs to a real area that is not in the list.
    return GetArea(areaCode);
}

FacilityLayoutObject* WorldManager::GetFacilityLayout(int layoutCode) const {
    Area* area = GetLayoutArea(layoutCode);
    return area ? area->GetFacilityLayout(layoutCode) : nullptr;
}

FacilityObject* WorldManager::GetFacility(int layoutCode) const {
    Area* area = GetLayoutArea(layoutCode);
    return area ? area->GetFacility(layoutCode) : nullptr;
}

// Repeats for one slot the same two steps, in the same order, that the areas run over all their
// slots at start-up. Returns null when the code has no slot.
FacilityLayoutObject* WorldManager::ReloadFacility(int layoutCode) {
    FacilityLayoutObject* slot = GetFacilityLayout(layoutCode);
    if (slot) {
        slot->Load();
        slot->Initialize();
    }
    return slot;
}

void WorldManager::FlipFacility(int layoutCode, bool flip) {
    if (FacilityLayoutObject* slot = GetFacilityLayout(layoutCode))
        slot->FlipFacility(flip);
}

void WorldManager::FocusFacility(int layoutCode, bool playEffect) {
    // The area follows from the code alone, so the view jumps there even if the slot is missing or
    // has no facility to play the effect.
    const Managed::AreaCode areaCode = FacilityLayout::GetAreaCode(static_cast<FacilityLayout::Code>(layoutCode));
    if (areaCode == Managed::AreaCode::None)
        return;
    JumpToTargetArea(areaCode);
    if (!playEffect)
        return;
    if (FacilityObject* facility = GetFacility(layoutCode))
        facility->PlayFocusEffect();
}

void WorldManager::OnUpdateFacilityLayout(FacilityLayout::Code layoutCode) {
    // Reloading comes first because the after-payment question below is put to the refreshed slot.
    FacilityLayoutObject* slot = ReloadFacility(static_cast<int>(layoutCode));
    if (!slot)
        return;
    // Keeps each code in the list at most once: enabled and unlisted is added, disabled and listed
    // is removed, and the other two cases change nothing.
    auto listed = std::find(_afterpaymentLayouts.begin(), _afterpaymentLayouts.end(), layoutCode);
    if (slot->IsAfterpaymentEnabled()) {
        if (listed == _afterpaymentLayouts.end())
            _afterpaymentLayouts.push_back(layoutCode);
    } else if (listed != _afterpaymentLayouts.end()) {
        _afterpaymentLayouts.erase(listed);
    }
}

// ---- Staff

void WorldManager::FocusStaff(Staff::Code staffCode, bool playEffect) {
    IWorldObjectSpawner* spawner = engine::FindObjectOfType<IWorldObjectSpawner>();
    // An empty position covers both a missing spawner and a staff member it can't find. Past the
    // check below, the spawner is therefore known to be non-null.
    std::optional<engine::Vector2> position =
        spawner ? spawner->FindStaffPosition(staffCode) : std::optional<engine::Vector2>{};
    if (!position) {
        engine::Log::Error(engine::Format("{0}::{1}: 해당 직원을 못 찾았습니다. staffCode={2}", ClassName, "FocusStaff",
                                          static_cast<int>(staffCode)));
        return;
    }
    Area* area = GetArea(position->x, position->y);
    if (!area)
        return;
    JumpToTargetArea(area->AreaCode());
    if (playEffect)
        spawner->PunchStaff(staffCode, {0.25f, 0.25f, 0.25f}, 1.0f, 10, 1.0f);
}

// ---- Placements

void WorldManager::AddPlacement(PlacementObject* placement) {
    if (!placement)
        return;
    // The three pooled codes can have many points each, from which GetPlacement draws one at
    // random. Everything else shares the general list, where a code is answered by the first point
    // filed under it.
    switch (static_cast<int>(placement->PlacementCode())) {
    case kFishTank:
        _fishTankPlacements.emplace_back(placement);
        break;
    case kFishingBait:
        _fishingBaitPlacements.emplace_back(placement);
        break;
    case kGarbage:
        _garbagePlacements.emplace_back(placement);
        break;
    default:
        _placements.emplace_back(placement);
        break;
    }
}

// Null means that the code belongs to the general list, while an empty pool still comes back as a
// pointer. The cases must match those in AddPlacement, or points would be filed where no look-up
// searches.
const WorldManager::Placements* WorldManager::PooledPlacements(int placementCode) const {
    switch (placementCode) {
    case kFishTank:
        return &_fishTankPlacements;
    case kFishingBait:
        return &_fishingBaitPlacements;
    case kGarbage:
        return &_garbagePlacements;
    default:
        return nullptr;
    }
}

PlacementObject* WorldManager::FirstGeneralPlacement(int placementCode) const {
    for (const auto& handle : _placements)
        if (PlacementObject* placement = handle.Get();
            placement && static_cast<int>(placement->PlacementCode()) == placementCode)
            return placement;
    return nullptr;
}

PlacementObject* WorldManager::GetPlacement(int placementCode) const {
    if (const Placements* pooled = PooledPlacements(placementCode)) {
        // An empty pool has no index to draw, and it does not fall back to the general list.
        if (pooled->empty())
            return nullptr;
        const int index = engine::Random::Range(0, static_cast<int>(pooled->size()));
        // The drawn handle may yield null and no second draw is made, so callers test the result.
        return (*pooled)[static_cast<size_t>(index)].Get();
    }
    return FirstGeneralPlacement(placementCode);
}

PlacementObject* WorldManager::GetStaffSpawnPlacement(Staff::Code staffCode) const {
    return FirstGeneralPlacement(static_cast<int>(Placement::GetStaffSpawnCode(staffCode)));
}

// For a pooled code, repeated calls can return different points, so a caller that needs one fixed
// spot must keep the result.
engine::Vector2 WorldManager::GetPlacementPosition(int placementCode) const {
    if (PlacementObject* placement = GetPlacement(placementCode))
        return placement->Position();
    engine::Log::Error(engine::Format("{0}::{1}: 위치를 찾을 수 없음. placementCode={2}", ClassName,
                                      "GetPlacementPosition", placementCode));
    return {};
}

engine::Vector2 WorldManager::GetRandomPlacementPosition(int placementCode, float radius) const {
    // The offset lies within a circle of the given radius: with RANDOM_RADIUS, 0.25, the result is
    // at most 0.25 from the placement.
    if (PlacementObject* placement = GetPlacement(placementCode))
        return placement->Position() + engine::Random::InsideUnitCircle() * radius;
    engine::Log::Error(engine::Format("{0}::{1}: 위치를 찾을 수 없음. placementCode={2}", ClassName,
                                      "GetRandomPlacementPosition", placementCode));
    return {};
}

engine::Vector2 WorldManager::GetRandomPosition(float x, float y, float radius) {
    return engine::Vector2{x, y} + engine::Random::InsideUnitCircle() * radius;
}

int WorldManager::GetClosestDropPlacement(float x, float y) const {
    const engine::Vector2 from{x, y};
    int bestCode = 0;
    float bestDistance = 0.0f;
    for (int code = static_cast<int>(Placement::Code::DropPlacement_Start);
         code <= static_cast<int>(Placement::Code::DropPlacement_End); ++code) {
        PlacementObject* placement = FirstGeneralPlacement(code);
        if (!placement)
            continue;
        // Squared distances order the same way as real ones and save the root. From (0, 0), a
        // point at (3, 4) scores 25 and one at (0, 2) scores 4, so the second wins.
        const float distance = (placement->Position() - from).SqrMagnitude();
        // A bestCode of 0 means nothing has been found yet, so the first placement is taken at any
        // distance. The strict comparison with ascending codes is what settles ties.
        if (bestCode == 0 || distance < bestDistance) {
            bestCode = code;
            bestDistance = distance;
        }
    }
    return bestCode;
}

// ---- Gates

std::pair<bool, engine::Vector2> WorldManager::GetGatePosition(Managed::AreaCode areaCode,
                                                               GateContainer::GateType gateType, bool isRandomly,
                                                               int index) const {
    // False with a zero vector reports an unknown area; otherwise the flag and position are
    // whatever the area's gate container answers.
    Area* area = GetArea(areaCode);
    if (!area)
        return {false, engine::Vector2{}};
    return area->Gates().GetPosition(gateType, isRandomly, index);
}

std::pair<bool, engine::Vector2> WorldManager::GetGatePosition(engine::Vector2 position,
                                                               GateContainer::GateType gateType, bool isRandomly,
                                                               int index) const {
    Area* area = GetArea(position.x, position.y);
    if (!area)
        return {false, engine::Vector2{}};
    return area->Gates().GetPosition(gateType, isRandomly, index);
}

// ---- Delivery timers and effects

void WorldManager::AddDeliveryTimer(DeliveryTimerObject* timer) {
    // A timer has to be filed before Initialize runs to be initialised by its loop.
    if (timer)
        _deliveryTimers.emplace_back(timer);
}

DeliveryTimerObject* WorldManager::GetDeliveryTimer(Staff::Code staffCode) const {
    for (const auto& handle : _deliveryTimers)
        if (DeliveryTimerObject* timer = handle.Get(); timer && timer->StaffCode() == staffCode)
            return timer;
    return nullptr;
}

// Without an effect controller the request is dropped silently.
void WorldManager::PlayEffect(const std::string& effectSetName, engine::Vector3 position) {
    if (effectController)
        effectController->Play(effectSetName, position);
}
