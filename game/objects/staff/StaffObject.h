#pragma once

#include "game/objects/SpriteObject.h"
#include "game/objects/environment/IHolder.h"
#include "game/tables/StaffTableUnit.h"

#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/events/Event.h"
#include "engine/routine/RoutineHandle.h"
#include "engine/routine/Task.h"
#include "vantor/Animation/IAnimationEventReceiver.h"
#include "vantor/Domain/Staff.h"
#include "vantor/Managed/AreaCode.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

class BehaviorContainer;
namespace engine {
class SpriteRenderer;
}

// The base of every hired staff member in the world. Each hired staff code has one such object, spawned once at its
// placement and never returned during play. It keeps the staff row and the grade, wears the dress, and runs the work
// and break cycle, whose anchor lies in the staff storage so that the cycle goes on while the game is closed: the
// position within the cycle is taken from the anchor at every spawn, and the anchor is written again whenever a break
// ends.
class StaffObject : public SpriteObject, public Vantor::Animation::IAnimationEventReceiver, public IHolder {
public:
    static constexpr std::string_view ClassName = "StaffObject";
    static constexpr std::string_view FXSET_SPAWN = "FxSpawn";
    static constexpr std::string_view FXSET_TOUCH = "FxTouch";

    // Authored with the template: the break marker shown while the staff rests, and the behaviours it works with.
    engine::GameObject* goBreakTime = nullptr;
    BehaviorContainer* behaviors = nullptr;
    // Authored with the template: the stars of the member's grade at its feet.
    engine::Handle<engine::SpriteRenderer> gradeMark;
    // Seconds between two steps of the cycle.
    int checkCycleInterval = 1;

    // Animation events do nothing for staff.
    void OnAnimationEvent(const std::string&) override {}
    void OnAnimationEffectSetEvent(const std::string&) override {}
    void OnAnimationEffectEvent(const std::string&) override {}
    void OnAnimationSoundEvent(const std::string&) override {}

    int HolderID() const override { return InstanceID(); }

    virtual bool IsBreakTime() const { return _isBreakTime; }
    void SetBreakTime(bool isBreakTime) { _isBreakTime = isBreakTime; }
    // Free for work: not on break (the kinds add their waiting state).
    virtual bool IsWorkable() const { return !_isBreakTime; }

    using SpriteObject::Initialize;
    // Takes the row, reads the grade from the visit-aware staff storage and puts on the dress.
    virtual void Initialize(std::shared_ptr<StaffTableUnit> tbUnit, int dressID);
    // A dress id of 0 or less wears the row's own dress.
    void DressUp(int dressID);
    // Places the staff at its spawn placement and starts the cycle; the kinds then enter their first state.
    virtual void Spawn();

    // The value of the current grade's parameter of that code; 0 when the grade has none.
    int GetParameterValue(Staff::Parameter::Code code) const;
    void OnChangeArea(Managed::AreaCode areaCode) { _currentAreaCode = areaCode; }
    // A change of this member in the staff storage: the grade is read again at once.
    virtual void OnUpdateStaff(int id);

    const std::shared_ptr<StaffTableUnit>& TableUnit() const { return _tbUnit; }
    int StaffID() const { return _tbUnit ? _tbUnit->id : 0; }
    Staff::Code StaffCode() const { return _tbUnit ? _tbUnit->staffCode : Staff::Code::None; }
    int Grade() const { return _grade; }
    // The sprite of a grade's stars: grade 0 shows one.
    static std::string GradeMarkSprite(int grade);
    Managed::AreaCode CurrentAreaCode() const { return _currentAreaCode; }
    std::int64_t ElapsedCycleTime() const { return _elapsedCycleTime; }
    bool IsCycleRunning() const { return _cycleRoutine.IsRunning(); }
    // Where the member stands, as a point of the ground.
    engine::Vector2 Point() const {
        const auto position = Position();
        return {position.x, position.y};
    }
    // The name the log lines of this member start with.
    const std::string& Name() const { return gameObject().Name(); }

    // The position within the whole cycle that the stored anchor gives (0 for an empty cycle, which leaves the
    // anchor alone); the anchor moves to now minus that position.
    std::int64_t CalculateElapsedTime();

    // Plays or stops a named animation state of the member.
    void PlayAnimation(std::string_view name);
    void StopAnimation(std::string_view name);
    // The sorting layer of the main sprite's renderer; 0 without one.
    int MainSortingLayerID() const;
    // Plays an effect set of the member at a point.
    void PlayEffect(std::string_view name, engine::Vector2 position);

protected:
    // Takes the behaviour container of the same object when the template left it unset.
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    // Puts the member at a point of the world: the area that holds it gives its grid and its area code.
    void PlaceAt(engine::Vector2 position);
    void StartCycle();
    const Staff::Grade* GradeData() const;
    void ShowBreakMarker(bool show);

    Managed::AreaCode _currentAreaCode = Managed::AreaCode::None;

private:
    engine::Routine CycleRoutine();
    void ShowGrade();

    std::shared_ptr<StaffTableUnit> _tbUnit;
    int _grade = 0;
    std::int64_t _elapsedCycleTime = 0;
    bool _isBreakTime = false;
    engine::RoutineHandle _cycleRoutine;
    engine::Subscription _staffSubscription;
};
