/*
 * Holds what all staff share: table unit, grade, dress, placement in the world and the cycle of
 * work and break. Initialize has to come before Spawn, because the grade and the cycle lengths
 * come from the table unit it stores. Spawn puts the staff at its placement and starts
 * CycleRoutine, which flips _isBreakTime; the subclasses' states read that flag to decide when to
 * rest. A time stamp in the staff storage marks where the work phase began, so the cycle can be
 * resumed from it.
 */
#include "game/objects/staff/StaffObject.h"

#include "game/data/AppDataManager.h"
#include "game/data/StorageContainer.h"
#include "game/data/storages/StaffStorage.h"
#include "game/objects/SpriteComponentSet.h"
#include "game/objects/behavior/BehaviorContainer.h"
#include "game/objects/facility/PlacementObject.h"
#include "game/scenes/world/WorldManager.h"
#include "game/scenes/world/area/Area.h"
#include "game/tables/StaffDressTable.h"
#include "game/tables/StaffTable.h"
#include "game/tables/TableContainer.h"

#include "engine/assets/AssetReference.h"
#include "engine/log/Format.h"
#include "engine/log/Log.h"
#include "engine/routine/Waits.h"
#include "engine/sprite/SpriteRenderer.h"
#include "vantor/Animation/AnimationStateController.h"
#include "vantor/Effect/EffectSetController.h"
#include "vantor/Time/TimeManager.h"

#include <algorithm>
#include <string>

namespace {

// Null until the app data and its storages exist, so each caller tests the result.
StaffStorage* Staffs() {
    AppDataManager* data = AppDataManager::Instance();
    return data != nullptr && data->Storages() != nullptr ? &data->Storages()->Staff() : nullptr;
}

} // namespace

void StaffObject::Awake() {
    SpriteObject::Awake();
    if (behaviors == nullptr)
        behaviors = GetComponent<BehaviorContainer>();
}

void StaffObject::OnEnable() {
    SpriteObject::OnEnable();
    _staffSubscription = engine::Subscription(StaffStorage::OnUpdate, [this](int id) { OnUpdateStaff(id); });
}

void StaffObject::OnDisable() {
    _staffSubscription.Reset();
    SpriteObject::OnDisable();
}

void StaffObject::Initialize(std::shared_ptr<StaffTableUnit> tbUnit, int dressID) {
    if (!tbUnit)
        return;
    // The speed is read before the move below empties the parameter; from then on _tbUnit is the
    // one to use.
    SpriteObject::Initialize(tbUnit->movingSpeed);
    _tbUnit = std::move(tbUnit);
    if (StaffStorage* staffs = Staffs())
        _grade = staffs->GetStaffGrade(_tbUnit->id);
    ShowGrade();
    DressUp(dressID);
}

std::string StaffObject::GradeMarkSprite(int grade) {
    // Grades count from 0 and sprites from 1: grade 2 gives "grade_3", and a negative grade is
    // treated as 0.
    return "ui/staff/grade_" + std::to_string(std::max(0, grade) + 1);
}

void StaffObject::ShowGrade() {
    if (engine::SpriteRenderer* mark = gradeMark.Get())
        mark->SetSprite(GradeMarkSprite(_grade));
}

void StaffObject::DressUp(int dressID) {
    if (!_tbUnit)
        return;
    std::string reference = _tbUnit->dressReference;
    // An id of 0 or less selects the unit's default dress. An id that isn't in the table leaves
    // the present dress on.
    if (dressID > 0) {
        AppDataManager* data = AppDataManager::Instance();
        const auto dress =
            data != nullptr && data->Tables() != nullptr ? data->Tables()->StaffDress().GetUnit(dressID) : nullptr;
        if (!dress) {
            engine::Log::Warning(
                engine::Format("{0}::{1}: 의상 테이블이 없음. dressID={2}", Name(), "DressUp", dressID));
            return;
        }
        reference = dress->dressReference;
    }
    if (SpriteComponentSet* set = MainSpriteSet())
        set->LoadSpriteLibraryAsset(engine::AssetReference(reference), false);
}

void StaffObject::Spawn() {
    WorldManager* world = WorldManager::Instance();
    PlacementObject* placement = world != nullptr ? world->GetStaffSpawnPlacement(StaffCode()) : nullptr;
    if (placement == nullptr) {
        engine::Log::Error(engine::Format("{0}::{1}: 스폰 위치가 없음. staffCode={2}", Name(), "Spawn", StaffCode()));
        return;
    }
    const engine::Vector2 position = placement->Position();
    // Comes before the cycle starts, so the area and its path finding are set by the time the
    // staff begins to act.
    PlaceAt(position);
    PlayEffect(FXSET_SPAWN, position);
    FlipX(false);
    StartCycle();
}

void StaffObject::PlaceAt(engine::Vector2 position) {
    SetPosition(position);
    WorldManager* world = WorldManager::Instance();
    // Outside the known areas the position still changes, but the previous area code and path
    // finding stay.
    if (Area* area = world != nullptr ? world->GetArea(position.x, position.y) : nullptr) {
        SetPathFinding(area->PathFinding());
        _currentAreaCode = area->AreaCode();
    }
}

void StaffObject::StartCycle() {
    // Without this, a second spawn would leave two routines advancing the same counter.
    StopRoutine(_cycleRoutine);
    _cycleRoutine = StartRoutine(CycleRoutine());
}

const Staff::Grade* StaffObject::GradeData() const {
    return _tbUnit ? _tbUnit->GetGradeData(_grade) : nullptr;
}

int StaffObject::GetParameterValue(Staff::Parameter::Code code) const {
    const Staff::Grade* grade = GradeData();
    // 0 stands for "no grade data" as well, for instance before Initialize.
    return grade != nullptr ? grade->GetParameterValue(code) : 0;
}

void StaffObject::OnUpdateStaff(int id) {
    // The event is raised with the id of whichever staff changed, so the others are filtered out.
    if (!_tbUnit || id != _tbUnit->id)
        return;
    if (StaffStorage* staffs = Staffs())
        _grade = staffs->GetStaffGrade(id);
    ShowGrade();
}

std::int64_t StaffObject::CalculateElapsedTime() {
    const Staff::Grade* grade = GradeData();
    if (grade == nullptr || grade->cycle.IsEmpty())
        return 0;
    StaffStorage* staffs = Staffs();
    const std::int64_t now = Vantor::TimeUtility::TimeManager::CurrentTimeStamp_Sec();
    const std::int64_t stamp = staffs != nullptr ? staffs->GetStaffCycleTimeStamp(StaffID()) : 0;
    // Widened before adding, so the sum is made in 64 bits.
    const std::int64_t whole = static_cast<std::int64_t>(grade->cycle.workingTime) + grade->cycle.breakTime;
    // Whole cycles are dropped: with 300 s of work, 60 s of break and a stamp 800 s old, 800 % 360
    // leaves 80. A stamp in the future counts as 0.
    const std::int64_t elapsed = now - stamp > 0 ? (now - stamp) % whole : 0;
    if (staffs != nullptr)
        staffs->UpdateStaffTimeStamp(StaffID(), now - elapsed);
    return elapsed;
}

engine::Routine StaffObject::CycleRoutine() {
    _isBreakTime = false;
    _elapsedCycleTime = CalculateElapsedTime();
    while (true) {
        // At least 1, since a step of 0 would never advance the counter.
        const int interval = checkCycleInterval > 0 ? checkCycleInterval : 1;
        engine::WaitForSeconds wait{static_cast<double>(interval)};
        co_await wait;
        // Fetched anew on each tick, so a grade change applies to the running phase. Without cycle
        // data the phase stands still.
        const Staff::Grade* grade = GradeData();
        if (grade == nullptr || grade->cycle.IsEmpty())
            continue;
        _elapsedCycleTime += interval;
        const int limit = _isBreakTime ? grade->cycle.breakTime : grade->cycle.workingTime;
        if (_elapsedCycleTime < limit)
            continue;
        // Time beyond the limit is not carried over: with 5 s steps and a 12 s phase, the switch
        // comes at 15 s and the next phase starts from 0.
        _elapsedCycleTime = 0;
        _isBreakTime = !_isBreakTime;
        // The anchor is the start of a work phase: written when a break ends, never when one begins.
        if (!_isBreakTime)
            if (StaffStorage* staffs = Staffs())
                staffs->UpdateStaffTimeStamp(StaffID(), Vantor::TimeUtility::TimeManager::CurrentTimeStamp_Sec());
    }
}

void StaffObject::PlayAnimation(std::string_view name) {
    // Without a controller the request is dropped, so callers needn't check.
    if (auto* controller = AnimStateController())
        controller->Play(std::string(name));
}

void StaffObject::StopAnimation(std::string_view name) {
    if (auto* controller = AnimStateController())
        controller->Stop(std::string(name));
}

void StaffObject::PlayEffect(std::string_view name, engine::Vector2 position) {
    if (effectController != nullptr)
        effectController->Play(std::string(name), engine::Vector3{position.x, position.y, 0.0f});
}

void StaffObject::ShowBreakMarker(bool show) {
    if (goBreakTime != nullptr)
        goBreakTime->SetActive(show);
}

int StaffObject::MainSortingLayerID() const {
    const SpriteComponentSet* set = MainSpriteSet();
    const auto* renderer = set != nullptr ? set->Renderer() : nullptr;
    return renderer != nullptr ? renderer->sortingLayerID() : 0;
}
